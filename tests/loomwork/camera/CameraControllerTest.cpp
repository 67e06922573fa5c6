/*
 * Checks how the camera controller moves the camera from one motor to another: at once, over a
 * timed blend, or not at all. SetUp starts it on A and steps one frame, and the tests change
 * motors and compare the camera's position and forward direction after a known number of frames.
 * Differing positions and directions for A and B make both halves of a blend measurable.
 */
#include <gtest/gtest.h>

#include "engine/time/Time.h"
#include "loomwork/camera/CameraMotorTypeFixed.h"
#include "tests/loomwork/camera/CameraFixture.h"

namespace Loomwork::Camera::Testing
{
namespace
{

using Engine::Vector3;

// Two fixed motors ten metres apart, A looking ahead (+z) and B looking right (+x); the controller
// starts on A.
class CameraControllerTest : public CameraFixture
{
protected:
    void SetUp() override
    {
        CameraFixture::SetUp();
        a = MakeMotor<CameraMotorTypeFixed>("A", {0, 1, 0}, {0, 0, 1});
        b = MakeMotor<CameraMotorTypeFixed>("B", {10, 1, 0}, {1, 0, 0});
        MakeController(a);
        Step();
    }

    CameraMotorTypeFixed* a = nullptr;
    CameraMotorTypeFixed* b = nullptr;
};

TEST_F(CameraControllerTest, StartUpPlacesTheCameraOnTheMotorAtOnce)
{
    ExpectNear(CameraPosition(), {0, 1, 0});
    ExpectNear(CameraForward(), {0, 0, 1});
    EXPECT_FLOAT_EQ(controller->transitionTime, CameraController::NO_TRANSITION_TIME);
}

TEST_F(CameraControllerTest, ChangeWithoutTransitionSnapsPositionAndRotation)
{
    controller->ChangeCameraMotor(MotorOf(b), 0.0f);
    // Checked before any step, so the snap happens inside the call; the five frames after it show
    // that damping does not pull the camera away again.
    ExpectNear(CameraPosition(), {10, 1, 0});
    ExpectNear(CameraForward(), {1, 0, 0});
    Step(5);
    ExpectNear(CameraPosition(), {10, 1, 0});
    ExpectNear(CameraForward(), {1, 0, 0});
}

TEST_F(CameraControllerTest, OneSecondChangeIsHalfwayAfterHalfASecondThenFollowsWithDamping)
{
    controller->ChangeCameraMotor(MotorOf(b), 1.0f);
    // Thirty frames make up half a second, so the camera is halfway from x = 0 to x = 10.
    Step(30);
    ExpectNear(CameraPosition(), {5, 1, 0}, 1e-2f);
    // Halfway between +z and +x is a turn of 45 degrees, whose sine and cosine are both sqrt(0.5),
    // about 0.707.
    const float halfway = std::sqrt(0.5f);
    ExpectNear(CameraForward(), {halfway, 0, halfway}, 1e-2f);

    // Past the blend, the damping takes the camera the rest of the way without overshooting.
    Step(31);
    EXPECT_LE(CameraPosition().x, 10.0f);
    Step(60);
    ExpectNear(CameraPosition(), {10, 1, 0});
    ExpectNear(CameraForward(), {1, 0, 0});
}

TEST_F(CameraControllerTest, ChangingToTheCurrentMotorRestartsNothing)
{
    const float before = controller->transitionTime;
    controller->ChangeCameraMotor(MotorOf(a), 1.0f);
    // The start time is unchanged and the requested second is not taken over as the duration, so
    // the call had no effect on the blend.
    EXPECT_FLOAT_EQ(controller->transitionTime, before);
    EXPECT_FLOAT_EQ(controller->transitionDuration, 0.0f);
}

TEST_F(CameraControllerTest, StoppedGameTimeHoldsTheCameraAtTheBlendStart)
{
    Engine::Time::SetTimeScale(0.0f);
    controller->ChangeCameraMotor(MotorOf(b), 1.0f);
    Step(30);
    ExpectNear(CameraPosition(), {0, 1, 0});
    ExpectNear(CameraForward(), {0, 0, 1});
    // The time scale is set through a static call and not on this fixture's objects, so it is put
    // back for whatever runs next.
    Engine::Time::SetTimeScale(1.0f);
}

TEST_F(CameraControllerTest, WithoutAMotorTheControllerLeavesTheCameraAlone)
{
    // With the motor reference cleared, a position set by hand must survive the following frames.
    controller->currentCameraMotor = {};
    cameraObject->GetTransform().SetPosition({3, 3, 3});
    Step(3);
    ExpectNear(CameraPosition(), {3, 3, 3});
}

TEST_F(CameraControllerTest, MotorPropertiesSwitchTheProjectionWithoutBlend)
{
    b->setCameraProperties = true;
    b->projection = ICameraMotorType::Projection::Orthographic;
    b->cameraSize = 8.0f;
    controller->ChangeCameraMotor(MotorOf(b), 0.0f);
    Step();
    EXPECT_TRUE(camera->orthographic);
    EXPECT_FLOAT_EQ(camera->orthographicSize, 8.0f);
}

TEST_F(CameraControllerTest, MotorStartUpNamesTheMainMotorAndSilencesItsPreviewCamera)
{
    // Built inactive so the flag is set before the motor is created.
    Engine::GameObject* object = Create("Main");
    object->SetActive(false);
    auto* preview = object->AddComponent<Engine::Camera>();
    object->AddComponent<CameraMotorTypeFixed>();
    auto* motor = object->AddComponent<CameraMotor>();
    motor->isMainCameraMotor = true;
    object->SetActive(true);
    Step();
    EXPECT_EQ(CameraMotor::MAIN_MOTOR(), motor);
    // Only the camera component is switched off; the object stays active so that its motor keeps
    // working.
    EXPECT_FALSE(preview->IsEnabled());
    EXPECT_EQ(motor->GetMotorType(), object->GetComponent<CameraMotorTypeFixed>());
}

} // namespace
} // namespace Loomwork::Camera::Testing
