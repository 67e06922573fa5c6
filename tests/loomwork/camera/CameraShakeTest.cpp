/*
 * Checks how shakes displace a settled camera: their falloff with distance, their fade over time
 * and their removal from the controller. Bursts go into the controller's `shakes` list, while a
 * sustained shake sits in its own optional slot until stopping it moves it into that list to fade.
 * The timings count 60 frames to a second.
 */
#include <gtest/gtest.h>

#include "loomwork/camera/CameraMotorTypeFixed.h"
#include "loomwork/camera/CameraShake.h"
#include "tests/loomwork/camera/CameraFixture.h"

namespace Loomwork::Camera::Testing
{
namespace
{

using Engine::Vector3;

// A settled camera on a fixed, damped motor at (0, 1, 0).
class CameraShakeTest : public CameraFixture
{
protected:
    void SetUp() override
    {
        CameraFixture::SetUp();
        motor = MakeMotor<CameraMotorTypeFixed>("Fixed", {0, 1, 0});
        MakeController(motor);
        // Runs the controller once without a shake, so the tests start from the motor's pose.
        Step();
    }

    CameraShake Burst(float duration, Engine::Transform* origin = nullptr, float radius = 10.0f) const
    {
        return CameraShake(duration, 10.0f, 0.5f, true, true, origin, radius);
    }

    CameraMotorTypeFixed* motor = nullptr;
};

// The origin is 10 units from the camera, exactly the radius, so the edge itself already counts as
// out of reach. The 1e-6 tolerance asks for no effect rather than a faint one.
TEST_F(CameraShakeTest, BurstAtTheRadiusHasNoEffect)
{
    Engine::GameObject* far = Create("Far");
    far->GetTransform().SetPosition({10, 1, 0});
    controller->AddShake(Burst(1.0f, &far->GetTransform(), 10.0f));
    for (int frame = 0; frame < 30; ++frame)
    {
        Step();
        ExpectNear(CameraPosition(), {0, 1, 0}, 1e-6f);
        ExpectNear(CameraForward(), {0, 0, 1}, 1e-6f);
    }
}

TEST_F(CameraShakeTest, BurstAtItsOriginHasFullMagnitude)
{
    // These shakes are updated by hand and not given to the controller, so the camera stays still
    // and its distance to the origin remains zero.
    CameraShake atOrigin = Burst(1.0f, &cameraObject->GetTransform(), 10.0f);
    CameraShake unbounded = atOrigin;
    // The copy differs only in having no origin; updating both once per frame keeps them
    // comparable.
    unbounded.origin = {};
    bool moved = false;
    for (int frame = 0; frame < 20; ++frame)
    {
        const Vector3 withOrigin = atOrigin.Update(cameraObject->GetTransform());
        ExpectNear(withOrigin, unbounded.Update(cameraObject->GetTransform()), 1e-6f);
        EXPECT_LE(std::fabs(withOrigin.x), 0.5f * 0.5f);
        // Without this the test would also pass if both shakes returned zero throughout.
        moved = moved || withOrigin.SqrMagnitude() > 0.0f;
        Step();
    }
    EXPECT_TRUE(moved);
}

TEST_F(CameraShakeTest, BurstFadesAlongTheEaseCurveAndIsRemovedWhenDone)
{
    EXPECT_FLOAT_EQ(CameraShake::EASING(0.0f), 1.0f);
    EXPECT_FLOAT_EQ(CameraShake::EASING(0.5f), 0.5f);
    EXPECT_FLOAT_EQ(CameraShake::EASING(1.0f), 0.0f);
    EXPECT_GT(CameraShake::EASING(0.25f), CameraShake::EASING(0.75f));

    controller->AddShake(Burst(1.0f));
    Step(30);
    ASSERT_EQ(controller->shakes.size(), 1u);
    EXPECT_NEAR(controller->shakes.front().GetEasing(), 0.5f, 0.02f);
    // 61 frames in all, one more than the burst's second, so rounding cannot leave it a hair short
    // of complete.
    Step(31);
    EXPECT_TRUE(controller->shakes.empty());
    // Back on the motor once the damping has absorbed the last offset.
    Step(60);
    ExpectNear(CameraPosition(), {0, 1, 0});
}

TEST_F(CameraShakeTest, SustainedShakeStoppedWithFadeFadesOverThatTime)
{
    // The shake's own duration is 0; the fade takes its length from StopSustainShake.
    controller->SetSustainShake(CameraShake(0.0f, 5.0f, 0.2f, true, true, nullptr, 0.0f));
    Step(10);
    controller->StopSustainShake(3.0f);
    EXPECT_FALSE(controller->sustainShake.has_value());
    ASSERT_EQ(controller->shakes.size(), 1u);
    // Half of 3 s is 90 frames. The 10 frames before the stop do not count, or the easing would
    // already be below one half.
    Step(90);
    ASSERT_EQ(controller->shakes.size(), 1u);
    EXPECT_NEAR(controller->shakes.front().GetEasing(), 0.5f, 0.02f);
    Step(91);
    EXPECT_TRUE(controller->shakes.empty());
}

// A shake that lasts no time is complete at once: no division by its duration, no NaN for the
// damped motor to carry on.
TEST_F(CameraShakeTest, ShakesOfNoDurationCompleteWithoutCorruptingTheCamera)
{
    struct Case
    {
        const char* name;
        float duration;
    };
    for (const Case& c : {Case{"zero", 0.0f}, Case{"negative", -1.0f}})
    {
        SCOPED_TRACE(c.name);
        controller->AddShake(Burst(c.duration));
        controller->SetSustainShake(CameraShake(0.0f, 5.0f, 0.2f, true, true, nullptr, 0.0f));
        Step();
        controller->StopSustainShake(c.duration);
        // One entry and not two: the burst was already removed by the step above, so this is the
        // sustained shake just stopped.
        ASSERT_EQ(controller->shakes.size(), 1u);
        EXPECT_TRUE(controller->shakes.front().IsComplete());
        EXPECT_FLOAT_EQ(controller->shakes.front().GetEasing(), 0.0f);
        Step();
        EXPECT_TRUE(controller->shakes.empty());
        for (int frame = 0; frame < 30; ++frame)
        {
            Step();
            ASSERT_TRUE(IsFinite(CameraPosition()));
            ASSERT_TRUE(IsFinite(CameraForward()));
        }
        // The second case reuses this camera, so it has to be back at rest first.
        ExpectNear(CameraPosition(), {0, 1, 0});
    }
}

TEST_F(CameraShakeTest, StoppingWithoutASustainedShakeAddsNothing)
{
    controller->StopSustainShake(3.0f);
    EXPECT_TRUE(controller->shakes.empty());
}

} // namespace
} // namespace Loomwork::Camera::Testing
