#pragma once

#include <cstdint>

namespace Engine
{

// Every game object sits on one of 32 layers; queries take a mask with bit i set for layer i.
inline constexpr int LAYER_COUNT = 32;
inline constexpr int DEFAULT_LAYER = 0;
// Objects on this layer are left out of queries that use the default mask (pickup helpers,
// proximity volumes, ragdoll bones), but still collide and raise trigger callbacks.
inline constexpr int IGNORE_RAYCAST_LAYER = 2;

inline constexpr std::uint32_t ALL_LAYERS = 0xFFFFFFFFu;
inline constexpr std::uint32_t DEFAULT_QUERY_LAYERS = ALL_LAYERS & ~(1u << IGNORE_RAYCAST_LAYER);

constexpr bool IsValidLayer(int layer)
{
    return layer >= 0 && layer < LAYER_COUNT;
}
constexpr std::uint32_t LayerBit(int layer)
{
    return IsValidLayer(layer) ? (1u << layer) : 0u;
}

} // namespace Engine
