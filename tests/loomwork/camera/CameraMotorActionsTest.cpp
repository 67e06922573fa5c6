/*
 * Runs the camera actions against real motors and reads the motors' fields back afterwards.
 * CameraMotorActionsTest starts on an adventure motor followed by a controller; a test gets its
 * action from Run, fills in the fields, then executes the list or calls the action directly. Run
 * points the shared list at the action made last, so the order of Run and Execute decides which
 * action is played. The second fixture builds its own camera and controller and swaps the motor
 * through a global variable.
 */
#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "engine/time/Time.h"
#include "loomwork/camera/ActionAdventureCamera.h"
#include "loomwork/camera/ActionCameraChangeVariable.h"
#include "loomwork/camera/ActionCameraCullingMask.h"
#include "loomwork/camera/ActionCameraRotate.h"
#include "loomwork/camera/ActionFPSCamera.h"
#include "loomwork/camera/ActionFixedCamera.h"
#include "loomwork/camera/ActionFollowCamera.h"
#include "loomwork/camera/ActionRailwayCamera.h"
#include "loomwork/camera/ActionTargetCamera.h"
#include "loomwork/camera/CameraMotorTypeAdventure.h"
#include "loomwork/camera/CameraMotorTypeFirstPerson.h"
#include "loomwork/camera/CameraMotorTypeFixed.h"
#include "loomwork/camera/CameraMotorTypeFollow.h"
#include "loomwork/camera/CameraMotorTypeRailway.h"
#include "loomwork/camera/CameraMotorTypeTarget.h"
#include "loomwork/core/actions/Actions.h"
#include "tests/loomwork/camera/CameraFixture.h"
#include "tests/loomwork/variables/VariablesTestSupport.h"

namespace Loomwork::Camera::Testing
{
namespace
{

using Engine::Vector3;

// Actions that tune one kind of motor, each run from a list on a controller that follows an
// adventure motor marked main.
class CameraMotorActionsTest : public CameraFixture
{
protected:
    // The motor has to exist before MakeController is given it. One frame then runs, so a test
    // body starts from a controller that has already been updated.
    void SetUp() override
    {
        CameraFixture::SetUp();
        // Built inactive so the main flag is set before the motor is created.
        Engine::GameObject* object = Create("Adventure");
        object->SetActive(false);
        adventure = object->AddComponent<CameraMotorTypeAdventure>();
        object->AddComponent<CameraMotor>()->isMainCameraMotor = true;
        object->SetActive(true);
        MakeController(adventure);
        Step();
    }

