/*
 * Completes a mesh once its positions and indices are filled in, recomputing the bounds each time
 * but keeping normals that already match the positions in number.
 */
#include "engine/assets/MeshData.h"

namespace Engine
{

void MeshData::Finish()
{
    bounds = Bounds{};
    for (const Vector3& position : positions)
    {
        bounds.Encapsulate(position);
    }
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
        // Left unnormalized: its length is twice the triangle's area, so larger faces pull a
        // shared vertex's normal harder.
        const Vector3 face = Vector3::Cross(positions[b] - positions[a], positions[c] - positions[a]);
        normals[a] += face;
        normals[b] += face;
        normals[c] += face;
    }
    for (Vector3& normal : normals)
    {
        // Vertices without a usable face get up, avoiding a zero-length division.
        normal = normal.SqrMagnitude() > 0.0f ? normal.Normalized() : Vector3::Up();
    }
}

} // namespace Engine
