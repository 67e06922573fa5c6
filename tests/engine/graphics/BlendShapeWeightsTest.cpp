/*
 * Checks how blend shape weights are looked up, stored and limited on skinned mesh renderers, and
 * how a model instance hands them out. Models are written as glTF files into a temporary content
 * root, then found by a path without its extension. A renderer's weight comes from its own list
 * where that has an entry and from the model's default otherwise, so the tests look at both the
 * returned weights and the list itself.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <limits>

#include "engine/assets/Assets.h"
#include "engine/content/Resources.h"
#include "engine/graphics/ModelInstance.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "tests/engine/content/TempDirectory.h"
#include "tests/support/GltfBuilder.h"
#include "tests/support/WorldFixture.h"

namespace Engine::Testing
{
namespace
{

// Blend shape weights on skinned mesh renderers, headless: by name and index, with the model's
// defaults, kept in range.
class BlendShapeWeightsTest : public WorldFixture
{
protected:
    void SetUp() override
    {
        WorldFixture::SetUp();
        // The content root and the loaded assets are shared by the whole test program, so both are
        // set anew before a model is written under a path that other tests reuse.
        Resources::SetContentRoot(ContentRoot(folder.Path(), "content"));
        Assets::Clear();
        // "Face": "Blink" (default weight 0.25) and "Smile".
        GltfBuilder builder;
        builder.AddNode("Head", builder.AddMesh(GltfBuilder::Face()));
        builder.Write(folder / "Models/Face.gltf");
    }
    void TearDown() override
    {
        // The world goes first, while the assets its renderers name are still there. The temporary
        // folder is a member and is removed after this method, when the content root no longer
        // points to it.
        WorldFixture::TearDown();
        Resources::SetContentRoot(ContentRoot());
        Assets::Clear();
    }

    SkinnedMeshRenderer* Face()
    {
        auto* renderer = Create("Face")->AddComponent<SkinnedMeshRenderer>();
        renderer->model = "Models/Face";
        return renderer;
    }

    TempDirectory folder;
};

TEST_F(BlendShapeWeightsTest, ShapesAreFoundByNameAndStartAtTheModelsDefaults)
{
    SkinnedMeshRenderer* face = Face();
    EXPECT_EQ(face->GetBlendShapeCount(), 2);
    EXPECT_EQ(face->GetBlendShapeIndex("Blink"), 0);
    EXPECT_EQ(face->GetBlendShapeIndex("Smile"), 1);
    EXPECT_EQ(face->GetBlendShapeIndex("Frown"), -1);
    EXPECT_EQ(face->GetBlendShapeIndex(""), -1);
    EXPECT_EQ(face->GetBlendShapeName(1), "Smile");
    // One past the last shape gives an empty name instead of a failure.
    EXPECT_EQ(face->GetBlendShapeName(2), "");
    EXPECT_FLOAT_EQ(face->GetBlendShapeWeight(0), 0.25f);
    EXPECT_FLOAT_EQ(face->GetBlendShapeWeight(1), 0.0f);

    // Content's weights win over the defaults; past the list the defaults hold.
    face->blendShapeWeights = {0.75f};
    EXPECT_FLOAT_EQ(face->GetBlendShapeWeight(0), 0.75f);
    face->blendShapeWeights = {};
    // Writing shape 1 into an empty list has to create an entry for shape 0 as well. That entry
    // takes the default 0.25; a plain 0 would silently switch the shape off.
    face->SetBlendShapeWeight(1, 0.5f);
    EXPECT_EQ(face->blendShapeWeights, (std::vector<float>{0.25f, 0.5f}))
        << "the earlier shape keeps its default";

    // The renderer finds the shapes of another mesh once it shows one.
    auto* plain = Create("Plain")->AddComponent<SkinnedMeshRenderer>();
    EXPECT_EQ(plain->GetBlendShapeCount(), 0);
    EXPECT_EQ(plain->GetBlendShapeIndex("Blink"), -1);
    plain->model = "Models/Face";
    EXPECT_EQ(plain->GetBlendShapeIndex("Blink"), 0);
    // A mesh name that the model lacks leaves the renderer without shapes, although the model
    // itself is still set.
    plain->mesh = "Missing";
    EXPECT_EQ(plain->GetBlendShapeCount(), 0);
}

TEST_F(BlendShapeWeightsTest, WeightsStayBetweenZeroAndOne)
{
    SkinnedMeshRenderer* face = Face();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float infinity = std::numeric_limits<float>::infinity();
    // Set one after the other on shape 0.
    const struct
    {
        float set, expected;
        const char* what;
    } steps[] = {
        {0.5f, 0.5f, "in range"},
        {1.5f, 1.0f, "above 1"},
        {-infinity, 0.0f, "below 0"},
        {0.4f, 0.4f, "in range"},
        {nan, 0.4f, "a NaN changes nothing"},
        {infinity, 1.0f, "infinity"},
    };
    for (const auto& step : steps)
    {
        face->SetBlendShapeWeight(0, step.set);
        EXPECT_FLOAT_EQ(face->GetBlendShapeWeight(0), step.expected) << step.what;
    }
    // Valid indices are 0 and 1 here. The list holds one entry from the steps above, and neither
    // call may lengthen it.
    face->SetBlendShapeWeight(5, 1.0f);
    face->SetBlendShapeWeight(-1, 1.0f);
    EXPECT_EQ(face->blendShapeWeights.size(), 1u) << "an index out of range changes nothing";
    EXPECT_FLOAT_EQ(face->GetBlendShapeWeight(5), 0.0f);
    // Weights written straight into the list are read the same way.
    face->blendShapeWeights = {nan, 7.0f};
    // A NaN in the list reads as 0, not as the default 0.25, and 7 is limited to 1.
    EXPECT_FLOAT_EQ(face->GetBlendShapeWeight(0), 0.0f);
    EXPECT_FLOAT_EQ(face->GetBlendShapeWeight(1), 1.0f);
}

// A model instance gives a mesh with blend shapes a skinned renderer even without a skin, starting
// from the node's own weights.
TEST_F(BlendShapeWeightsTest, AModelInstanceHoldsTheShapesOfAnUnskinnedMesh)
{
    GltfBuilder builder;
    GltfBuilder::Mesh face = GltfBuilder::Cube();
    face.targets = {GltfBuilder::LiftTop(face, "Blink", {0, 1, 0})};
    builder.AddNode("Head", builder.AddMesh(face));
    builder.AddNode("Crate", builder.AddMesh(GltfBuilder::Cube()), {3, 0, 0});
    std::string text = builder.ToJson();
    const std::string named = "\"name\": \"Head\",";
    // Adds node weights by editing the JSON text, which relies on the builder writing the name
    // exactly this way. Without a match, replace throws std::out_of_range and the test fails.
    text.replace(text.find(named), named.size(), named + " \"weights\": [0.6],");
    std::filesystem::create_directories(folder / "Models");
    // The temporary stream closes at the end of the statement, so the file is complete before the
    // instance builds from it.
    std::ofstream(folder / "Models/Heads.gltf") << text;

    GameObject* heads = Create("Heads");
    auto* instance = heads->AddComponent<ModelInstance>();
    instance->model = "Models/Heads";
    instance->Build();
    Transform* head = heads->GetTransform().Find("Head");
    Transform* crate = heads->GetTransform().Find("Crate");
    ASSERT_NE(head, nullptr);
    ASSERT_NE(crate, nullptr);
    auto* shaped = head->GetGameObject().GetComponent<SkinnedMeshRenderer>();
    ASSERT_NE(shaped, nullptr);
    EXPECT_FLOAT_EQ(shaped->GetBlendShapeWeight(shaped->GetBlendShapeIndex("Blink")), 0.6f);
    // The crate's mesh has no blend shapes and no skin, so it gets the plain renderer.
    EXPECT_EQ(crate->GetGameObject().GetComponent<SkinnedMeshRenderer>(), nullptr);
    EXPECT_NE(crate->GetGameObject().GetComponent<MeshRenderer>(), nullptr);
}

} // namespace
} // namespace Engine::Testing
