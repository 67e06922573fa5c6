#include <gtest/gtest.h>

#include <limits>

#include "engine/animation/AnimationSystem.h"
#include "engine/assets/Assets.h"
#include "engine/content/Resources.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "tests/engine/animation/AnimationFixture.h"
#include "tests/engine/content/TempDirectory.h"
#include "tests/support/GltfBuilder.h"

namespace Engine::Testing
{
namespace
{

// Clips that key blend shape weights, played by an animator onto the skinned mesh of its model:
//   Model (Animator) / Hips / ..., and Model / Face (SkinnedMeshRenderer of Models/Face).
// The face's "Blink" starts at the file's 0.25 and "Smile" at 0. The model file keys the face's
// weights in three animations, one per interpolation.
class BlendShapeAnimationTest : public AnimationFixture
{
protected:
    void SetUp() override
    {
        AnimationFixture::SetUp();
        Resources::SetContentRoot(ContentRoot(folder.Path(), "content"));
        Assets::Clear();
        GltfBuilder builder;
        builder.AddNode("Face", builder.AddMesh(GltfBuilder::Face()));
        builder.AddAnimation("Stepped", {{0, "weights", "STEP", {0, 0.5f}, {0.2f, 0.4f, 0.8f, 0.6f}}});
        builder.AddAnimation("Straight", {{0, "weights", "LINEAR", {0, 0.5f, 1}, {0, 0, 1, 0.5f, 0, 1}}});
        // Per key: in-tangents, values, out-tangents of both shapes. Blink leaves 0 rising at 2
        // per second; both arrive at 1 flat.
        builder.AddAnimation("Curved",
                             {{0, "weights", "CUBICSPLINE", {0, 1}, {0, 0, 0, 0, 2, 0, 0, 0, 1, 1, 0, 0}}});
        builder.Write(folder / "Models/Face.gltf");

        model = MakeModel();
        renderer = Create("Face", &model->GetTransform())->AddComponent<SkinnedMeshRenderer>();
        renderer->model = "Models/Face";
    }
    void TearDown() override
    {
        AnimationFixture::TearDown();
        Resources::SetContentRoot(ContentRoot());
        Assets::Clear();
    }

    AnimationClip& ModelClip(const std::string& animation)
    {
        AnimationClip& clip = MakeClip(animation);
        clip.model = "Models/Face";
        clip.animation = animation;
        return clip;
    }

    // A clip holding the hips at x = `hips` and, unless `weights` is empty, the face's weights.
    AnimationClip& HoldClip(const std::string& name, float hips, std::vector<float> weights)
    {
        AnimationClip& clip = PoseClip(name, "Hips", {hips, 1.0F, 0.0F});
        if (!weights.empty())
        {
            BoneTrack face;
            face.bone = "Face";
            for (const float time : {0.0F, 1.0F})
            {
                face.blendShapeWeights.times.push_back(time);
                face.blendShapeWeights.values.insert(face.blendShapeWeights.values.end(), weights.begin(),
                                                     weights.end());
            }
            clip.tracks.push_back(face);
        }
        return clip;
    }

    Animator* Play(AnimationClip& clip)
    {
        AnimatorController& controller = MakeController(clip.GetName() + " alone");
        AnimatorControllerLayer layer;
        layer.states.push_back(ClipState("Only", clip));
        controller.layers.push_back(layer);
        return Animate(model, &controller);
    }

    float Blink() const { return renderer->GetBlendShapeWeight(0); }
    float Smile() const { return renderer->GetBlendShapeWeight(1); }
    float HipsX() const { return Bone(model, "Hips")->GetLocalPosition().x; }

