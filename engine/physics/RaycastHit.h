#pragma once

#include <cstdint>

#include "engine/math/Vector3.h"
#include "engine/physics/PhysicsHandle.h"

namespace Engine
{

class Collider;

// One query hit. `collider` is the component the shape belongs to (null for shapes registered
// without one): read it right after the query, as the world may change. `shape` names the shape
// inside the physics world and can be kept (it finds nothing once the shape is gone).
struct RaycastHit
{
    Vector3 point;
    Vector3 normal;
    float distance = 0.0F; // world units from the query's origin
    Collider* collider = nullptr;
    PhysicsShapeId shape;
    std::int64_t colliderId = 0; // the shape's key (its collider's instance id)
};

} // namespace Engine