    // Puts a new action in a list of its own and returns it without playing it, so a test can
    // still set fields before list->Execute(). A further call moves `list` to the new list, and
    // the earlier action is no longer reached through it.
    template <class T> T* Run()
    {
        Engine::GameObject* object = Create("List");
        T* action = object->AddComponent<T>();
        list = object->AddComponent<Core::Actions>();
        list->actionsList->actions.push_back(Engine::Ref<Core::IAction>(action));
        return action;
    }
    CameraMotorTypeAdventure* adventure = nullptr;
    // The list made by the latest Run, null until the first one.
    Core::Actions* list = nullptr;
};

// The same change is made with a positive, a zero and a negative duration. All three must end on
// the same offsets; the positive one must also pass through the middle on its way.
TEST_F(CameraMotorActionsTest, AdventureOffsetsGlideOverTheDurationAndNoDurationIsAtOnce)
{
    struct Case
    {
        float duration;
        // An upper bound with some slack for the glide; without a duration one frame at the latest
        // has to do.
        int endsWithin; // frames
    };
    for (const Case c : {Case{0.5f, 40}, Case{0.0f, 1}, Case{-1.0f, 1}})
    {
        SCOPED_TRACE(testing::Message() << "duration " << c.duration);
        // Put back for each case, since the case before left the motor on the final offsets and a
        // run that changed nothing would then pass.
        adventure->targetOffset = {0, 1, 0};
        adventure->pivotOffset = {0, 0, 0};
        auto* action = Run<ActionAdventureCamera>();
        action->mainCameraMotor = true;
        action->allowZoom = false;
        action->changeTargetOffset = true;
        action->changePivotOffset = true;
        action->targetOffset = {0, 3, 0};
        action->pivotOffset = {1, 0, 0};
        action->duration = c.duration;
        const double start = Engine::Time::GameTime();
        bool sawHalfway = false;
        bool ended = false;
        // The callback writes to a local by reference, and may come during Execute itself when
        // there is no time to wait; the loop below then runs no frame at all.
        list->actionsList->Execute(
            Engine::Ref<Engine::GameObject>(), [&ended] { ended = true; }, Core::Parameters::None());
        int frames = 0;
        // The cap of 200 frames turns an action that never ends into a failed check instead of a
        // hang.
        while (!ended && frames < 200)
        {
            // Dividing by a duration of zero would show up as an offset that is not finite.
            ASSERT_TRUE(IsFinite(adventure->targetOffset));
            // The window is 0.02 s wide, so frames shorter than that put at least one sample in
            // it. Half of 0.5 s is 0.25 s, and half way from y = 1 to y = 3 is 2. At a steady 4
            // units a second, 0.01 s either way moves the offset by 0.04, inside the tolerance of
            // 0.1.
            if (c.duration > 0.0f && std::abs(Engine::Time::GameTime() - start - 0.25) < 0.01)
            {
                ExpectNear(adventure->targetOffset, {0, 2, 0}, 0.1f);
                sawHalfway = true;
            }
            Step();
            ++frames;
        }
        EXPECT_TRUE(ended);
        EXPECT_LE(frames, c.endsWithin);
        // Makes sure the midpoint check above really ran for the glide, and that it was not
        // reached without one.
        EXPECT_EQ(sawHalfway, c.duration > 0.0f);
        ExpectNear(adventure->targetOffset, {0, 3, 0}, 1e-5f);
        ExpectNear(adventure->pivotOffset, {1, 0, 0}, 1e-5f);
        EXPECT_FALSE(adventure->allowZoom);
        EXPECT_TRUE(IsFinite(CameraPosition()));
    }
}

// With neither offset marked for change there is nothing to glide, so InstantExecute reports the
// action done by returning true, and the target offset keeps the value the motor began with.
TEST_F(CameraMotorActionsTest, AdventureFlagsAloneAreInstant)
{
    auto* action = Run<ActionAdventureCamera>();
    action->mainCameraMotor = true;
    action->allowOrbitInput = false;
    action->avoidWallClip = false;
    EXPECT_TRUE(action->InstantExecute(Core::IAction::Target(), {}, 0));
    EXPECT_FALSE(adventure->allowOrbitInput);
    EXPECT_FALSE(adventure->avoidWallClip);
    ExpectNear(adventure->targetOffset, {0, 1, 0});
}

// The turn is relative and goes to the target angles: yaw is added to targetRotationX and pitch to
// targetRotationY. The same action is aimed at three motors in turn.
TEST_F(CameraMotorActionsTest, RotateTurnsOrbitingAndFirstPersonMotorsAndNothingElse)
{
    auto* rotate = Run<ActionCameraRotate>();
    rotate->pitch = Variables::NumberProperty(10.0f);
    rotate->yaw = Variables::NumberProperty(30.0f);
    // Taken before the turn because the adventure motor need not start at zero.
    const float yaw = adventure->targetRotationX;
    const float pitch = adventure->targetRotationY;
    list->Execute();
    EXPECT_FLOAT_EQ(adventure->targetRotationX, yaw + 30.0f);
    EXPECT_FLOAT_EQ(adventure->targetRotationY, pitch + 10.0f);

    auto* eyes = MakeMotor<CameraMotorTypeFirstPerson>("Eyes", {0, 0, 0});
    // With mainCamera off the action works on the motor named in cameraMotor, although the camera
    // still follows the adventure one.
    rotate->mainCamera = false;
    rotate->cameraMotor = Engine::Ref<CameraMotor>(MotorOf(eyes));
    list->Execute();
    EXPECT_FLOAT_EQ(eyes->targetRotationX, 30.0f);
    EXPECT_FLOAT_EQ(eyes->targetRotationY, 10.0f);

    auto* fixed = MakeMotor<CameraMotorTypeFixed>("Fixed", {0, 0, 0});
    rotate->cameraMotor = Engine::Ref<CameraMotor>(MotorOf(fixed));
    list->Execute(); // a fixed motor has no angles to turn: nothing happens
    // Still turned once: neither of the last two runs fell back on the motor the camera follows.
    EXPECT_FLOAT_EQ(adventure->targetRotationX, yaw + 30.0f);
}

// Pairs each settings action with a motor of its kind and checks that the values arrive. The fixed
// action is also aimed at a follow motor, which must be left alone.
TEST_F(CameraMotorActionsTest, MotorSettingsReachOnlyTheirOwnKindOfMotor)
{
    auto* fixed = MakeMotor<CameraMotorTypeFixed>("Fixed", {0, 0, 0});
    auto* follow = MakeMotor<CameraMotorTypeFollow>("Follow", {0, 0, 0});
    auto* railway = MakeMotor<CameraMotorTypeRailway>("Railway", {0, 0, 0});
    auto* target = MakeMotor<CameraMotorTypeTarget>("Target", {0, 0, 0});
    auto* eyes = MakeMotor<CameraMotorTypeFirstPerson>("Eyes", {0, 0, 0});
    using TD = Core::TargetDirection::Target;
    using TG = Core::TargetGameObject::Target;
    using TP = Core::TargetPosition::Target;

    auto* onFixed = Run<ActionFixedCamera>();
    onFixed->cameraMotor = Engine::Ref<CameraMotor>(MotorOf(fixed));
    onFixed->lookAt.target = TD::Player;
    list->Execute();
    EXPECT_EQ(fixed->lookAt.target, TD::Player);
    onFixed->cameraMotor = Engine::Ref<CameraMotor>(MotorOf(follow));
    // Camera differs from the Player that the follow motor already holds, so a write to the wrong
    // kind of motor would show.
    onFixed->lookAt.target = TD::Camera;
    list->Execute();
    EXPECT_EQ(follow->lookAt.target, TD::Player); // a follow motor is not a fixed one

    auto* onFollow = Run<ActionFollowCamera>();
    onFollow->cameraMotor = Engine::Ref<CameraMotor>(MotorOf(follow));
    list->Execute();
    // The action's anchor was not set here, so Invoker comes from untouched fields.
    EXPECT_EQ(follow->anchor.target, TG::Invoker);

    auto* onRailway = Run<ActionRailwayCamera>();
    onRailway->cameraMotor = Engine::Ref<CameraMotor>(MotorOf(railway));
    list->Execute();
    EXPECT_EQ(railway->target.target, TP::Invoker);

    auto* onTarget = Run<ActionTargetCamera>();
    onTarget->cameraMotor = Engine::Ref<CameraMotor>(MotorOf(target));
    onTarget->anchorDistance = 7.0f;
    onTarget->horizontalOffset = -1.0f;
    list->Execute();
    EXPECT_FLOAT_EQ(target->anchorDistance, 7.0f);
    EXPECT_FLOAT_EQ(target->horizontalOffset, -1.0f);
    EXPECT_EQ(target->target.target, TP::Invoker);

    auto* onEyes = Run<ActionFPSCamera>();
    onEyes->cameraMotor = Engine::Ref<CameraMotor>(MotorOf(eyes));
    onEyes->positionOffset = {0, 1.6f, 0.1f};
    list->Execute();
    ExpectNear(eyes->positionOffset, {0, 1.6f, 0.1f});
    // Neither this nor the manipulator below was set on the action, so these are the values that
    // an otherwise untouched action leaves in the motor.
    EXPECT_FLOAT_EQ(eyes->headbobPeriod, 0.5f);
    EXPECT_EQ(eyes->modelManipulator, CameraMotorTypeFirstPerson::ModelManipulator::StiffSpineAnimation);

    // Without a controller on the main camera every one of them does nothing.
    Engine::Object::DestroyImmediate(controller);
    onTarget->anchorDistance = 1.0f;
    // The motor is named directly and still exists, yet the missing controller is enough to stop
    // the action. A distance of 1 against the 7 written earlier would show if it had gone through.
    auto* again = Run<ActionTargetCamera>();
    again->cameraMotor = Engine::Ref<CameraMotor>(MotorOf(target));
    again->anchorDistance = 1.0f;
    list->Execute();
    EXPECT_FLOAT_EQ(target->anchorDistance, 7.0f);
}

TEST_F(CameraMotorActionsTest, CullingMaskSetsTheMainCamerasLayers)
{
    auto* mask = Run<ActionCameraCullingMask>();
    // Binary 101, so bits 0 and 2 are set and the rest are clear.
    mask->cullingMask = 0x5u;
    list->Execute();
    EXPECT_EQ(camera->cullingMask, 0x5u);
}

// A motor held by a global variable becomes the camera's.
class CameraChangeVariableTest : public Variables::Testing::VariablesFixture
{
};

// Plays one action three times while the variable holds nothing, then an object without a motor,
// then one with a motor. The first two runs must leave the controller on the motor it had.
TEST_F(CameraChangeVariableTest, TheMotorOnTheVariablesObjectIsTakenAndAnythingElseIgnored)
{
    // This fixture does not derive from CameraFixture, so the camera types are registered here,
    // before their components are added.
    RegisterCameraTypes();
    Engine::GameObject* cameraObject = Create("Main Camera");
    cameraObject->SetTag(Engine::Camera::MAIN_CAMERA_TAG);
    cameraObject->AddComponent<Engine::Camera>();
    cameraObject->AddComponent<Core::Hooks::HookCamera>();
    Engine::GameObject* first = Create("First");
    first->AddComponent<CameraMotorTypeFixed>();
    first->AddComponent<CameraMotor>();
    Engine::GameObject* second = Create("Second");
    // Set apart from the first motor so that the camera's position tells which of them it follows.
    second->GetTransform().SetPosition({4, 0, 0});
    second->AddComponent<CameraMotorTypeFixed>();
    second->AddComponent<CameraMotor>();
    auto* controller = cameraObject->AddComponent<CameraController>();
    controller->currentCameraMotor = Engine::Ref<CameraMotor>(first->GetComponent<CameraMotor>());
    // Defined with an empty reference, which gives the first run a variable that exists but holds
    // no object.
    DefineGlobals(
        {Variables::Variable("view", Variables::DataType::GameObject, Engine::Ref<Engine::GameObject>())});
    Step();

    Engine::GameObject* holder = Create("List");
    auto* change = holder->AddComponent<ActionCameraChangeVariable>();
    // Has to match the name defined above, as the action finds the variable by it.
    change->variable.global.name = "view";
    auto* list = holder->AddComponent<Core::Actions>();
    list->actionsList->actions.push_back(Engine::Ref<Core::IAction>(change));

    list->Execute(); // the variable holds nothing yet
    EXPECT_EQ(controller->currentCameraMotor.Get(), first->GetComponent<CameraMotor>());
    Variables::VariablesManager::SetGlobal("view", Engine::Ref<Engine::GameObject>(holder));
    list->Execute(); // an object without a motor
    EXPECT_EQ(controller->currentCameraMotor.Get(), first->GetComponent<CameraMotor>());
    Variables::VariablesManager::SetGlobal("view", Engine::Ref<Engine::GameObject>(second));
    list->Execute();
    EXPECT_EQ(controller->currentCameraMotor.Get(), second->GetComponent<CameraMotor>());
    // No frame runs between Execute and this read, so the change of motor has to move the camera
    // within the call.
    const Vector3 at = cameraObject->GetTransform().GetPosition();
    EXPECT_NEAR(at.x, 4.0f, 1e-4f);
}

} // namespace
} // namespace Loomwork::Camera::Testing
