#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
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

// A blend shape (a glTF morph target): how far each vertex moves, and how its normal turns, at
// weight 1. A mesh is drawn as its base plus each shape's deltas times that shape's weight; weights
// run from 0 (the base) to 1 (the whole shape).
struct BlendShape
{
    // From the file's list of target names; empty when it names none.
    std::string name;
    // As long as the mesh's positions (zero where the shape does not move a vertex).
    std::vector<Vector3> positionDeltas;
    // Empty, or as long as positions.
    std::vector<Vector3> normalDeltas;
    // The mesh's own weight for the shape (the file's default weights), 0..1.
    float defaultWeight = 0.0f;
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
    std::vector<BlendShape> blendShapes;
    // Around the positions, and around every blend of the shapes with weights in 0..1.
    Bounds bounds;

    bool IsSkinned() const { return !joints.empty() && joints.size() == positions.size(); }
    std::size_t TriangleCount() const { return indices.size() / 3; }
    // Bounds from the positions and shapes; normals from the faces when there are none.
    void Finish();
    // The shape named `name` (case-sensitive), or -1; an empty name finds none.
    int FindBlendShape(std::string_view name) const;
    // The blended vertices: the base positions and normals plus each shape's deltas times its
    // weight (one weight a shape, missing ones 0; each clamped to 0..1, a NaN counts as 0).
    // Normals are left unnormalised for the shader to normalise.
    void Blend(std::span<const float> weights, std::vector<Vector3>& blendedPositions,
               std::vector<Vector3>& blendedNormals) const;
};

} // namespace Engine
