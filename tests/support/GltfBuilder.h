#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace Engine::Testing
{

// Writes small glTF 2.0 files for tests, in the file format's own (right-handed) frame, with every
// buffer embedded as a data URI. Only what the fixtures need: triangle meshes, materials, nodes,
// one skin, animations, morph targets.
class GltfBuilder
{
public:
    // A morph target: position (and optionally normal) deltas, one per vertex of the mesh.
    struct Target
    {
        std::string name; // listed in the mesh's extras.targetNames; empty lists none for it
        std::vector<std::array<float, 3>> positions;
        std::vector<std::array<float, 3>> normals;
        bool sparse = false; // positions written as a sparse accessor of the deltas that are not zero
    };
    struct Mesh
    {
        std::string name;
        std::vector<std::array<float, 3>> positions;
        std::vector<std::array<float, 3>> normals;
        std::vector<std::array<float, 2>> uvs;
        std::vector<std::uint32_t> indices;
        std::vector<std::array<std::uint16_t, 4>> joints;
        std::vector<std::array<float, 4>> weights;
        int material = -1;
        std::vector<Target> targets;
        std::vector<float> targetWeights; // the mesh's default target weights; empty writes none
    };
    struct Node
    {
        std::string name;
        std::array<float, 3> translation{0, 0, 0};
        std::array<float, 4> rotation{0, 0, 0, 1};
        std::array<float, 3> scale{1, 1, 1};
        std::vector<int> children;
        int mesh = -1;
        int skin = -1;
    };
    struct Channel
    {
        int node = 0;
        std::string path; // "translation", "rotation", "scale", "weights"
        std::string interpolation = "LINEAR";
        std::vector<float> times;
        std::vector<float> values;
    };

    int AddMesh(Mesh mesh);
    // baseColor RGBA; texturePng the bytes of a PNG or empty; unlit adds KHR_materials_unlit.
    int AddMaterial(std::array<float, 4> baseColor, std::vector<std::uint8_t> texturePng = {},
                    bool unlit = false, std::string alphaMode = "OPAQUE");
    int AddNode(Node node);
    int AddNode(std::string name, int mesh = -1, std::array<float, 3> translation = {0, 0, 0},
                std::vector<int> children = {}, int skin = -1);
    // Inverse bind matrices column-major, one per joint.
    int AddSkin(std::vector<int> joints, std::vector<std::array<float, 16>> inverseBindMatrices);
    void AddAnimation(std::string name, std::vector<Channel> channels);
    // Root nodes of the scene; without a call every node without a parent is a root.
    void SetRoots(std::vector<int> roots) { sceneRoots = std::move(roots); }

    std::string ToJson() const;
    void Write(const std::filesystem::path& file) const;

    // A cube one unit across (in the file's frame), optionally with a material.
    static Mesh Cube(int material = -1);
    // A morph target of `mesh` that moves the vertices above y = 0.4 (of a cube: its top face and
    // the upper corners of its sides) by `delta` and leaves the others.
    static Target LiftTop(const Mesh& mesh, std::string name, std::array<float, 3> delta);
    // A cube named "Face" with two blend shapes: "Blink" lifts its top by 1 (default weight 0.25),
    // "Smile" moves it 1 along x (default 0).
    static Mesh Face();
    static std::vector<std::uint8_t> SolidPng(int width, int height, std::array<std::uint8_t, 4> rgba);

private:
    std::vector<Mesh> meshes;
    struct Material
    {
        std::array<float, 4> baseColor;
        std::vector<std::uint8_t> png;
        bool unlit;
        std::string alphaMode;
    };
    std::vector<Material> materials;
    std::vector<Node> nodes;
    struct Skin
    {
        std::vector<int> joints;
        std::vector<std::array<float, 16>> inverseBindMatrices;
    };
    std::vector<Skin> skins;
    struct Animation
    {
        std::string name;
        std::vector<Channel> channels;
    };
    std::vector<Animation> animations;
    std::vector<int> sceneRoots;
};

} // namespace Engine::Testing
