/*
 * Prepares mesh data for drawing and mixes its blend shapes on the CPU. Finish derives the bounds,
 * and the normals where they are missing, from the positions, indices and shapes, so it belongs
 * after those are filled in. Blend leaves the mesh untouched and writes a deformed copy into the
 * caller's vectors; because it clamps weights to 0..1, its positions stay within the box Finish
 * made.
 */
#include "engine/assets/MeshData.h"

#include <algorithm>
#include <cmath>

namespace Engine
{

void MeshData::Finish()
{
    bounds = Bounds{};
    for (const Vector3& position : positions)
    {
        bounds.Encapsulate(position);
    }
    // Every blend with weights in 0..1 stays inside the box from each vertex moved by all of its
    // shapes' negative deltas to it moved by all of the positive ones.
    if (!blendShapes.empty())
    {
        for (std::size_t v = 0; v < positions.size(); ++v)
        {
            // A vertex at x = 1 with deltas of -0.5 and +2 spans 0.5 to 3, whichever weights are
            // chosen.
            Vector3 low = positions[v], high = positions[v];
            for (const BlendShape& shape : blendShapes)
            {
                if (v >= shape.positionDeltas.size())
                    continue;
                const Vector3& d = shape.positionDeltas[v];
                low += Vector3(std::min(d.x, 0.0f), std::min(d.y, 0.0f), std::min(d.z, 0.0f));
                high += Vector3(std::max(d.x, 0.0f), std::max(d.y, 0.0f), std::max(d.z, 0.0f));
            }
            bounds.Encapsulate(low);
            bounds.Encapsulate(high);
        }
    }
    // Normals of any other length are thrown away and rebuilt below. This return has to stay after
    // the bounds work.
    if (normals.size() == positions.size())
    {
        return;
    }
    normals.assign(positions.size(), Vector3::Zero());
    for (std::size_t i = 0; i + 2 < indices.size(); i += 3)
    {
        const std::uint32_t a = indices[i], b = indices[i + 1], c = indices[i + 2];
        if (a >= positions.size() || b >= positions.size() || c >= positions.size())
        {
            continue;
        }
        // The cross product is left at twice the triangle's area, so larger faces pull a shared
        // vertex's normal further.
        const Vector3 face = Vector3::Cross(positions[b] - positions[a], positions[c] - positions[a]);
        normals[a] += face;
        normals[b] += face;
        normals[c] += face;
    }
    for (Vector3& normal : normals)
    {
        // Unused vertices and faces that cancel out sum to zero, which has no direction to
        // normalise.
        normal = normal.SqrMagnitude() > 0.0f ? normal.Normalized() : Vector3::Up();
    }
}

int MeshData::FindBlendShape(std::string_view shapeName) const
{
    // Unnamed shapes store an empty name, so an empty search would otherwise match one.
    if (shapeName.empty())
        return -1;
    for (std::size_t i = 0; i < blendShapes.size(); ++i)
    {
        if (blendShapes[i].name == shapeName)
            return static_cast<int>(i);
    }
    return -1;
}

void MeshData::Blend(std::span<const float> weights, std::vector<Vector3>& blendedPositions,
                     std::vector<Vector3>& blendedNormals) const
{
    blendedPositions.assign(positions.begin(), positions.end());
    if (normals.size() == positions.size())
        blendedNormals.assign(normals.begin(), normals.end());
    else
        blendedNormals.assign(positions.size(), Vector3::Up());
    const std::size_t count = positions.size();
    for (std::size_t s = 0; s < blendShapes.size() && s < weights.size(); ++s)
    {
        // NaN is tested first because std::clamp would pass it through and spoil the vertices it
        // touches.
        const float weight = std::isnan(weights[s]) ? 0.0f : std::clamp(weights[s], 0.0f, 1.0f);
        if (weight == 0.0f)
            continue;
        const BlendShape& shape = blendShapes[s];
        const std::size_t moved = std::min(count, shape.positionDeltas.size());
        for (std::size_t v = 0; v < moved; ++v)
            blendedPositions[v] += shape.positionDeltas[v] * weight;
        const std::size_t turned = std::min(count, shape.normalDeltas.size());
        for (std::size_t v = 0; v < turned; ++v)
            blendedNormals[v] += shape.normalDeltas[v] * weight;
    }
}

} // namespace Engine
