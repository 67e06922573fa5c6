#pragma once

#include <memory>
#include <vector>

#include "engine/graphics/GpuMesh.h"
#include "engine/math/Vector3.h"

namespace Engine
{

struct MeshData;
class SkinnedMeshRenderer;

// What one skinned mesh renderer with blend shapes draws. With every weight 0 that is the mesh's
// shared GPU copy (so unshaped copies stay instanced together); otherwise the mesh is blended on
// the CPU into a buffer of this renderer's own, again only when a weight has changed since the
// last blend. Skinning then bends the blended shape on the GPU as it bends the base one.
class BlendShapeMesh
{
public:
    // Adds 1 to `blends` when it blends (and uploads) the mesh anew.
    const GpuMesh* MeshFor(const SkinnedMeshRenderer& renderer, const MeshData& mesh, const GpuMesh& shared,
                           std::size_t& blends);

private:
    std::unique_ptr<GpuMesh> own;
    const GpuMesh* ownFor = nullptr;
    std::vector<float> weights;
    std::vector<float> blendedWeights;
    std::vector<Vector3> positions;
    std::vector<Vector3> normals;
};

} // namespace Engine
