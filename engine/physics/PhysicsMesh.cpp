/*
 * Copies triangle data, drops triangles it cannot use and builds Bullet's bounding-volume tree
 * over the copy. Scaled runs the same constructor on changed vertices, as a finished mesh is not
 * altered.
 */
#include "engine/physics/PhysicsMesh.h"

#include <btBulletCollisionCommon.h>

#include "engine/log/Log.h"

namespace Engine
{

PhysicsMesh::PhysicsMesh(std::span<const Vector3> vertexList, std::span<const std::int32_t> indexList)
    : vertices(vertexList.begin(), vertexList.end())
{
    const auto count = static_cast<std::int64_t>(vertices.size());
    // Rounds down to whole triangles: 8 indices give 8 - 2 = 6, and the last two are dropped.
    const std::size_t whole = indexList.size() - indexList.size() % 3;
    bool dropped = whole != indexList.size();
    indices.reserve(whole);
    for (std::size_t i = 0; i < whole; i += 3)
    {
        const std::int32_t a = indexList[i];
        const std::int32_t b = indexList[i + 1];
        const std::int32_t c = indexList[i + 2];
        if (a < 0 || b < 0 || c < 0 || a >= count || b >= count || c >= count)
        {
            dropped = true;
            continue;
        }
        indices.insert(indices.end(), {a, b, c});
    }
    if (dropped)
        Log::Warning("Mesh collider data has triangles with invalid indices; they were dropped");

    if (indices.empty())
        return;
    // Only vertices that a kept triangle uses count, so a stray unused vertex does not widen the
    // bounds.
    boundsMin = boundsMax = vertices[static_cast<std::size_t>(indices[0])];
    for (std::int32_t index : indices)
    {
        boundsMin = Vector3::Min(boundsMin, vertices[static_cast<std::size_t>(index)]);
        boundsMax = Vector3::Max(boundsMax, vertices[static_cast<std::size_t>(index)]);
    }

    btIndexedMesh part;
    part.m_numTriangles = static_cast<int>(indices.size() / 3);
    // Bullet keeps these pointers and copies nothing, so both vectors must stay unchanged for as
    // long as the shape lives.
    part.m_triangleIndexBase = reinterpret_cast<const unsigned char*>(indices.data());
    part.m_triangleIndexStride = 3 * sizeof(std::int32_t);
    part.m_numVertices = static_cast<int>(vertices.size());
    part.m_vertexBase = reinterpret_cast<const unsigned char*>(vertices.data());
    part.m_vertexStride = sizeof(Vector3);
    part.m_indexType = PHY_INTEGER;
    part.m_vertexType = PHY_FLOAT;
    arrays = std::make_unique<btTriangleIndexVertexArray>();
    arrays->addIndexedMesh(part, PHY_INTEGER);
    shape = std::make_unique<btBvhTriangleMeshShape>(arrays.get(), true, true);
    // Query shapes and colliders are exact: no margin may make the surface thicker than it is.
    shape->setMargin(0.0F);
}

// Defined here because the unique_ptr members need the complete Bullet types to delete them.
PhysicsMesh::~PhysicsMesh() = default;

std::shared_ptr<const PhysicsMesh> PhysicsMesh::Scaled(const Vector3& scale) const
{
    std::vector<Vector3> scaled(vertices);
    for (Vector3& v : scaled)
        v = Vector3::Scale(v, scale);
    // A mirroring scale turns the winding around; swap two corners so front faces stay in front.
    std::vector<std::int32_t> order(indices);
    // A scale of (-1, 1, 1) gives -1, so (a, b, c) becomes (a, c, b); two negative factors cancel
    // out and leave the order alone.
    if (scale.x * scale.y * scale.z < 0.0F)
    {
        for (std::size_t i = 0; i + 2 < order.size(); i += 3)
            std::swap(order[i + 1], order[i + 2]);
    }
    return std::make_shared<const PhysicsMesh>(scaled, order);
}

} // namespace Engine
