/*
 * Checks generated models by drawing them offscreen and reading single pixels back. Each test
 * places a camera and a sun, builds a model through ModelInstance, takes a baseline frame, changes
 * the pose and takes another. A world point on the model is projected through the same camera to
 * find the pixel to look at. Tinted surfaces are judged by the gap between two channels, which
 * leaves room for shading, and bone positions or blend weights are asserted beside them, so a
 * failure tells wrong motion from wrong drawing.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/animation/AnimationClip.h"
#include "engine/animation/AnimationTypes.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/content/Resources.h"
#include "engine/graphics/ModelInstance.h"
#include "engine/render/Light.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "tests/engine/graphics/RenderFixture.h"

namespace Engine::Testing
{
namespace
{

// The committed art drawn through the offscreen renderer, from the shipped content folder.
class ArtRenderTest : public RenderFixture
{
protected:
    // With the variable unset, the content folder is looked for below the working directory.
    void SetUp() override
    {
        RenderFixture::SetUp();
        const char* source = std::getenv("QUILLMARK_SOURCE_DIR");
        Resources::SetContentRoot(
            ContentRoot(std::filesystem::path(source != nullptr ? source : ".") / "content", "content"));
    }
    // The content root is set through a static call, so a default one is put back to keep this
    // folder out of later tests.
    void TearDown() override
    {
        RenderFixture::TearDown();
        Resources::SetContentRoot(ContentRoot());
    }

    // Reads the pixel a world point projects to. Depth is ignored, so a nearer surface gives its
    // own colour, and the camera must still stand where it stood when the frame was drawn.
    Pixel Seen(const ImageData& frame, const Camera& camera, const Vector3& world)
    {
        const Vector3 screen = camera.WorldToScreenPoint(world);
        return At(frame, screen.x, screen.y);
    }
};

TEST_F(ArtRenderTest, HeroShowsItsColoursFromTheFrontAndItsArmFollowsItsBone)
{
    // The hero faces +z; the camera stands in front of it, the sun behind the camera.
    Camera& camera = MakeCamera(Vector3(0, 1.2f, 2.5f), Vector3(0, 1.2f, 0));
    GameObject* sun = Create("Sun");
    sun->GetTransform().SetPosition(Vector3(0, 3, 3));
    sun->GetTransform().LookAt(Vector3(0, 1, 0));
    sun->AddComponent<Light>()->intensity = 0.8f;
    GameObject* hero = Create("Hero");
    auto* instance = hero->AddComponent<ModelInstance>();
    instance->model = "Art/Characters/Hero";
    instance->Build();

    Transform* upperArm =
        hero->GetTransform().Find("Hero/Hips/Spine/Chest/UpperChest/LeftShoulder/LeftUpperArm");
    ASSERT_NE(upperArm, nullptr);
    Transform* lowerArm = upperArm->Find("LeftLowerArm");
    Transform* hand = upperArm->Find("LeftLowerArm/LeftHand");
    ASSERT_TRUE(lowerArm != nullptr && hand != nullptr);
    // Stored before the arm turns, so it still marks the old spot once the bones have moved.
    const Vector3 forearm = (lowerArm->GetPosition() + hand->GetPosition()) * 0.5f;

    const ImageData rest = Frame();
    const Pixel tunic = Seen(rest, camera, Vector3(0, 1.3f, 0.13f));
    // A gap between channels, not a fixed colour: with r at 40, b has to be above 100.
    EXPECT_GT(tunic.b, tunic.r + 60) << "tunic " << tunic.r << " " << tunic.g << " " << tunic.b;
    const Pixel hair = Seen(rest, camera, Vector3(0, 1.9f, 0.18f));
    EXPECT_GT(hair.r, hair.b + 60) << "hair " << hair.r << " " << hair.g << " " << hair.b;
    const Pixel sleeve = Seen(rest, camera, forearm);
    EXPECT_GT(sleeve.r, sleeve.b + 30) << "forearm " << sleeve.r << " " << sleeve.g << " " << sleeve.b;

    // Lifted sideways to shoulder height, the skinned forearm goes where its bones go.
    upperArm->SetLocalRotation(Quaternion::AngleAxis(-90, Vector3(0, 0, 1)));
    // Read again because the turn carries the bones below it: -90 degrees about z takes -y to -x.
    const Vector3 lifted = (lowerArm->GetPosition() + hand->GetPosition()) * 0.5f;
    ASSERT_TRUE(lifted.y > 1.3f && lifted.x < -0.4f) << "the arm did not lift out to the hero's left";
    const ImageData raised = Frame();
    const Pixel gone = Seen(raised, camera, forearm);
    // Fails if the mesh stays behind while the bones move.
    EXPECT_TRUE(Near(gone, 0, 0, 0)) << "where the forearm was " << gone.r << " " << gone.g << " " << gone.b;
    const Pixel moved = Seen(raised, camera, lifted);
    EXPECT_GT(moved.r, moved.b + 30) << "lifted forearm " << moved.r << " " << moved.g << " " << moved.b;
}

// The slime's "Blink" clip, played by an animator: the eyes' whites shut over the jelly behind
// them half way through and are back once the clip is over.
TEST_F(ArtRenderTest, SlimeShutsItsEyesWhileItsBlinkClipPlays)
{
    RegisterAnimationTypes();
    // The slime faces +z; the camera looks at its right eye from in front.
    const Vector3 eyeWhite(-0.14f, 0.56f, 0.4f);
    // Shares x and y with the eye and looks straight along -z, so the eye falls in the middle of
    // the frame.
    Camera& camera = MakeCamera(Vector3(-0.14f, 0.56f, 1.4f), Vector3(-0.14f, 0.56f, 0.0f));
    GameObject* sun = Create("Sun");
    sun->GetTransform().SetPosition(Vector3(0, 3, 3));
    sun->GetTransform().LookAt(Vector3(0, 0.5f, 0));
    sun->AddComponent<Light>()->intensity = 0.8f;
    GameObject* slime = Create("Slime");
    auto* instance = slime->AddComponent<ModelInstance>();
    instance->model = "Art/Creatures/Slime";
    instance->Build();
    Transform* mesh = slime->GetTransform().Find("Slime/SlimeMesh");
    ASSERT_NE(mesh, nullptr);
    auto* renderer = mesh->GetGameObject().GetComponent<SkinnedMeshRenderer>();
    ASSERT_NE(renderer, nullptr);
    const int blink = renderer->GetBlendShapeIndex("Blink");
    ASSERT_GE(blink, 0);

    auto* clip = Resources::Load<AnimationClip>("Art/Creatures/SlimeClips/Blink");
    ASSERT_NE(clip, nullptr);
    AnimatorController controller;
    controller.SetName("Blinking");
    AnimatorControllerLayer layer;
    AnimatorState state;
    state.name = "Blink";
    state.clip.asset = Ref<AnimationClip>(clip);
    layer.states.push_back(state);
    controller.layers.push_back(layer);

    // Taken before the animator exists, so the baseline shows the model's own open eyes.
    const ImageData open = Frame();
    const Pixel white = Seen(open, camera, eyeWhite);
    EXPECT_TRUE(Near(white, 255, 255, 255, 70)) << "open " << white.r << " " << white.g << " " << white.b;

    auto* animator = slime->AddComponent<Animator>();
    animator->SetController(&controller);
    Step(9); // 0.15 s of the 0.3 s clip: shut
    EXPECT_FLOAT_EQ(renderer->GetBlendShapeWeight(blink), 1.0f);
    const ImageData shut = Frame();
    const Pixel jelly = Seen(shut, camera, eyeWhite);
    // White cannot pass, since its green and blue are about equal.
    EXPECT_GT(jelly.g, jelly.b + 60) << "shut " << jelly.r << " " << jelly.g << " " << jelly.b;

    // 21 steps in all, 0.35 s, which is past the clip's end at 0.3 s.
    Step(12);
    EXPECT_FLOAT_EQ(renderer->GetBlendShapeWeight(blink), 0.0f);
    const Pixel again = Seen(Frame(), camera, eyeWhite);
    // Compared with the colour first seen rather than pure white, so the tolerance can be far
    // tighter than the 70 above.
    EXPECT_TRUE(Near(again, white.r, white.g, white.b, 8))
        << "open again " << again.r << " " << again.g << " " << again.b;
}

} // namespace
} // namespace Engine::Testing
