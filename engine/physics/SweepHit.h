#pragma once

#include <cstdint>

#include "engine/math/Vector3.h"
#include "engine/physics/PhysicsHandle.h"

namespace Engine
{

// The nearest hit of a shape sweep.
struct SweepHit
{
    float distance = 0.0F; // world units along the sweep
    Vector3 point;         // world space, on what was hit
    Vector3 normal;        // unit, out of what was hit
    PhysicsShapeId shape;
    std::int64_t colliderId = 0; // the shape's key
};

} // namespace Engine
