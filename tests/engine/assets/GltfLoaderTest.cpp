/*
 * Builds small glTF models in code, writes them as text into a temporary folder, loads them
 * through GltfLoader and compares the resulting ModelAsset with numbers worked out by hand. The
 * helper models, a skinned arm and a cube with two morph targets, are shared between tests, so
 * their node order, key values and target order are part of what the assertions expect. Many
 * expected values rest on one rule: the loader mirrors the model along x, so x components and
 * turns about z change sign, while y and plain weights do not. The last test feeds in broken
 * documents and checks that loading yields no model and a one-line reason.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <limits>

#include <nlohmann/json.hpp>

#include "engine/assets/GltfLoader.h"
#include "tests/engine/content/TempDirectory.h"
#include "tests/support/GltfBuilder.h"

namespace Engine::Testing
{
namespace
{

class GltfLoaderTest : public ::testing::Test
{
protected:
    // The stream is a temporary that dies at the end of its statement, so the text is flushed and
    // the file closed before the loader opens it. A second call in the same test truncates and
    // rewrites the same file, which lets a loop load one document after another.
    std::optional<ModelAsset> LoadText(const std::string& text, std::string& error)
    {
        const std::filesystem::path file = folder / "Model.gltf";
        std::ofstream(file, std::ios::binary) << text;
        return GltfLoader::Load(file, folder.Path(), error);
    }
    std::optional<ModelAsset> Load(const GltfBuilder& builder, std::string& error)
    {
        return LoadText(builder.ToJson(), error);
    }

    TempDirectory folder;
};

TEST_F(GltfLoaderTest, CubeIsMirroredIntoEngineAxesWithFrontsClockwiseAndItsMaterial)
{
    GltfBuilder builder;
    // The index handed back by the builder is compared with the mesh section below, so the file's
    // material numbering has to survive the load.
    const int material =
        builder.AddMaterial({1, 0, 0, 1}, GltfBuilder::SolidPng(4, 2, {10, 20, 30, 255}), true);
    builder.AddNode("Box", builder.AddMesh(GltfBuilder::Cube(material)), {2, 0, 0});
    std::string error;
    std::optional<ModelAsset> model = Load(builder, error);
    ASSERT_TRUE(model) << error;

    ASSERT_EQ(model->meshes.size(), 1u);
    const MeshData& mesh = model->meshes[0];
    // The cube has four vertices for each of its six faces, 24 rather than 8, because corners
    // shared between faces would need more than one normal.
    EXPECT_EQ(mesh.positions.size(), 24u);
    EXPECT_EQ(mesh.TriangleCount(), 12u);
    ASSERT_EQ(mesh.sections.size(), 1u);
    EXPECT_EQ(mesh.sections[0].materialIndex, material);
    // Every face's winding agrees with its stored normal once mirrored: fronts are clockwise.
    for (std::size_t i = 0; i < mesh.indices.size(); i += 3)
    {
        // Mirroring one axis flips the side a triangle's cross product points to. Edges (1, 0, 0)
        // and (0, 1, 0) cross to +z, but mirrored to (-1, 0, 0) and (0, 1, 0) they cross to -z
        // while a +z normal stays as it is. The dot product below is therefore positive only if
        // the loader also reorders the indices.
        const Vector3& a = mesh.positions[mesh.indices[i]];
        const Vector3 face =
            Vector3::Cross(mesh.positions[mesh.indices[i + 1]] - a, mesh.positions[mesh.indices[i + 2]] - a);
        EXPECT_GT(Vector3::Dot(face, mesh.normals[mesh.indices[i]]), 0.0f) << "triangle " << i / 3;
    }
    EXPECT_FLOAT_EQ(mesh.bounds.min.x, -0.5f);
    EXPECT_FLOAT_EQ(mesh.bounds.max.y, 0.5f);

    ASSERT_EQ(model->nodes.size(), 1u);
    EXPECT_EQ(model->nodes[0].name, "Box");
    EXPECT_FLOAT_EQ(model->nodes[0].localPosition.x, -2.0f); // x mirrored
    EXPECT_EQ(model->roots, std::vector<int>{0});

    ASSERT_EQ(model->materials.size(), 1u);
    EXPECT_TRUE(model->materials[0].unlit);
    EXPECT_EQ(model->materials[0].baseColor, Color::Red());
    ASSERT_EQ(model->materials[0].baseColorTexture, 0);
    const ImageData& image = model->images[0];
    EXPECT_EQ(image.width, 4);
    EXPECT_EQ(image.height, 2);
    // The first and third bytes differ, 10 against 30, so a decode that swapped red and blue would
    // be noticed here.
    EXPECT_EQ(image.pixels[0], 10);
    EXPECT_EQ(image.pixels[2], 30);
}

// A two-bone arm: the hand joint under the shoulder, a skin over both and an animation turning
// the shoulder about z.
GltfBuilder Arm(bool fullSkin = true)
{
    // Nodes are referred to by the order in which they are added: Body 0, Shoulder 1, Hand 2, Skin
    // 3. The child lists, the skin's joints and the animation targets all use these numbers, so a
    // node inserted in between shifts them.
    GltfBuilder builder;
    GltfBuilder::Mesh mesh = GltfBuilder::Cube();
    for (std::size_t i = 0; i < mesh.positions.size(); ++i)
    {
        // These are positions in the skin's joint list, not node indices: 0 stands for node 1 and
        // 1 for node 2. With fullSkin false the list has one entry, so joint 1 points past it,
        // which the malformed model test relies on.
        mesh.joints.push_back({0, 1, 0, 0});
        // Vertices above the middle follow the second joint with weight 4, the others the first
        // with weight 2. Neither sums to 1, so the loader has to divide: 4 / 4 and 2 / 2 both come
        // out as 1.
        const bool upper = mesh.positions[i][1] > 0;
        mesh.weights.push_back({upper ? 0.0f : 2.0f, upper ? 4.0f : 0.0f, 0, 0}); // normalised on load
    }
    const int meshIndex = builder.AddMesh(mesh);
    builder.AddNode("Body", -1, {0, 0, 0}, {1, 3});
    builder.AddNode("Shoulder", -1, {1, 0, 0}, {2});
    builder.AddNode("Hand", -1, {0, 1, 0});
    builder.AddNode("Skin", meshIndex, {0, 0, 0}, {}, 0);
    // Inverse of translation (1, 0, 0) and of (1, 1, 0), column-major.
    if (fullSkin)
        builder.AddSkin({1, 2}, {{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, -1, 0, 0, 1},
                                 {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, -1, -1, 0, 1}});
    else
        builder.AddSkin({1}, {{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, -1, 0, 0, 1}});
    // The sine and cosine of 45 degrees, which makes (0, 0, s, s) in x, y, z, w order a quarter
    // turn about z.
    const float s = std::sqrt(0.5f);
    // The two channels end at different times, 0.5 and 1.25, so the clip's duration has to come
    // from the longest one.
    builder.AddAnimation("Wave", {{1, "rotation", "LINEAR", {0, 0.5f}, {0, 0, 0, 1, 0, 0, s, s}},
                                  {2, "translation", "LINEAR", {0, 1.25f}, {0, 1, 0, 0.5f, 1, 0}}});
    return builder;
}

TEST_F(GltfLoaderTest, SkinHierarchyAndAnimationChannelsComeInEngineAxes)
{
    std::string error;
    std::optional<ModelAsset> model = Load(Arm(), error);
    ASSERT_TRUE(model) << error;

    ASSERT_EQ(model->nodes.size(), 4u);
    EXPECT_EQ(model->FindNode("Hand"), 2);
    // glTF nodes list their children but not their parent, so the loader has to work these links
    // out.
    EXPECT_EQ(model->nodes[2].parent, 1);
    EXPECT_EQ(model->nodes[1].parent, 0);
    EXPECT_EQ(model->nodes[0].children, (std::vector<int>{1, 3}));
    EXPECT_EQ(model->roots, std::vector<int>{0});

    ASSERT_EQ(model->skins.size(), 1u);
    const SkinData& skin = model->skins[0];
    EXPECT_EQ(skin.joints, (std::vector<int>{1, 2}));
    // The inverse bind of the mirrored shoulder at (-1, 0, 0) moves by +1 in x.
    EXPECT_FLOAT_EQ(skin.inverseBindMatrices[0].GetPosition().x, 1.0f);
    // Mirroring leaves y alone, so the hand's inverse bind keeps the -1 it has in the file.
    EXPECT_FLOAT_EQ(skin.inverseBindMatrices[1].GetPosition().y, -1.0f);

    const MeshData& mesh = model->meshes[0];
    ASSERT_TRUE(mesh.IsSkinned());
    for (std::size_t i = 0; i < mesh.positions.size(); ++i)
    {
        const Vector4& w = mesh.weights[i];
        EXPECT_FLOAT_EQ(w.x + w.y + w.z + w.w, 1.0f);
        // The whole weight sits on one joint: the second (y) for upper vertices, the first (x) for
        // lower ones.
        EXPECT_FLOAT_EQ(mesh.positions[i].y > 0 ? w.y : w.x, 1.0f);
    }

    const AnimationData* wave = model->FindAnimation("Wave");
    ASSERT_NE(wave, nullptr);
    EXPECT_FLOAT_EQ(wave->duration, 1.25f);
    ASSERT_EQ(wave->channels.size(), 2u);
    const AnimationChannel& turn = wave->channels[0];
    EXPECT_EQ(turn.nodeName, "Shoulder");
    EXPECT_EQ(turn.property, AnimationChannel::Property::Rotation);
    EXPECT_EQ(turn.interpolation, AnimationChannel::Interpolation::Linear);
    EXPECT_EQ(turn.ValueSize(), 4);
    // Two keys of four numbers each, so indices 6 and 7 below are the z and w of the second key.
    // Mirroring turns (0, 0, s, s) into (0, 0, -s, s).
    ASSERT_EQ(turn.values.size(), 8u);
    // A turn about z in the file turns the other way about z once mirrored along x.
    EXPECT_FLOAT_EQ(turn.values[6], -std::sqrt(0.5f));
    EXPECT_FLOAT_EQ(turn.values[7], std::sqrt(0.5f));
    const AnimationChannel& slide = wave->channels[1];
    EXPECT_EQ(slide.property, AnimationChannel::Property::Position);
    // Index 3 is the x of the second key, 0.5 in the file.
    EXPECT_FLOAT_EQ(slide.values[3], -0.5f);
}

// One malformed document and the text its error must contain. The document is built by a function,
// so it is made when its case runs, and the reason may be just a part of the full message.
struct BrokenModel
{
    const char* name;
    std::function<std::string()> text;
    const char* reason;
};

// Changes the first match only and returns the text untouched when there is none. A caller's
// pattern must therefore match the builder's spacing exactly, or the model stays valid and its
// case fails.
std::string Replace(std::string text, const std::string& from, const std::string& to)
{
    const std::size_t at = text.find(from);
    if (at != std::string::npos)
        text.replace(at, from.size(), to);
    return text;
}

// A cube whose "Stretch" target (a sparse accessor, as exporters write them) lifts its top face
// by 1 and moves it 0.5 along the file's +x, and whose second target (left unnamed) only turns the
// normals of the top face.
GltfBuilder::Mesh StretchyCube(std::vector<float> weights)
{
    GltfBuilder::Mesh mesh = GltfBuilder::Cube();
    // A lift of zero gives position deltas that move nothing. The next line borrows LiftTop's
    // top-face selection once more, this time to fill the normal deltas.
    GltfBuilder::Target turn = GltfBuilder::LiftTop(mesh, "", {0, 0, 0});
    turn.normals = GltfBuilder::LiftTop(mesh, "", {0.25f, 0, 0}).positions;
    // The order fixes the indices used by the tests: Stretch is target 0, the unnamed one is
    // target 1. The normals must be set before this line copies the target into the list.
    mesh.targets = {GltfBuilder::LiftTop(mesh, "Stretch", {0.5f, 1.0f, 0.0f}), turn};
    mesh.targets[0].sparse = true;
    mesh.targetWeights = std::move(weights);
    return mesh;
}

TEST_F(GltfLoaderTest, MorphTargetsBecomeNamedBlendShapesInEngineAxes)
{
    GltfBuilder builder;
    builder.AddNode("Box", builder.AddMesh(StretchyCube({0.25f, 7.0f})));
    // A second node on the same mesh, so that weights given by a node can be told apart from the
    // mesh's own defaults.
    GltfBuilder::Node weighted;
    weighted.name = "Weighted";
    weighted.mesh = 0;
    const int node = builder.AddNode(weighted);
    std::string text = builder.ToJson();
    // The node's own weights replace the mesh's; a negative one counts as 0.
    const std::string named = "\"name\": \"Weighted\",";
    // If the builder's formatting changes and the name is not found, replace throws on the invalid
    // position, so the test cannot pass without the weights.
    text.replace(text.find(named), named.size(), named + " \"weights\": [0.5, -2],");
    std::string error;
    std::optional<ModelAsset> model = LoadText(text, error);
    ASSERT_TRUE(model) << error;

    const MeshData& mesh = model->meshes[0];
    ASSERT_EQ(mesh.blendShapes.size(), 2u);
    EXPECT_EQ(mesh.blendShapes[0].name, "Stretch");
    EXPECT_EQ(mesh.blendShapes[1].name, "");
    EXPECT_EQ(mesh.FindBlendShape("Stretch"), 0);
    EXPECT_EQ(mesh.FindBlendShape("stretch"), -1);
    EXPECT_EQ(mesh.FindBlendShape(""), -1) << "an unnamed shape is found by index only";
    EXPECT_FLOAT_EQ(mesh.blendShapes[0].defaultWeight, 0.25f);
    EXPECT_FLOAT_EQ(mesh.blendShapes[1].defaultWeight, 1.0f) << "clamped to 1";
    ASSERT_EQ(mesh.blendShapes[0].positionDeltas.size(), mesh.positions.size());
    EXPECT_TRUE(mesh.blendShapes[0].normalDeltas.empty()) << "the target gives no normals";
    ASSERT_EQ(mesh.blendShapes[1].normalDeltas.size(), mesh.positions.size());
    for (std::size_t v = 0; v < mesh.positions.size(); ++v)
    {
        // The stored positions are the unstretched ones, with the top at 0.5, so 0.4 separates the
        // top vertices from the rest without an exact comparison.
        const bool top = mesh.positions[v].y > 0.4f;
        // Mirrored along x as the positions are.
        EXPECT_EQ(mesh.blendShapes[0].positionDeltas[v], top ? Vector3(-0.5f, 1.0f, 0.0f) : Vector3::Zero());
        EXPECT_EQ(mesh.blendShapes[1].normalDeltas[v], top ? Vector3(-0.25f, 0.0f, 0.0f) : Vector3::Zero());
    }
    // The bounds hold the whole stretch.
    EXPECT_FLOAT_EQ(mesh.bounds.max.y, 1.5f);
    // Top corners at -0.5 move by the mirrored -0.5 to -1.0. The maximum stays at 0.5 because the
    // unstretched cube still reaches it, just as the top goes from 0.5 to 1.5.
    EXPECT_FLOAT_EQ(mesh.bounds.min.x, -1.0f);
    EXPECT_FLOAT_EQ(mesh.bounds.max.x, 0.5f);
    // A node without weights of its own stays empty instead of receiving a copy of the mesh's
    // defaults.
    EXPECT_TRUE(model->nodes[0].weights.empty());
    EXPECT_EQ(model->nodes[node].weights, (std::vector<float>{0.5f, 0.0f}));
}

// Blending adds each shape's deltas times its weight; weights outside 0..1 count as the nearest
// end, NaN and missing ones as 0.
TEST_F(GltfLoaderTest, BlendAddsWeightedDeltasWithWeightsKeptInRange)
{
    GltfBuilder builder;
    builder.AddNode("Box", builder.AddMesh(StretchyCube({})));
    std::string error;
    std::optional<ModelAsset> model = Load(builder, error);
    ASSERT_TRUE(model) << error;
    const MeshData& mesh = model->meshes[0];
    // Finds a vertex that both targets change; one on the bottom would have zero deltas and prove
    // nothing.
    std::size_t top = 0;
    while (mesh.positions[top].y < 0.4f)
        ++top;
    const Vector3 base = mesh.positions[top];
    const Vector3 normal = mesh.normals[top];
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // The last two numbers are the weights expected to take effect after clamping. For example,
    // {3, -1} acts as 1 and 0, and {0.5} leaves the second shape at 0.
    const struct
    {
        std::vector<float> weights;
        float stretch, turn;
    } cases[] = {
        {{}, 0.0f, 0.0f},
        {{0.5f}, 0.5f, 0.0f},
        {{0.5f, 1.0f}, 0.5f, 1.0f},
        {{3.0f, -1.0f}, 1.0f, 0.0f},
        {{nan, 0.25f}, 0.0f, 0.25f},
    };
    // Reused from case to case, so Blend has to start from the mesh's own data and overwrite what
    // the previous call left.
    std::vector<Vector3> positions, normals;
    for (const auto& c : cases)
    {
        mesh.Blend(c.weights, positions, normals);
        ASSERT_EQ(positions.size(), mesh.positions.size());
        EXPECT_EQ(positions[top], base + Vector3(-0.5f, 1.0f, 0.0f) * c.stretch) << c.stretch;
        // The expected normal is the plain sum, so Blend must not bring it back to unit length.
        EXPECT_EQ(normals[top], normal + Vector3(-0.25f, 0.0f, 0.0f) * c.turn) << c.turn;
    }
}

// A morph weights channel keys one number per target of the node's mesh at every key (with cubic
// splines: the in-tangents, values and out-tangents of all targets); the numbers come as the file
// has them, since weights are not mirrored.
TEST_F(GltfLoaderTest, MorphWeightChannelsKeyEveryTargetOfTheNodesMeshWithEachInterpolation)
{
    using Interpolation = AnimationChannel::Interpolation;
    // With two targets, the value counts are 2 keys x 2 = 4 for STEP, 3 x 2 = 6 for LINEAR and 2 x
    // 3 x 2 = 12 for CUBICSPLINE, where the 3 covers both tangents and the value.
    const struct
    {
        const char* interpolation;
        Interpolation expected;
        std::vector<float> times;
        std::vector<float> values;
    } cases[] = {
        {"STEP", Interpolation::Step, {0, 0.5f}, {0.2f, 0.4f, 0.8f, 0.6f}},
        {"LINEAR", Interpolation::Linear, {0, 0.5f, 1}, {0, 0, 1, 0.5f, 0, 1}},
        {"CUBICSPLINE", Interpolation::CubicSpline, {0, 2}, {0, 0, 0, 0, 2, 0, -1, 0, 1, 1, 0, 0}},
    };
    for (const auto& c : cases)
    {
        GltfBuilder builder;
        // Root comes first so that the animated node has index 1 while its mesh has index 0, and
        // confusing the two would fail the test.
        builder.AddNode("Root", -1, {0, 0, 0}, {1});
        builder.AddNode("Box", builder.AddMesh(StretchyCube({})));
        builder.AddAnimation("Blink", {{1, "weights", c.interpolation, c.times, c.values}});
        std::string error;
        std::optional<ModelAsset> model = Load(builder, error);
        ASSERT_TRUE(model) << c.interpolation << ": " << error;
        const AnimationData* blink = model->FindAnimation("Blink");
        ASSERT_NE(blink, nullptr);
        EXPECT_FLOAT_EQ(blink->duration, c.times.back()) << c.interpolation;
        ASSERT_EQ(blink->channels.size(), 1u);
        const AnimationChannel& channel = blink->channels[0];
        EXPECT_EQ(channel.nodeName, "Box");
        EXPECT_EQ(channel.property, AnimationChannel::Property::Weights);
        EXPECT_EQ(channel.interpolation, c.expected) << c.interpolation;
        // This counts the targets, not the stored numbers per key, so it stays 2 for cubic splines
        // as well.
        EXPECT_EQ(channel.ValueSize(), 2) << c.interpolation;
        EXPECT_EQ(channel.times, c.times);
        EXPECT_EQ(channel.values, c.values) << c.interpolation;
    }
}

TEST_F(GltfLoaderTest, MalformedModelsFailWithOneReason)
{
    const std::vector<BrokenModel> cases = {
        {"empty", [] { return std::string(); }, "empty"},
        {"not json", [] { return std::string("{ this is not"); }, "glTF"},
        {"index past the vertices",
         []
         {
             GltfBuilder builder;
             GltfBuilder::Mesh mesh = GltfBuilder::Cube();
             // The cube's vertices run from 0 to 23, so 99 is out of range.
             mesh.indices[4] = 99;
             builder.AddNode("Box", builder.AddMesh(mesh));
             return builder.ToJson();
         },
         "index 99"},
        {"joint past the skin", [] { return Arm(false).ToJson(); }, "joint 1 of a skin with 1 joints"},
        {"buffer outside the folder",
         []
         {
             GltfBuilder builder;
             builder.AddNode("Box", builder.AddMesh(GltfBuilder::Cube()));
             std::string text = builder.ToJson();
             const std::size_t uri = text.find("data:application/octet-stream");
             // Swaps the embedded data URI, up to its closing quote, for a relative path that
             // climbs out of the model's folder.
             text.replace(uri, text.find('"', uri) - uri, "../outside.bin");
             return text;
         },
         "../outside.bin"},
        {"morph target shorter than its mesh",
         []
         {
             GltfBuilder builder;
             GltfBuilder::Mesh mesh = StretchyCube({});
             mesh.targets[0].positions.resize(3);
             builder.AddNode("Box", builder.AddMesh(mesh));
             return builder.ToJson();
         },
         "morph target 0 has 3 deltas for 24 vertices"},
        {"sparse index past its accessor",
         []
         {
             GltfBuilder builder;
             builder.AddNode("Box", builder.AddMesh(StretchyCube({})));
             nlohmann::ordered_json document = nlohmann::ordered_json::parse(builder.ToJson());
             for (auto& accessor : document["accessors"])
             {
                 if (accessor.contains("sparse"))
                     accessor["count"] = 12; // the 12 lifted vertices are not the first twelve
             }
             return document.dump();
         },
         "sparse index past its 12 elements"},
        {"morph weights of a mesh without targets",
         []
         {
             GltfBuilder builder;
             builder.AddNode("Box", builder.AddMesh(GltfBuilder::Cube()));
             builder.AddAnimation("Blink", {{0, "weights", "LINEAR", {0, 1}, {0, 1}}});
             return builder.ToJson();
         },
         "animates the weights of node 'Box', whose mesh has no morph targets"},
        {"morph weights short of the targets",
         []
         {
             GltfBuilder builder;
             builder.AddNode("Box", builder.AddMesh(StretchyCube({})));
             // Two keys of two weights need four values; three are given.
             builder.AddAnimation("Blink", {{0, "weights", "LINEAR", {0, 1}, {0, 1, 0.5f}}});
             return builder.ToJson();
         },
         "has 3 values for 2 keys of 2 morph weights"},
        {"accessor past its buffer",
         []
         {
             GltfBuilder builder;
             builder.AddNode("Box", builder.AddMesh(GltfBuilder::Cube()));
             return Replace(builder.ToJson(), "\"count\": 24", "\"count\": 2400");
         },
         ""},
    };
    // The file really exists, so this case cannot fail merely because nothing is there; the loader
    // has to refuse the path itself.
    std::ofstream(folder.Path().parent_path() / "outside.bin") << "0123456789";
    for (const BrokenModel& broken : cases)
    {
        std::string error;
        std::optional<ModelAsset> model = LoadText(broken.text(), error);
        EXPECT_FALSE(model) << broken.name;
        EXPECT_NE(error.find(broken.reason), std::string::npos) << broken.name << ": " << error;
        EXPECT_EQ(error.find('\n'), std::string::npos) << broken.name << ": " << error;
    }
    // It lies beside the temporary folder, not in it, so it is removed by hand. The loop uses
    // EXPECT, which carries on after a failure, so a failed check still leads here.
    std::filesystem::remove(folder.Path().parent_path() / "outside.bin");
}

} // namespace
} // namespace Engine::Testing
