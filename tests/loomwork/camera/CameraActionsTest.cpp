/*
 * Runs the camera actions through an action list and checks what they leave behind in the camera
 * controller. Each test has Run build a list with one action, sets that action's fields, and then
 * executes the list itself. SetUp puts the controller on motor A, so a switch to B or a missing
 * switch is visible.
 */
#include <gtest/gtest.h>

#include "loomwork/camera/ActionCameraChange.h"
#include "loomwork/camera/ActionCameraDamping.h"
#include "loomwork/camera/ActionCameraShakeBurst.h"
#include "loomwork/camera/ActionCameraShakeSustain.h"
#include "loomwork/camera/CameraMotorTypeFixed.h"
#include "loomwork/core/actions/Actions.h"
#include "tests/loomwork/camera/CameraFixture.h"

namespace Loomwork::Camera::Testing
{
namespace
{

// Camera actions run from an action list on a controller starting at motor A.
class CameraActionsTest : public CameraFixture
{
protected:
    void SetUp() override
    {
        CameraFixture::SetUp();
        a = MakeMotor<CameraMotorTypeFixed>("A", {0, 1, 0});
        b = MakeMotor<CameraMotorTypeFixed>("B", {10, 1, 0});
        MakeController(a);
        Step();
    }

    // Only prepares the action; the caller executes it. Each call makes a new object and points
    // list at it, so list->Execute() runs the action made last.
    template <class T> T* Run()
    {
        Engine::GameObject* object = Create("List");
        T* action = object->AddComponent<T>();
        list = object->AddComponent<Core::Actions>();
        list->actionsList->actions.push_back(Engine::Ref<Core::IAction>(action));
        return action;
    }

    CameraMotorTypeFixed* a = nullptr;
    CameraMotorTypeFixed* b = nullptr;
    Core::Actions* list = nullptr;
};

TEST_F(CameraActionsTest, ChangeSwitchesTheMotorWithTheGivenBlend)
{
    auto* change = Run<ActionCameraChange>();
    change->cameraMotor = Engine::Ref<CameraMotor>(MotorOf(b));
    list->Execute();
    EXPECT_EQ(controller->currentCameraMotor.Get(), MotorOf(b));
    // No frame is stepped in between, so the camera has to be at B as soon as the list has
    // executed.
    ExpectNear(CameraPosition(), {10, 1, 0});
}

TEST_F(CameraActionsTest, DampingAndShakesReachTheController)
{
    auto* damping = Run<ActionCameraDamping>();
    damping->dampingTranslation = 0.5f;
    list->Execute();
    EXPECT_FLOAT_EQ(controller->cameraSmoothTime.positionDuration, 0.5f);

    Run<ActionCameraShakeBurst>();
    list->Execute();
    EXPECT_EQ(controller->shakes.size(), 1u);

    auto* sustain = Run<ActionCameraShakeSustain>();
    list->Execute();
    EXPECT_TRUE(controller->sustainShake.has_value());
    // The same action runs a second time, so its type must be read on execution and not when it is
    // created.
    sustain->type = ActionCameraShakeSustain::Type::StopShake;
    list->Execute();
    EXPECT_FALSE(controller->sustainShake.has_value());
    // One entry is from the burst; the other was added in the course of starting and stopping the
    // sustained shake.
    EXPECT_EQ(controller->shakes.size(), 2u);
}

TEST_F(CameraActionsTest, WithoutAControllerOrMotorNothingHappens)
{
    auto* change = Run<ActionCameraChange>();
    change->mainCameraMotor = true; // no main motor in this world
    list->Execute();
    EXPECT_EQ(controller->currentCameraMotor.Get(), MotorOf(a));
    // The controller pointer dangles from here on, so nothing below may use it. The shake must
    // then run without a controller, and the frame after it must pass.
    Engine::Object::DestroyImmediate(controller);
    Run<ActionCameraShakeBurst>();
    list->Execute();
    Step();
}

} // namespace
} // namespace Loomwork::Camera::Testing
