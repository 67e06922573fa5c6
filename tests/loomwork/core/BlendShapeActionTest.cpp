#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "engine/assets/Assets.h"
#include "engine/content/Resources.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "loomwork/core/Easing.h"
#include "loomwork/core/actions/ActionBlendShape.h"
#include "tests/engine/content/TempDirectory.h"
#include "tests/loomwork/core/BuiltinActionsSupport.h"
#include "tests/support/GltfBuilder.h"

namespace Loomwork::Core::Testing
{
namespace
{

using ::testing::ElementsAre;

class BlendShapeActionTest : public BuiltinActionsFixture
{
protected:
    void SetUp() override
    {
        BuiltinActionsFixture::SetUp();
        Engine::Resources::SetContentRoot(Engine::ContentRoot(folder.Path(), "content"));
        Engine::Assets::Clear();
        // Mesh "Face" has "Blink" and "Smile"; mesh "Mask" only "Smile".
        Engine::Testing::GltfBuilder builder;
        Engine::Testing::GltfBuilder::Mesh face = Engine::Testing::GltfBuilder::Cube();
        face.name = "Face";
        face.targets = {Engine::Testing::GltfBuilder::LiftTop(face, "Blink", {0, 1, 0}),
                        Engine::Testing::GltfBuilder::LiftTop(face, "Smile", {1, 0, 0})};
        Engine::Testing::GltfBuilder::Mesh mask = Engine::Testing::GltfBuilder::Cube();
        mask.name = "Mask";
        mask.targets = {Engine::Testing::GltfBuilder::LiftTop(mask, "Smile", {1, 0, 0})};
        builder.AddNode("Face", builder.AddMesh(face));
        builder.AddNode("Mask", builder.AddMesh(mask));
        builder.Write(folder / "Models/Faces.gltf");
    }
    void TearDown() override
    {
        BuiltinActionsFixture::TearDown();
        Engine::Resources::SetContentRoot(Engine::ContentRoot());
        Engine::Assets::Clear();
    }

    Engine::SkinnedMeshRenderer* Mesh(const char* name, Engine::GameObject* parent, const char* mesh = "Face")
    {
        Engine::GameObject* object = Create(name, parent != nullptr ? &parent->GetTransform() : nullptr);
        auto* renderer = object->AddComponent<Engine::SkinnedMeshRenderer>();
        renderer->model = "Models/Faces";
        renderer->mesh = mesh;
        return renderer;
    }

    ActionBlendShape* Drive(Engine::GameObject* target, const char* shape, float weight, float seconds)
    {
        auto* action = Make<ActionBlendShape>();
        action->skinnedMeshRenderer.gameObject = target;
        action->blendShape = shape;
        action->weight = Variables::NumberProperty(weight);
        action->duration = Variables::NumberProperty(seconds);
        return action;
    }

    static float Blink(const Engine::SkinnedMeshRenderer* renderer)
    {
        return renderer->GetBlendShapeWeight(renderer->GetBlendShapeIndex("Blink"));
    }

