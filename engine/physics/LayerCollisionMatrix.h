#pragma once

#include <array>
#include <cstdint>

#include "engine/physics/PhysicsLayers.h"

namespace Engine
{

// Which layer pairs collide. Symmetric; every pair collides until told otherwise. Out-of-range
// layers collide with nothing and cannot be changed.
class LayerCollisionMatrix
{
public:
    LayerCollisionMatrix() { masks.fill(ALL_LAYERS); }

    void SetIgnore(int a, int b, bool ignore)
    {
        if (!IsValidLayer(a) || !IsValidLayer(b))
            return;
        if (ignore)
        {
            masks[a] &= ~LayerBit(b);
            masks[b] &= ~LayerBit(a);
        }
        else
        {
            masks[a] |= LayerBit(b);
            masks[b] |= LayerBit(a);
        }
    }
    bool IsIgnored(int a, int b) const { return !Collides(a, b); }
    bool Collides(int a, int b) const
    {
        return IsValidLayer(a) && IsValidLayer(b) && (masks[a] & LayerBit(b)) != 0;
    }
    // The layers a collider on `layer` collides with, as a query mask.
    std::uint32_t MaskFor(int layer) const { return IsValidLayer(layer) ? masks[layer] : 0u; }

private:
    std::array<std::uint32_t, LAYER_COUNT> masks{};
};

} // namespace Engine
