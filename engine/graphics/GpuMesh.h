#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "engine/math/Vector3.h"

namespace Engine
{

struct MeshData;

// A mesh's vertices and indices on the GPU, with the vertex array that draws them. Instance data
// (matrix, tint, lights, joints) comes from a separate buffer bound per batch.
class GpuMesh
{
public:
    // The bytes of one instance: column-major model matrix, tint, eight point light indices, joint
    // offset (-1 for none) and flags.
    struct Instance
    {
        float model[16];
        float tint[4];
        std::uint8_t lights[8];
        std::int32_t jointOffset;
        std::int32_t flags;
    };
    static constexpr std::int32_t FLAG_RECEIVE_SHADOWS = 1;

    explicit GpuMesh(const MeshData& mesh);
    // A reshaped copy of `shared` (which must outlive it): positions and normals come from a
    // buffer of its own, set with SetShape; uvs, colours, joints, weights and indices are read
    // from `shared`'s buffers.
    GpuMesh(const GpuMesh& shared, std::size_t vertexCount);
    ~GpuMesh();
    GpuMesh(const GpuMesh&) = delete;
    GpuMesh& operator=(const GpuMesh&) = delete;

    // Points the instance attributes at `firstInstance` in the bound instance buffer.
    void Bind(unsigned instanceBuffer, std::size_t firstInstance) const;
    void Draw(std::uint32_t firstIndex, std::uint32_t indexCount, int instances) const;
    // A reshaped copy's vertices, one position and one normal for each vertex of the mesh.
    void SetShape(std::span<const Vector3> positions, std::span<const Vector3> normals);

private:
    static void PointAtSharedAttributes(unsigned buffer);

    unsigned vertexArray = 0;
    unsigned vertexBuffer = 0;
    unsigned indexBuffer = 0;
    unsigned shapeBuffer = 0; // a reshaped copy's positions, then its normals
    std::size_t shapeVertices = 0;
};

} // namespace Engine