    Engine::Testing::TempDirectory folder;
};

// Every mesh on and below the target follows the quad in-out curve from its own weight, frame by
// frame at the fixed 1/60 s, is halfway at half the time and lands exactly on the weight.
TEST_F(BlendShapeActionTest, EveryMeshBelowTheTargetEasesFromItsOwnWeight)
{
    Engine::SkinnedMeshRenderer* head = Mesh("Head", nullptr);
    Engine::SkinnedMeshRenderer* eye = Mesh("Eye", &head->GetGameObject());
    Engine::SkinnedMeshRenderer* lash = Mesh("Lash", &eye->GetGameObject());
    lash->GetGameObject().SetActive(false);
    Engine::SkinnedMeshRenderer* elsewhere = Mesh("Elsewhere", nullptr);
    eye->SetBlendShapeWeight(0, 0.5f);

    Run({Drive(&head->GetGameObject(), "Blink", 1.0f, 1.0f), Recording("after")});
    std::vector<float> headCurve{Blink(head)}, eyeCurve{Blink(eye)};
    for (int frame = 0; frame < 70 && !finished; ++frame)
    {
        Step();
        headCurve.push_back(Blink(head));
        eyeCurve.push_back(Blink(eye));
    }

    ASSERT_TRUE(finished);
    EXPECT_THAT(journal, ElementsAre("after"));
    // Frame k of the run has k/60 s behind it; the frame of the full second lands on the weight.
    // 60 frames of 1/60 s may add up to a hair under the second; the one after lands.
    ASSERT_GE(headCurve.size(), 61u);
    ASSERT_LE(headCurve.size(), 62u);
    for (std::size_t k = 0; k < 60; ++k)
    {
        const float t = Easing::QuadInOut(0.0f, 1.0f, static_cast<float>(k) / 60.0f);
        EXPECT_NEAR(headCurve[k], t, 1e-4f) << "frame " << k;
        EXPECT_NEAR(eyeCurve[k], 0.5f + 0.5f * t, 1e-4f) << "frame " << k;
    }
    EXPECT_NEAR(headCurve[30], 0.5f, 1e-4f) << "halfway at half the time";
    EXPECT_NEAR(eyeCurve[30], 0.75f, 1e-4f);
    EXPECT_LT(headCurve[10], 1.0f / 6.0f) << "eases in";
    EXPECT_EQ(Blink(head), 1.0f);
    EXPECT_EQ(Blink(eye), 1.0f);
    EXPECT_EQ(Blink(lash), 1.0f) << "inactive meshes below the target too";
    EXPECT_EQ(Blink(elsewhere), 0.0f);
    EXPECT_EQ(head->GetBlendShapeWeight(1), 0.0f) << "other shapes stay";
}

// A mesh without the shape is left alone with one warning naming it and the shape; the others
// are driven.
TEST_F(BlendShapeActionTest, AMeshWithoutTheShapeIsSkippedWithOneWarning)
{
    Engine::SkinnedMeshRenderer* head = Mesh("Head", nullptr);
    Engine::SkinnedMeshRenderer* mask = Mesh("Mask", &head->GetGameObject(), "Mask");
    mask->SetBlendShapeWeight(0, 0.3f);

    Run({Drive(&head->GetGameObject(), "Blink", 1.0f, 0.5f)});
    Advance(1.0);

    EXPECT_TRUE(finished);
    EXPECT_EQ(Blink(head), 1.0f);
    EXPECT_EQ(mask->GetBlendShapeWeight(0), 0.3f);
    EXPECT_EQ(CapturedLog().CountContaining("has no blend shape"), 1u);
    EXPECT_TRUE(CapturedLog().Contains(Engine::LogLevel::Warning, "'Mask' has no blend shape 'Blink'"));

    // A name no mesh has: every mesh warns once, nothing changes, the list goes on.
    Run({Drive(&head->GetGameObject(), "Frown", 1.0f, 0.5f), Recording("after")});
    Advance(1.0);
    EXPECT_TRUE(finished);
    EXPECT_EQ(CapturedLog().CountContaining("has no blend shape 'Frown'"), 2u);
    EXPECT_THAT(journal, ElementsAre("after"));
}

// Durations of zero or less, or not a number, set the weight at once and the list goes on in the
// same frame; a weight beyond 0..1 is the nearest end, a weight that is not a number changes
// nothing.
TEST_F(BlendShapeActionTest, InstantDurationsAndOddWeights)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const struct
    {
        float seconds, weight, expected;
        bool sameFrame;
    } cases[] = {
        {0.0f, 0.8f, 0.8f, true}, {-2.0f, 0.8f, 0.8f, true}, {nan, 0.8f, 0.8f, true},
        {0.0f, 5.0f, 1.0f, true}, {0.0f, nan, 0.2f, true},   {0.5f, -3.0f, 0.0f, false},
    };
    for (const auto& c : cases)
    {
        Engine::SkinnedMeshRenderer* head = Mesh("Head", nullptr);
        head->SetBlendShapeWeight(0, 0.2f);
        Run({Drive(&head->GetGameObject(), "Blink", c.weight, c.seconds)});
        EXPECT_EQ(finished, c.sameFrame) << c.seconds << " s to " << c.weight;
        Advance(1.0);
        EXPECT_TRUE(finished);
        EXPECT_EQ(Blink(head), c.expected) << c.seconds << " s to " << c.weight;
        Engine::Object::Destroy(&head->GetGameObject());
        Step();
    }
}

// Stopped halfway, the meshes stay where the curve had them; a mesh destroyed on the way is left
// out and the others still land.
TEST_F(BlendShapeActionTest, StopLeavesTheWeightsAndDestroyedMeshesAreLeftOut)
{
    Engine::SkinnedMeshRenderer* head = Mesh("Head", nullptr);
    IActionsList* list = Run({Drive(&head->GetGameObject(), "Blink", 1.0f, 1.0f), Recording("after")});
    Step(30);
    list->Stop();
    const float stoppedAt = Blink(head);
    Step(60);
    EXPECT_NEAR(stoppedAt, 0.5f, 0.05f);
    EXPECT_EQ(Blink(head), stoppedAt);
    EXPECT_TRUE(finished);

    Engine::SkinnedMeshRenderer* face = Mesh("Face", nullptr);
    Engine::SkinnedMeshRenderer* eye = Mesh("Eye", &face->GetGameObject());
    Engine::SkinnedMeshRenderer* brow = Mesh("Brow", &face->GetGameObject());
    Run({Drive(&face->GetGameObject(), "Smile", 1.0f, 1.0f), Recording("landed")});
    Step(20);
    Engine::Object::Destroy(&eye->GetGameObject());
    Step(60);
    EXPECT_TRUE(finished);
    EXPECT_EQ(face->GetBlendShapeWeight(1), 1.0f);
    EXPECT_EQ(brow->GetBlendShapeWeight(1), 1.0f);

    // Every mesh gone: the list goes on without waiting out the duration.
    Engine::SkinnedMeshRenderer* lone = Mesh("Lone", nullptr);
    Run({Drive(&lone->GetGameObject(), "Smile", 1.0f, 10.0f), Recording("alone")});
    Step(2);
    Engine::Object::Destroy(&lone->GetGameObject());
    Step(3);
    EXPECT_TRUE(finished);
    EXPECT_EQ(journal.back(), "alone");
}

} // namespace
} // namespace Loomwork::Core::Testing
