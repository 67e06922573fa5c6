#pragma once

#include <cstdint>

#include "engine/math/Vector3.h"

namespace Engine
{

class Collider;
class PhysicsShape;

// One query hit. `collider` is the component the shape belongs to (null for shapes registered
// without one); `shape` identifies the shape inside the physics world. Valid until the world
// changes: read it right after the query.
struct RaycastHit
{
    Vector3 point;
    Vector3 normal;
    float distance = 0.0F;
    Collider* collider = nullptr;
    const PhysicsShape* shape = nullptr;
};

} // namespace Engine
