/*
 * Picks the GPU mesh a renderer draws, trying the cheapest first: the shared copy, then the blend
 * already uploaded, then a new blend on the CPU.
 */
#include "engine/graphics/BlendShapeMesh.h"

#include "engine/assets/MeshData.h"
#include "engine/render/SkinnedMeshRenderer.h"

namespace Engine
{

const GpuMesh* BlendShapeMesh::MeshFor(const SkinnedMeshRenderer& renderer, const MeshData& mesh,
                                       const GpuMesh& shared, std::size_t& blends)
{
    const std::size_t count = mesh.blendShapes.size();
    weights.resize(count);
    bool any = false;
    for (std::size_t s = 0; s < count; ++s)
    {
        weights[s] = SkinnedMeshRenderer::EffectiveWeight(renderer.blendShapeWeights, s,
                                                          mesh.blendShapes[s].defaultWeight);
        any = any || weights[s] != 0.0f;
    }
    // The last blend is kept, so a weight going 0.5, 0, 0.5 uploads once.
    if (!any)
        return &shared;
    // A new buffer always goes on to the blend below, because the weights are compared only in the
    // other branch.
    if (own == nullptr || ownFor != &shared)
    {
        own = std::make_unique<GpuMesh>(shared, mesh.positions.size());
        ownFor = &shared;
        blendedWeights.clear();
    }
    else if (weights == blendedWeights)
        return own.get();
    mesh.Blend(weights, positions, normals);
    own->SetShape(positions, normals);
    blendedWeights = weights;
    ++blends;
    return own.get();
}

} // namespace Engine
