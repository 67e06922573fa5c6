#pragma once

#include "engine/math/Vector3.h"
#include "engine/physics/ColliderShape.h"

namespace Engine
{

// The part of space the physics world works in. Bullet computes in single precision: far beyond
// this, bounds, distances and contact points lose their meaning (a sphere of radius 1e30 has it
// computing on values it never set). Everything that enters the physics world is kept inside:
// every coordinate of a position within ±LIMIT, every size (half extent, radius, height) at most
// LIMIT; positions and sizes that are not numbers at all become 0.
struct PhysicsWorldRange
{
    static constexpr float LIMIT = 100000.0F; // world units (metres)

    // Each returns whether anything had to change.
    static bool Clamp(Vector3& position);
    static bool Clamp(ColliderShape& shape);
};

} // namespace Engine
