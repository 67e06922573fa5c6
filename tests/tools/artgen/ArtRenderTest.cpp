/*
 * Draws the committed hero and checks the colours of single pixels, first at rest and then with an
 * arm lifted. The fixture points the resources at the shipped content, and Seen turns a point in
 * the world into the pixel that shows it. Because the sample points on the arm are computed from
 * its bones, the test shows whether the skinned mesh follows them.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/content/Resources.h"
#include "engine/graphics/ModelInstance.h"
#include "engine/render/Light.h"
#include "tests/engine/graphics/RenderFixture.h"

namespace Engine::Testing
{
namespace
{

// The committed art drawn through the offscreen renderer, from the shipped content folder.
class ArtRenderTest : public RenderFixture
{
protected:
    void SetUp() override
    {
        RenderFixture::SetUp();
        const char* source = std::getenv("QUILLMARK_SOURCE_DIR");
        Resources::SetContentRoot(
            ContentRoot(std::filesystem::path(source != nullptr ? source : ".") / "content", "content"));
    }
    void TearDown() override
    {
        RenderFixture::TearDown();
        // Put back only after the base has torn down, so the content root stays in place until
        // then.
        Resources::SetContentRoot(ContentRoot());
    }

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
    // Needs the model path set above, and comes before the look-up of the bones below.
    instance->Build();

    Transform* upperArm =
        hero->GetTransform().Find("Hero/Hips/Spine/Chest/UpperChest/LeftShoulder/LeftUpperArm");
    ASSERT_NE(upperArm, nullptr);
    Transform* lowerArm = upperArm->Find("LeftLowerArm");
    Transform* hand = upperArm->Find("LeftLowerArm/LeftHand");
    ASSERT_TRUE(lowerArm != nullptr && hand != nullptr);
    // Halfway between elbow and wrist, in the rest pose. It is kept as a fixed point and sampled
    // again after the arm has moved away.
    const Vector3 forearm = (lowerArm->GetPosition() + hand->GetPosition()) * 0.5f;

    const ImageData rest = Frame();
    const Pixel tunic = Seen(rest, camera, Vector3(0, 1.3f, 0.13f));
    // Compares channels with each other instead of exact colours, since the light changes the
    // brightness.
    EXPECT_GT(tunic.b, tunic.r + 60) << "tunic " << tunic.r << " " << tunic.g << " " << tunic.b;
    const Pixel hair = Seen(rest, camera, Vector3(0, 1.9f, 0.18f));
    EXPECT_GT(hair.r, hair.b + 60) << "hair " << hair.r << " " << hair.g << " " << hair.b;
    const Pixel sleeve = Seen(rest, camera, forearm);
    EXPECT_GT(sleeve.r, sleeve.b + 30) << "forearm " << sleeve.r << " " << sleeve.g << " " << sleeve.b;

    // Lifted sideways to shoulder height, the skinned forearm goes where its bones go.
    upperArm->SetLocalRotation(Quaternion::AngleAxis(-90, Vector3(0, 0, 1)));
    const Vector3 lifted = (lowerArm->GetPosition() + hand->GetPosition()) * 0.5f;
    ASSERT_TRUE(lifted.y > 1.3f && lifted.x < -0.4f) << "the arm did not lift out to the hero's left";
    const ImageData raised = Frame();
    const Pixel gone = Seen(raised, camera, forearm);
    // Black is the empty background, so the old spot must show neither the arm nor anything else.
    EXPECT_TRUE(Near(gone, 0, 0, 0)) << "where the forearm was " << gone.r << " " << gone.g << " " << gone.b;
    const Pixel moved = Seen(raised, camera, lifted);
    EXPECT_GT(moved.r, moved.b + 30) << "lifted forearm " << moved.r << " " << moved.g << " " << moved.b;
}

} // namespace
} // namespace Engine::Testing
