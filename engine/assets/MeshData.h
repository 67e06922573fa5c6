#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/assets/Bounds.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"

namespace Engine
{

// A run of triangles of a mesh drawn with one material (a glTF primitive).
struct MeshSection
{
    std::uint32_t firstIndex = 0;
    std::uint32_t indexCount = 0;
    // Into the model's materials; -1 for the default material.
    int materialIndex = -1;
};

// Triangle geometry in the engine's axes (left-handed, y up, z forward). A triangle's front is the
// side its (b - a) x (c - a) normal points to, so front faces wind clockwise on screen. Every
// per-vertex array is either empty or as long as positions.
struct MeshData
{
    std::string name;
    std::vector<Vector3> positions;
    std::vector<Vector3> normals;
    // Texture coordinates: v counts down from the image's top row.
    std::vector<Vector2> uvs;
    std::vector<Color> colors;
    // Skinning: four joints (indices into the skin's joint list) and their weights per vertex.
    std::vector<std::array<std::uint16_t, 4>> joints;
    std::vector<Vector4> weights;
    std::vector<std::uint32_t> indices;
    std::vector<MeshSection> sections;
    Bounds bounds;

    bool IsSkinned() const { return !joints.empty() && joints.size() == positions.size(); }
    std::size_t TriangleCount() const { return indices.size() / 3; }
    // Bounds from the positions; normals from the faces when there are none.
    void Finish();
};

} // namespace Engine
