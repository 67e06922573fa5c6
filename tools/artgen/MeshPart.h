#pragma once

#include <cstdint>
#include <vector>

#include "tools/artgen/Vec3.h"

namespace Artgen
{

// The triangles of a model drawn with one material (one glTF primitive), flat shaded: every face
// has vertices of its own. `joints` is empty for a rigid model, else one bone per vertex.
struct MeshPart
{
    int material = 0;
    std::vector<Vec3> positions;
    std::vector<Vec3> normals;
    std::vector<std::uint16_t> joints;
    std::vector<std::uint32_t> indices;
};

} // namespace Artgen
