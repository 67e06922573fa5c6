#pragma once

#include <memory>

#include "engine/math/Vector3.h"
#include "engine/physics/PhysicsMesh.h"

namespace Engine
{

enum class ColliderShapeType : int
{
    Box = 0,
    Sphere = 1,
    Capsule = 2,
    Mesh = 3
};

// The geometry of one collider in its object's frame, with any object scale already applied
// (so dimensions are in world units). The shape turns with the object; `center` is its offset.
struct ColliderShape
{
    ColliderShapeType type = ColliderShapeType::Box;
    Vector3 center;
    Vector3 halfExtents{0.5F, 0.5F, 0.5F}; // box
    float radius = 0.5F;                   // sphere, capsule
    float height = 2.0F;                   // capsule, end to end including both caps
    int direction = 1;                     // capsule axis: 0 x, 1 y, 2 z
    std::shared_ptr<const PhysicsMesh> mesh;

    static ColliderShape Box(const Vector3& center, const Vector3& halfExtents)
    {
        ColliderShape s;
        s.type = ColliderShapeType::Box;
        s.center = center;
        s.halfExtents = halfExtents;
        return s;
    }
    static ColliderShape Sphere(const Vector3& center, float radius)
    {
        ColliderShape s;
        s.type = ColliderShapeType::Sphere;
        s.center = center;
        s.radius = radius;
        return s;
    }
    static ColliderShape Capsule(const Vector3& center, float radius, float height, int direction = 1)
    {
        ColliderShape s;
        s.type = ColliderShapeType::Capsule;
        s.center = center;
        s.radius = radius;
        s.height = height;
        s.direction = direction;
        return s;
    }
    static ColliderShape Mesh(std::shared_ptr<const PhysicsMesh> mesh)
    {
        ColliderShape s;
        s.type = ColliderShapeType::Mesh;
        s.mesh = std::move(mesh);
        return s;
    }
};

} // namespace Engine
