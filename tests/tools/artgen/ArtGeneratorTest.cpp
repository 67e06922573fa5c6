/*
 * Checks the files the art generator writes, by running it once into a temporary folder that the
 * tests of the suite share. The tests compare that output with the committed art, load the files
 * to look at format and geometry, and then check the characters' bones, clips and blend shapes in
 * detail. LoadModel reads from the fresh run, not from the committed folder, so only the
 * comparison test notices stale content. ExpectClips holds the rules for clips that the hero, the
 * creatures and the pets have in common.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <set>

#include <nlohmann/json.hpp>

#include "engine/animation/HumanoidBone.h"
#include "engine/assets/GltfLoader.h"
#include "engine/assets/ImageLoader.h"
#include "tests/engine/content/TempDirectory.h"
#include "tests/tools/GeneratedContent.h"
#include "tools/artgen/ArtGenerator.h"

namespace Engine::Testing
{
namespace
{

// One fresh run of the generator for every test of the file: it writes a few dozen files.
class ArtGeneratorTest : public ::testing::Test
{
protected:
    // Runs once before the first test of the suite. A failed run is reported here, and its result
    // stays in `ok` so that tests walking the whole list can stop at once instead of checking half
    // of it.
    static void SetUpTestSuite()
    {
        folder = new TempDirectory();
        written = new std::vector<std::string>();
        std::string error;
        ok = Artgen::ArtGenerator::WriteAll(folder->Path(), *written, error);
        EXPECT_TRUE(ok) << error;
    }
    static void TearDownTestSuite()
    {
        delete written;
        delete folder;
    }

    // Reports a failed load and returns an empty model, since a fatal ASSERT cannot be used in a
    // function that returns a value. Callers therefore check sizes or use at() before they index.
    static ModelAsset LoadModel(const std::string& relative)
    {
        std::string error;
        std::optional<ModelAsset> model = GltfLoader::Load(folder->Path() / relative, folder->Path(), error);
        EXPECT_TRUE(model) << relative << ": " << error;
        return model ? *model : ModelAsset{};
    }

    // Pointers, so that the folder and the list are made and deleted with the suite rather than
    // with the program's static objects.
    static inline TempDirectory* folder = nullptr;
    static inline std::vector<std::string>* written = nullptr;
    static inline bool ok = false;
};

TEST_F(ArtGeneratorTest, CommittedArtIsWhatTheGeneratorWrites)
{
    ASSERT_TRUE(ok);
    // Works in both directions: each written file has to match its committed copy, and each
    // committed file below Art has to be in the list.
    ExpectCommittedAsGenerated(folder->Path(), *written, "Art");
}

TEST_F(ArtGeneratorTest, EveryFileLoadsAndEveryFaceFacesOutward)
{
    ASSERT_TRUE(ok);
    for (const std::string& file : *written)
    {
        if (file.ends_with(".json"))
        {
            // Clip, sprite and template files; what they say is checked with the shipped content.
            EXPECT_TRUE(nlohmann::json::accept(ReadBytes(folder->Path() / file))) << file;
            continue;
        }
        if (file.ends_with(".png"))
        {
            std::string error;
            const std::optional<ImageData> image =
                ImageLoader::Decode(ReadBytes(folder->Path() / file), error);
            EXPECT_TRUE(image && !image->IsEmpty()) << file << ": " << error;
            continue;
        }
        // Whatever is neither .json nor .png is loaded as a model, so a new kind of output needs
        // its own branch above.
        const ModelAsset model = LoadModel(file);
        ASSERT_EQ(model.meshes.size(), 1u) << file;
        const MeshData& mesh = model.meshes[0];
        EXPECT_GT(mesh.TriangleCount(), 0u) << file;
        EXPECT_LT(mesh.TriangleCount(), 5000u) << file << " is not low-poly";
        // A face wound against its normal would be culled from the side it should show.
        int inward = 0;
        // The cross product of two edges gives the side the winding faces. Corners (0,0,0),
        // (1,0,0), (0,1,0) give (0,0,1), which agrees with a normal of (0,0,1); swapping the last
        // two turns the product to -1. A triangle without area gives 0 and counts as inward too.
        for (std::size_t i = 0; i + 2 < mesh.indices.size(); i += 3)
        {
            const Vector3& a = mesh.positions[mesh.indices[i]];
            const Vector3 face = Vector3::Cross(mesh.positions[mesh.indices[i + 1]] - a,
                                                mesh.positions[mesh.indices[i + 2]] - a);
            inward += Vector3::Dot(face, mesh.normals[mesh.indices[i]]) <= 0.0F ? 1 : 0;
        }
        EXPECT_EQ(inward, 0) << file;
        // The first root node has to carry the file's name without its extension: Slime.glb needs
        // a root called Slime.
        EXPECT_EQ(model.nodes[static_cast<std::size_t>(model.roots.at(0))].name,
                  std::filesystem::path(file).stem().string());
    }
}

// Looks at the first skin only and gives an empty set for a model without skins, which makes the
// callers' count checks fail rather than crash.
std::set<std::string> JointNames(const ModelAsset& model)
{
    std::set<std::string> names;
    if (!model.skins.empty())
    {
        for (const int joint : model.skins[0].joints)
            names.insert(model.nodes[static_cast<std::size_t>(joint)].name);
    }
    return names;
}

// The clips a character's states look up by name, every key on a bone of the skin; looping clips
// end where they start so the cycle has no jump, and their clip assets say they loop.
void ExpectClips(const ModelAsset& model, const std::filesystem::path& clipFolder,
                 const std::vector<std::string>& clips, const std::set<std::string>& loops)
{
    const std::set<std::string> joints = JointNames(model);
    for (const std::string& name : clips)
    {
        const AnimationData* clip = model.FindAnimation(name);
        // Leaves only this function, so the clips after a missing one stay unchecked while the
        // calling test goes on.
        ASSERT_NE(clip, nullptr) << model.name << " has no clip " << name;
        EXPECT_GT(clip->duration, 0.1F) << name;
        const nlohmann::json asset =
            nlohmann::json::parse(ReadBytes(clipFolder / (name + ".asset.json")), nullptr, false);
        // The defaults stand for missing keys: a clip outside `loops` may leave out "loop", but a
        // missing "animation" does not match the name.
        EXPECT_EQ(asset.value("loop", false), loops.count(name) == 1) << name;
        EXPECT_EQ(asset.value("animation", ""), name);
        for (const AnimationChannel& channel : clip->channels)
        {
            // Bones are joints; blend shape weights are keyed on the mesh's node.
            if (channel.property == AnimationChannel::Property::Weights)
                EXPECT_GE(model.nodes.at(static_cast<std::size_t>(channel.node)).mesh, 0) << name;
            else
                EXPECT_EQ(joints.count(channel.nodeName), 1u) << name << " animates " << channel.nodeName;
            if (loops.count(name) == 0)
                continue;
            // Values lie key after key, so `last` is where the final key begins: with 4 values per
            // key and 3 keys, 0 to 3 are compared with 8 to 11. The comparison is per component,
            // so a rotation that ends on the negated quaternion of its start fails, although it is
            // the same rotation.
            const int size = channel.ValueSize();
            const auto last = channel.values.end() - size;
            for (int i = 0; i < size; ++i)
            {
                EXPECT_NEAR(channel.values[static_cast<std::size_t>(i)], *(last + i), 1e-3F)
                    << name << " " << channel.nodeName << " does not loop";
            }
        }
    }
}

TEST_F(ArtGeneratorTest, HeroHasTheHumanoidBonesAndTheCharacterClips)
{
    const ModelAsset hero = LoadModel("Art/Characters/Hero.glb");
    const std::set<std::string> joints = JointNames(hero);
    for (int bone = 0; bone < HUMANOID_BONE_COUNT; ++bone)
    {
        if (IsRequiredHumanoidBone(bone))
        {
            EXPECT_EQ(joints.count(std::string(HumanoidBoneName(bone))), 1u) << HumanoidBoneName(bone);
        }
    }
    // The loop above covers only the required bones, so these five are asked for by name.
    for (const HumanoidBone optional : {HumanoidBone::Chest, HumanoidBone::UpperChest, HumanoidBone::Neck,
                                        HumanoidBone::LeftShoulder, HumanoidBone::RightShoulder})
        EXPECT_EQ(joints.count(std::string(HumanoidBoneName(static_cast<int>(optional)))), 1u);
    // Every vertex follows a bone: a skinned mesh with stray vertices would tear as it moves.
    const MeshData& mesh = hero.meshes.at(0);
    // Has to be fatal: with no weights the loop below would run zero times and pass.
    ASSERT_TRUE(mesh.IsSkinned());
    for (std::size_t i = 0; i < mesh.weights.size(); ++i)
        ASSERT_FLOAT_EQ(mesh.weights[i].x + mesh.weights[i].y + mesh.weights[i].z + mesh.weights[i].w, 1.0F);

    // The first list names the clips to check, the second those among them that loop. A name in
    // the second list alone would never be looked at.
    ExpectClips(hero, folder->Path() / "Art/Characters/HeroClips",
                {"Idle", "Walk", "Run", "WalkBack", "StrafeLeft", "StrafeRight", "Jump", "Fall", "Land",
                 "Dash", "Attack1", "Attack2", "Attack3", "Hit", "Death", "StandUp"},
                {"Idle", "Walk", "Run", "WalkBack", "StrafeLeft", "StrafeRight", "Fall"});
}

TEST_F(ArtGeneratorTest, CreaturesAndPetsHaveTheirClips)
{
    struct Case
    {
        const char* folder;
        const char* name;
        std::vector<std::string> clips;
        std::set<std::string> loops;
    };
    const std::vector<Case> cases = {
        {"Art/Creatures", "Slime", {"Idle", "Walk", "Attack", "Hit", "Death", "Blink"}, {"Idle", "Walk"}},
        {"Art/Creatures", "Beetle", {"Idle", "Walk", "Attack", "Hit", "Death"}, {"Idle", "Walk"}},
        {"Art/Pets", "PetChick", {"Idle", "Walk"}, {"Idle", "Walk"}},
        {"Art/Pets", "PetFox", {"Idle", "Walk"}, {"Idle", "Walk"}},
    };
    for (const Case& each : cases)
    {
        // Model and clip folder share this stem: Art/Creatures/Slime leads to Slime.glb and to the
        // folder SlimeClips beside it.
        const std::string path = std::string(each.folder) + "/" + each.name;
        const ModelAsset model = LoadModel(path + ".glb");
        EXPECT_TRUE(model.meshes.at(0).IsSkinned()) << each.name;
        ExpectClips(model, folder->Path() / (path + "Clips"), each.clips, each.loops);
    }
}

// The slime's blend shapes: "Squash" flattens and widens it on the ground, "Blink" flattens only
// the eyes; both start at weight 0, and the blended faces still face outward.
TEST_F(ArtGeneratorTest, SlimeSquashesAndBlinksThroughBlendShapes)
{
    const ModelAsset model = LoadModel("Art/Creatures/Slime.glb");
    const MeshData& mesh = model.meshes.at(0);
    // The weight vectors and the key layout further down count on exactly two shapes.
    ASSERT_EQ(mesh.blendShapes.size(), 2u);
    const int squash = mesh.FindBlendShape("Squash");
    const int blink = mesh.FindBlendShape("Blink");
    ASSERT_TRUE(squash >= 0 && blink >= 0);
    // Measures only vertices that the chosen sections' indices reach. A negative material takes in
    // all sections.
    auto extent = [&mesh](const std::vector<Vector3>& positions, int material)
    {
        Bounds bounds;
        for (const MeshSection& section : mesh.sections)
        {
            if (material >= 0 && section.materialIndex != material)
                continue;
            for (std::uint32_t i = section.firstIndex; i < section.firstIndex + section.indexCount; ++i)
                bounds.Encapsulate(positions[mesh.indices[i]]);
        }
        return bounds;
    };
    int eyeWhite = -1;
    for (std::size_t m = 0; m < model.materials.size(); ++m)
        eyeWhite = model.materials[m].name == "EyeWhite" ? static_cast<int>(m) : eyeWhite;
    // Fatal because -1 would make extent measure the whole mesh, and the eye check would then say
    // nothing about the eyes.
    ASSERT_GE(eyeWhite, 0);

    const Bounds base = extent(mesh.positions, -1);
    const Bounds baseEyes = extent(mesh.positions, eyeWhite);
    std::vector<float> weights(2, 0.0F);
    std::vector<Vector3> positions, normals;
    // Weights are placed by the looked-up index, so the order of the shapes in the file does not
    // matter.
    weights[static_cast<std::size_t>(squash)] = 1.0F;
    mesh.Blend(weights, positions, normals);
    const Bounds squashed = extent(positions, -1);
    // Full squash scales heights by 0.6 and widths by 1.3: a top at 1.0 has to come down to 0.6,
    // give or take 0.01.
    EXPECT_NEAR(squashed.max.y, base.max.y * 0.6F, 0.01F);
    EXPECT_NEAR(squashed.min.y, base.min.y * 0.6F, 0.01F) << "it stays on the ground";
    EXPECT_NEAR(squashed.max.x, base.max.x * 1.3F, 0.01F);
    int inward = 0;
    // The same winding test as for the unblended files, now with blended positions against blended
    // normals.
    for (std::size_t i = 0; i + 2 < mesh.indices.size(); i += 3)
    {
        const Vector3& a = positions[mesh.indices[i]];
        const Vector3 face =
            Vector3::Cross(positions[mesh.indices[i + 1]] - a, positions[mesh.indices[i + 2]] - a);
        inward += Vector3::Dot(face, normals[mesh.indices[i]]) <= 0.0F ? 1 : 0;
    }
    EXPECT_EQ(inward, 0);

    // Clears the squash weight, so that what follows shows the blink alone.
    weights = {0.0F, 0.0F};
    weights[static_cast<std::size_t>(blink)] = 1.0F;
    mesh.Blend(weights, positions, normals);
    const Bounds closed = extent(positions, eyeWhite);
    // The closed eyes have to be less than a fifth of their open height.
    EXPECT_LT(closed.max.y - closed.min.y, (baseEyes.max.y - baseEyes.min.y) * 0.2F);
    // Compared exactly, because a blink may not move the highest point at all.
    EXPECT_EQ(extent(positions, -1).max.y, base.max.y) << "the rest of the blob stays";
    for (const BlendShape& shape : mesh.blendShapes)
        EXPECT_EQ(shape.defaultWeight, 0.0F) << shape.name;

    // The "Blink" clip keys the mesh's weights alone: open at both ends, shut between, no squash.
    const AnimationData* clip = model.FindAnimation("Blink");
    ASSERT_NE(clip, nullptr);
    ASSERT_EQ(clip->channels.size(), 1u) << "a blink keys no bone";
    const AnimationChannel& keys = clip->channels[0];
    EXPECT_EQ(keys.property, AnimationChannel::Property::Weights);
    EXPECT_EQ(keys.nodeName, "SlimeMesh");
    ASSERT_EQ(keys.ValueSize(), 2);
    float most = 0.0F;
    for (std::size_t k = 0; k < keys.times.size(); ++k)
    {
        // Each key holds two values, one per shape: with blink at index 1, its weight in key 1 is
        // values[3].
        EXPECT_EQ(keys.values[k * 2 + static_cast<std::size_t>(squash)], 0.0F);
        most = std::max(most, keys.values[k * 2 + static_cast<std::size_t>(blink)]);
    }
    // At least one key has to shut the eyes fully, and none may go beyond.
    EXPECT_EQ(most, 1.0F);
    EXPECT_EQ(keys.values[static_cast<std::size_t>(blink)], 0.0F);
    // size() - 2 is where the last key's pair begins.
    EXPECT_EQ(keys.values[keys.values.size() - 2 + static_cast<std::size_t>(blink)], 0.0F);
}

} // namespace
} // namespace Engine::Testing