    TempDirectory folder;
    GameObject* model = nullptr;
    SkinnedMeshRenderer* renderer = nullptr;
};

// Each interpolation of the file's morph weights, read at fixed frames of 1/60 s: the first frame
// already writes the weights, and a clip past its end holds its last key.
TEST_F(BlendShapeAnimationTest, ModelClipsSetTheRenderersWeightsAtEachFrame)
{
    const struct
    {
        const char* animation;
        int frames;
        float blink, smile;
    } cases[] = {
        {"Stepped", 1, 0.2F, 0.4F},
        {"Stepped", 29, 0.2F, 0.4F},
        {"Stepped", 31, 0.8F, 0.6F},
        {"Stepped", 90, 0.8F, 0.6F},
        {"Straight", 1, 1.0F / 30, 0.5F / 30},
        {"Straight", 15, 0.5F, 0.25F},
        {"Straight", 45, 0.5F, 0.75F},
        {"Straight", 90, 0.0F, 1.0F},
        // Hermite: at u = 0.25, 2·0.140625 + 0.15625 and 0.15625; at u = 0.5, 0.75 and 0.5.
        {"Curved", 15, 0.4375F, 0.15625F},
        {"Curved", 30, 0.75F, 0.5F},
        {"Curved", 90, 1.0F, 1.0F},
    };
    for (const auto& c : cases)
    {
        Animator* animator = Play(ModelClip(c.animation));
        Step(c.frames);
        EXPECT_NEAR(Blink(), c.blink, 1e-4F) << c.animation << " after " << c.frames << " frames";
        EXPECT_NEAR(Smile(), c.smile, 1e-4F) << c.animation << " after " << c.frames << " frames";
        GetWorld().DestroyImmediate(animator);
        Step();
        renderer->blendShapeWeights.clear();
    }
}

// A cross-fade blends the weights exactly as it blends the bones: A holds Blink, B holds Smile,
// C keys no weights, so fading into C brings the shapes back to where they rested (Blink at the
// file's 0.25).
TEST_F(BlendShapeAnimationTest, CrossFadesBlendTheWeightsAsTheyBlendTheBones)
{
    AnimatorController& controller = MakeController("Faces");
    AddParameter(controller, "Next", AnimatorParameterType::Trigger);
    AnimatorControllerLayer layer;
    layer.states.push_back(ClipState("A", HoldClip("Blinking", 1.0F, {1.0F, 0.0F})));
    layer.states.push_back(ClipState("B", HoldClip("Smiling", 0.0F, {0.0F, 1.0F})));
    layer.states.push_back(ClipState("C", HoldClip("Blank", 1.0F, {})));
    for (std::size_t from = 0; from < 2; ++from)
    {
        AnimatorTransition next = To(from == 0 ? "B" : "C", 0.5F);
        next.conditions.push_back(When("Next", ConditionMode::If));
        layer.states[from].transitions.push_back(next);
    }
    controller.layers.push_back(layer);
    Animator* animator = Animate(model, &controller);
    Step();
    EXPECT_FLOAT_EQ(Blink(), 1.0F);
    EXPECT_FLOAT_EQ(Smile(), 0.0F);

    // A to B: the share of A is the hips' x.
    animator->SetTrigger("Next");
    bool between = false;
    for (int frame = 0; frame < 40; ++frame)
    {
        Step();
        const float a = HipsX();
        between = between || (a > 0.2F && a < 0.8F);
        ASSERT_NEAR(Blink(), a, 1e-5F) << "frame " << frame;
        ASSERT_NEAR(Smile(), 1.0F - a, 1e-5F) << "frame " << frame;
    }
    EXPECT_TRUE(between) << "the fade went by in a frame";
    EXPECT_FLOAT_EQ(Smile(), 1.0F);

    // B to C: the share of C is the hips' x; C leaves the shapes at rest.
    animator->SetTrigger("Next");
    for (int frame = 0; frame < 40; ++frame)
    {
        Step();
        const float c = HipsX();
        ASSERT_NEAR(Blink(), 0.25F * c, 1e-5F) << "frame " << frame;
        ASSERT_NEAR(Smile(), 1.0F - c, 1e-5F) << "frame " << frame;
    }
    EXPECT_FLOAT_EQ(Blink(), 0.25F);
    EXPECT_FLOAT_EQ(Smile(), 0.0F);
}

// A layer lays its weights over the base layer's with its weight, on the shapes of the meshes its
// mask takes in (a mask names the mesh's object as it names a bone).
TEST_F(BlendShapeAnimationTest, LayersWeighTheShapesOfTheMeshesTheirMaskTakesIn)
{
    const struct
    {
        const char* mask; // empty: none
        float blink, smile;
    } cases[] = {
        {"", 0.75F, 0.25F},
        {"Face", 0.75F, 0.25F},
        {"Hips", 1.0F, 0.0F},
    };
    for (const auto& c : cases)
    {
        AnimatorController& controller = MakeController(std::string("Layered ") + c.mask);
        AnimatorControllerLayer base;
        base.states.push_back(ClipState("Blink", HoldClip("Blinking", 0.0F, {1.0F, 0.0F})));
        AnimatorControllerLayer over;
        over.weight = 0.25F;
        if (*c.mask != '\0')
            over.mask.asset = Ref<AvatarMask>(&MakeMask(c.mask, {c.mask}));
        over.states.push_back(ClipState("Smile", HoldClip("Smiling", 1.0F, {0.0F, 1.0F})));
        controller.layers = {base, over};
        Animator* animator = Animate(model, &controller);
        Step(2);
        EXPECT_NEAR(Blink(), c.blink, 1e-5F) << "mask " << c.mask;
        EXPECT_NEAR(Smile(), c.smile, 1e-5F) << "mask " << c.mask;
        GetWorld().DestroyImmediate(animator);
        Step();
    }
}

// What the animator leaves alone: shapes no clip keys (a track keying fewer shapes than the mesh
// has), weights on a bone without a skinned mesh (the bones still move), and every weight in a
// world that leaves the bones alone.
TEST_F(BlendShapeAnimationTest, ShapesNoClipKeysMeshesItCannotFindAndBonelessWorldsAreLeftAlone)
{
    AnimationClip& clip = HoldClip("BlinkOnly", 2.0F, {});
    BoneTrack face;
    face.bone = "Face";
    face.blendShapeWeights.AddKey(0.0F, 0.5F);
    face.blendShapeWeights.AddKey(1.0F, 0.5F);
    clip.tracks.push_back(face);
    for (const char* elsewhere : {"Spine", "NoSuchBone"})
    {
        BoneTrack track = face;
        track.bone = elsewhere;
        clip.tracks.push_back(track);
    }
    renderer->SetBlendShapeWeight(1, 0.6F);
    Animator* animator = Play(clip);
    Step();
    EXPECT_FLOAT_EQ(Blink(), 0.5F);
    EXPECT_FLOAT_EQ(Smile(), 0.6F) << "no clip keys the smile";
    EXPECT_FLOAT_EQ(HipsX(), 2.0F);
    GetWorld().DestroyImmediate(animator);
    Step();

    renderer->blendShapeWeights.clear();
    AnimationSystem::SetPosesBones(GetWorld(), false);
    animator = Play(ModelClip("Straight"));
    Step(15);
    EXPECT_FLOAT_EQ(Blink(), 0.25F);
    EXPECT_FLOAT_EQ(Smile(), 0.0F);
    EXPECT_TRUE(animator->GetPose().shapes.empty());
    EXPECT_NEAR(animator->GetCurrentStateInfo(0).normalizedTime, 0.25, 1e-4) << "the clip still plays";
    AnimationSystem::SetPosesBones(GetWorld(), true);
    Step();
    EXPECT_NEAR(Blink(), 16.0F / 30, 1e-4F) << "posed again from the next frame";
}

TEST_F(BlendShapeAnimationTest, WeightsThatDoNotFitTheirKeysAreReportedWithTheirTrack)
{
    AnimationClip& clip = MakeClip("Uneven");
    BoneTrack face;
    face.bone = "Face";
    face.blendShapeWeights.times = {0.0F, 1.0F};
    face.blendShapeWeights.values = {0.0F, 1.0F, 0.5F};
    clip.tracks.push_back(face);
    BoneTrack late = face;
    late.bone = "Hips";
    late.blendShapeWeights.values = {0.0F, 1.0F, 0.5F, std::numeric_limits<float>::quiet_NaN()};
    clip.tracks.push_back(late);
    std::vector<ReadError> problems;
    clip.CheckContent(problems);
    ASSERT_EQ(problems.size(), 2u);
    EXPECT_EQ(problems[0].path, "/tracks/0/blendShapeWeights");
    EXPECT_NE(problems[0].reason.find("same number of weights"), std::string::npos) << problems[0].reason;
    EXPECT_EQ(problems[1].path, "/tracks/1/blendShapeWeights");
    EXPECT_NE(problems[1].reason.find("finite"), std::string::npos) << problems[1].reason;
}

} // namespace
} // namespace Engine::Testing
