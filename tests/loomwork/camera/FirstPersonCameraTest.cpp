/*
 * Checks the first-person motor through what it does to the camera, to the player's visible body
 * and to the character's animator. The fixture leaves the camera on a fixed motor, and
 * LookThroughTheEyes makes the first-person one current, so the tests can watch both the arrival
 * and the departure. Scripted mouse, touch and walking then drive the motor frame by frame. Its
 * target angles change with the input, while the angles the camera shows follow behind them.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/render/MeshRenderer.h"
#include "loomwork/camera/ActionFPSCamera.h"
#include "loomwork/camera/CameraMotorTypeFirstPerson.h"
#include "loomwork/camera/CameraMotorTypeFixed.h"
#include "loomwork/characters/Character.h"
#include "loomwork/characters/CharacterAnimator.h"
#include "tests/loomwork/camera/CameraFixture.h"

namespace Loomwork::Camera::Testing
{
namespace
{

using Engine::Vector2;
using Engine::Vector3;

// The player is a character on a floor at the origin, turned 90 degrees right (facing +x), with a
// visible body; the controller starts on a fixed motor and switches to the first-person one.
class FirstPersonCameraTest : public CameraFixture
{
protected:
    // The controller is given the fixed motor, not the eyes, so the body is still visible when a
    // test begins. The five frames at the end let the scene run before positions are measured.
    void SetUp() override
    {
        CameraFixture::SetUp();
        Engine::GameObject* floor = Create("Floor");
        // The box is 1 thick, so its centre at -0.5 puts the top of the floor at y = 0.
        floor->GetTransform().SetPosition({0, -0.5f, 0});
        floor->AddComponent<Engine::BoxCollider>()->size = {100, 1, 100};
        player->GetTransform().SetRotation(Engine::Quaternion::Euler(0, 90, 0));
        player->AddComponent<Engine::CharacterController>()->center = {0, 1, 0};
        character = player->AddComponent<Characters::Character>();
        // A child of the player, so that hiding the player's model has a renderer to act on.
        body = Create("Body", &player->GetTransform())->AddComponent<Engine::MeshRenderer>();
        fixed = MakeMotor<CameraMotorTypeFixed>("Overview", {0, 10, -10});
        eyes = MakeMotor<CameraMotorTypeFirstPerson>("Eyes", {0, 0, 0});
        MakeController(fixed);
        Step(5);
    }
    // A transition time of zero leaves no blend to wait for, and the single frame lets the camera
    // take the motor's pose.
    void LookThroughTheEyes()
    {
        controller->ChangeCameraMotor(MotorOf(eyes), 0.0f);
        Step();
    }

    Characters::Character* character = nullptr;
    Engine::MeshRenderer* body = nullptr;
    CameraMotorTypeFixed* fixed = nullptr;
    CameraMotorTypeFirstPerson* eyes = nullptr;
};

// The body must be hidden while the eyes are current and come back when another motor takes over.
TEST_F(FirstPersonCameraTest, SeesWhereThePlayerLooksFromItsEyesAndHidesItsBodyMeanwhile)
{
    EXPECT_TRUE(body->IsEnabled());
    LookThroughTheEyes();
    const Vector3 feet = player->GetTransform().GetPosition();
    // The motor's offset is left as it came, which puts the eyes 2 above the feet.
    ExpectNear(CameraPosition(), feet + Vector3(0, 2, 0), 1e-3f);
    ExpectNear(CameraForward(), {1, 0, 0}, 1e-3f);
    EXPECT_FALSE(body->IsEnabled());

    controller->ChangeCameraMotor(MotorOf(fixed), 0.0f);
    Step();
    EXPECT_TRUE(body->IsEnabled());
}

TEST_F(FirstPersonCameraTest, MouseLooksAroundSmoothlyWithinThePitchLimits)
{
    // The pointer is placed a frame before the eyes take over, so that the jump to its starting
    // place is not part of the look being tested.
    Script().MoveMouse({500, 250});
    Step();
    LookThroughTheEyes();
    for (int frame = 0; frame < 60; ++frame)
    {
        // Ten pixels up per frame, from 250 to 850 after sixty frames, enough to press against the
        // upper limit.
        Script().MoveMouse({500, 250.0f + 10.0f * static_cast<float>(frame + 1)});
        Step();
        // The target itself is limited on the way, not just the angle reached at the end; the
        // small margin allows for rounding.
        ASSERT_LE(eyes->targetRotationY, 60.0f + 1e-4f);
        ASSERT_TRUE(IsFinite(CameraForward()));
    }
    // rotationY trails targetRotationY, so it gets a second without new input to catch up.
    Advance(1.0);
    EXPECT_NEAR(eyes->rotationY, 60.0f, 0.01f);
    // Looking up: sixty degrees above the level, still facing +x.
    ExpectNear(CameraForward(),
               {std::cos(60.0f * Engine::Mathf::Deg2Rad), std::sin(60.0f * Engine::Mathf::Deg2Rad), 0},
               1e-2f);
}

// The first finger slides from x = 200 to 400 and stays on the left half. The second goes from 700
// to 800 on the right, which shows that touch does turn the view there.
TEST_F(FirstPersonCameraTest, AFingerOnTheLeftHalfNeverTurnsIt)
{
    LookThroughTheEyes();
    const float yaw = eyes->targetRotationX;
    Script().TouchDown(1, {200, 250});
    Step();
    for (int frame = 0; frame < 10; ++frame)
    {
        Script().TouchMove(1, {200.0f + 20.0f * static_cast<float>(frame + 1), 250});
        Step();
    }
    EXPECT_FLOAT_EQ(eyes->targetRotationX, yaw);
    Script().TouchUp(1, {400, 250});
    Script().TouchDown(2, {700, 250});
    // A frame with the finger down but not moved gives the following move a starting point.
    Step();
    Script().TouchMove(2, {800, 250});
    Step();
    // A tenth of the screen's width at sensitivity 2.
    EXPECT_NEAR(eyes->targetRotationX,
                yaw + 0.1f * 2.0f * CameraMotorTypeFirstPerson::TOUCH_DEGREES_PER_SCREEN, 1e-3f);
}

// Walks for 90 frames and records the highest the camera rises above eye height, then stops and
// waits for the bob to fade.
TEST_F(FirstPersonCameraTest, TheHeadBobsWithTheStrideAndStillsWhenThePlayerStops)
{
    eyes->headbobPeriod = 0.5f;
    LookThroughTheEyes();
    EXPECT_EQ(eyes->HeadbobOffset().SqrMagnitude(), 0.0f);
    float highest = 0.0f;
    for (int frame = 0; frame < 90; ++frame)
    {
        character->characterLocomotion.SetDirectionalDirection({1, 0, 0});
        Step();
        const Vector3 feet = player->GetTransform().GetPosition();
        // Taking off the feet's height and the eye height of 2 leaves just the bob.
        highest = std::fmax(highest, CameraPosition().y - feet.y - 2.0f);
    }
    // The bob grows in as walking starts. Near 1 it has almost its full size, which is why the
    // highest point can be compared with headbobAmount.
    EXPECT_GT(eyes->headbobLerpAmount, 0.9f);
    EXPECT_NEAR(highest, eyes->headbobAmount.y, 0.01f);
    character->characterLocomotion.SetDirectionalDirection({0, 0, 0});
    Advance(2.0);
    // Compared with exactly zero: the fade has to finish, not merely come close.
    EXPECT_EQ(eyes->HeadbobOffset().SqrMagnitude(), 0.0f);
    ExpectNear(CameraPosition(), player->GetTransform().GetPosition() + Vector3(0, 2, 0), 1e-3f);
}

// Takes the motor through three manipulators: a stiff spine, a hidden model and none. What the
// motor did to the body must be undone when the manipulator changes or the motor is left.
TEST_F(FirstPersonCameraTest, AStiffSpineIsHeldOnlyWhileCurrentAndAChangeOfMindIsAppliedAtOnce)
{
    auto* driver = player->AddComponent<Characters::CharacterAnimator>();
    eyes->modelManipulator = CameraMotorTypeFirstPerson::ModelManipulator::StiffSpineAnimation;
    LookThroughTheEyes();
    EXPECT_TRUE(driver->stiffBody);
    EXPECT_TRUE(body->IsEnabled());

    // Switched to hiding while current: the rigid body is let go and the body hidden, at once.
    Engine::GameObject* holder = Create("List");
    auto* action = holder->AddComponent<ActionFPSCamera>();
    action->cameraMotor = Engine::Ref<CameraMotor>(MotorOf(eyes));
    action->modelManipulator = CameraMotorTypeFirstPerson::ModelManipulator::Hide3DModel;
    // No frame runs between this call and the checks, so the change must take effect inside it.
    EXPECT_TRUE(action->InstantExecute(Core::IAction::Target(), {}, 0));
    EXPECT_FALSE(driver->stiffBody);
    EXPECT_FALSE(body->IsEnabled());

    controller->ChangeCameraMotor(MotorOf(fixed), 0.0f);
    Step();
    EXPECT_FALSE(driver->stiffBody);
    EXPECT_TRUE(body->IsEnabled());
    // A body someone else made rigid is not let go by a motor that never held it.
    driver->SetStiffBody(true);
    eyes->SetModelManipulator(CameraMotorTypeFirstPerson::ModelManipulator::None);
    LookThroughTheEyes();
    controller->ChangeCameraMotor(MotorOf(fixed), 0.0f);
    Step();
    // The motor was current and left again without a manipulator, so the flag set by hand must
    // still stand.
    EXPECT_TRUE(driver->stiffBody);
}

TEST_F(FirstPersonCameraTest, ATurnByNonsenseLeavesTheViewWhereItWas)
{
    LookThroughTheEyes();
    Step(30);
    // A NaN added to a target angle would stay there, since any later sum with it is NaN too. The
    // call therefore has to be ignored.
    eyes->AddRotation(std::nanf(""), 0.0f, 0.0f);
    Step(5);
    EXPECT_TRUE(IsFinite(CameraForward()));
    ExpectNear(CameraForward(), {1, 0, 0}, 1e-3f);
}

} // namespace
} // namespace Loomwork::Camera::Testing
