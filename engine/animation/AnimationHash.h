#pragma once

#include <cstdint>
#include <string_view>

namespace Engine
{

// The 32-bit hash that stands for an animation parameter or state name (FNV-1a of its UTF-8
// bytes). Compute it once and keep it: setting parameters by hash skips hashing every frame.
constexpr std::int32_t AnimationHash(std::string_view name)
{
    std::uint32_t hash = 2166136261U;
    for (char c : name)
    {
        hash ^= static_cast<std::uint8_t>(c);
        hash *= 16777619U;
    }
    return static_cast<std::int32_t>(hash);
}

} // namespace Engine
