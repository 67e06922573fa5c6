#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "engine/math/Vector3.h"

class btBvhTriangleMeshShape;
class btTriangleIndexVertexArray;

namespace Engine
{

// Immutable triangle data for mesh colliders and the navigation bake, with the bounding-volume
// tree that queries and the dynamics world use. Shared between colliders (std::shared_ptr).
// Triangles whose corners, seen from the front, run clockwise face the viewer: the front normal is
// Cross(b - a, c - a).
class PhysicsMesh
{
public:
    // Triangles with an index outside the vertex list, and a trailing partial triangle, are
    // dropped (with a warning); degenerate triangles are kept (they never hit).
    PhysicsMesh(std::span<const Vector3> vertices, std::span<const std::int32_t> indices);
    ~PhysicsMesh();
    PhysicsMesh(const PhysicsMesh&) = delete;
    PhysicsMesh& operator=(const PhysicsMesh&) = delete;

    static std::shared_ptr<const PhysicsMesh> Create(std::span<const Vector3> vertices,
                                                     std::span<const std::int32_t> indices)
    {
        return std::make_shared<const PhysicsMesh>(vertices, indices);
    }

    const std::vector<Vector3>& Vertices() const { return vertices; }
    const std::vector<std::int32_t>& Indices() const { return indices; }
    int TriangleCount() const { return static_cast<int>(indices.size() / 3); }
    bool IsEmpty() const { return indices.empty(); }
    Vector3 BoundsMin() const { return boundsMin; }
    Vector3 BoundsMax() const { return boundsMax; }

    // A copy with every vertex scaled component-wise (for colliders on scaled objects).
    std::shared_ptr<const PhysicsMesh> Scaled(const Vector3& scale) const;

    // Null for an empty mesh.
    btBvhTriangleMeshShape* BulletShape() const { return shape.get(); }

private:
    std::vector<Vector3> vertices;
    std::vector<std::int32_t> indices;
    Vector3 boundsMin;
    Vector3 boundsMax;
    std::unique_ptr<btTriangleIndexVertexArray> arrays;
    std::unique_ptr<btBvhTriangleMeshShape> shape;
};

} // namespace Engine
