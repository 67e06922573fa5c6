/*
 * Turns the player's input into requests to the character's motor, once per frame. OnFrame runs
 * the scheme chosen by `inputType` and then the base character's frame. The directional, tank and
 * side-scroll schemes read stick or keys through ReadRawInput, smooth them in ComputeMovement and
 * send a direction; the two pointer schemes ask the UI first and then send a destination.
 * `direction` and `directionVelocity` carry the smoothing from frame to frame and are cleared
 * while the player is not controllable.
 */
#include "loomwork/characters/PlayerCharacter.h"

#include <cmath>

#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Camera.h"
#include "engine/render/Ray.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "engine/world/World.h"
#include "loomwork/characters/TargetRotation.h"
#include "loomwork/characters/TouchStickManager.h"
#include "loomwork/core/hooks/HookCamera.h"
#include "loomwork/core/hooks/HookPlayer.h"
#include "loomwork/core/services/EventSystemManager.h"
#include "loomwork/core/triggers/Trigger.h"

namespace Loomwork::Characters
{

Engine::Camera* PlayerCharacter::GetMainCamera()
{
    // The hook is asked on every call and its camera is not cached, so a hook that turns up later
    // wins over a camera remembered below.
    if (Core::Hooks::HookCamera* hook = Core::Hooks::HookCamera::Instance())
    {
        if (Engine::Camera* hooked = hook->Get<Engine::Camera>())
            return hooked;
    }
    if (Engine::Camera* cached = cacheCamera.Get())
        return cached;
    Engine::Camera* found = Engine::Camera::Main();
    // The search through the world is the last resort; its result is cached so that later calls
    // can skip it.
    if (found == nullptr)
        found = GetWorld().FindObjectOfType<Engine::Camera>();
    if (found == nullptr)
    {
        Engine::Log::Error(ERR_NOCAM, this);
        return nullptr;
    }
    cacheCamera = found;
    return found;
}

void PlayerCharacter::ForceDirection(const Engine::Vector3& forceDirection)
{
    direction = forceDirection;
    // A leftover velocity would carry the old motion into the next SmoothDamp step.
    directionVelocity = Engine::Vector3::Zero();
}

void PlayerCharacter::ComputeMovement(const Engine::Vector3& target)
{
    if (!useAcceleration)
    {
        direction = target;
        return;
    }
    // The rate follows the wanted input, not the current motion, so letting go switches to
    // `deceleration` at once, even at full speed.
    const bool released = target.SqrMagnitude() < 1e-5F;
    const float rate = released ? deceleration : acceleration;
    direction = Engine::Vector3::SmoothDamp(direction, target, directionVelocity, 1.0F / rate,
                                            Engine::Mathf::Infinity, Engine::Time::DeltaTime());
    // SmoothDamp only creeps towards zero, so the tail is cut to get an exact stop. The threshold
    // is a squared length: an input of 0.2 gives 0.04 and counts as released, one of 0.3 gives
    // 0.09 and does not.
    if (target.SqrMagnitude() < STOP_THRESHOLD && direction.SqrMagnitude() < STOP_THRESHOLD)
        direction = Engine::Vector3::Zero();
}

void PlayerCharacter::UpdateUIConstraints()
{
    const Core::EventSystemManager* ui = uiService.Get();
    if (ui == nullptr)
    {
        // The UI has not looked at this frame's pointer yet (its service starts now), so the
        // pointer may well be on a button: hold the pointer input back for this frame.
        uiService = Engine::Ref<Core::EventSystemManager>(Core::EventSystemManager::Instance());
        uiConstrained = true;
        return;
    }
    uiConstrained = false;
    uiConstrained = ui->IsPointerOverUI(-1);
    const Engine::InputState* input = Engine::Input::State();
    if (input == nullptr)
        return;
    // A touch is tested only in the frame it begins, so a finger that went down off the UI and
    // slides onto it later is not held back by this loop.
    for (const Engine::Touch& touch : input->Touches())
    {
        if (touch.phase == Engine::TouchPhase::Began && ui->IsPointerOverUI(touch.fingerId))
            uiConstrained = true;
    }
}

bool PlayerCharacter::UsesTouchStick() const
{
    return Core::Trigger::RunningPlatform() == Core::Trigger::Platforms::Mobile ||
           static_cast<bool>(TouchStickManager::FORCE_USAGE) || forceDisplayTouchstick;
}

PlayerCharacter::RawInput PlayerCharacter::ReadRawInput()
{
    RawInput raw;
    // The empty result has `fromStick` false, which sends the callers to the keys.
    if (!UsesTouchStick())
        return raw;
    // Reading the stick also shows or hides it with the player's controllability.
    if (TouchStickManager* sticks = TouchStickManager::Instance())
        raw.stick = sticks->GetDirection(*this);
    // A phone has no keys; anything else that runs as one still steers with them while the stick
    // is left alone.
    raw.fromStick = raw.stick.SqrMagnitude() > 0.0F;
    return raw;
}

void PlayerCharacter::UpdateInputDirectional()
{
    // The stick has to be read before the controllability test: reading it also hides it when
    // control is lost, and returning first would leave it on screen. The tank and side-scroll
    // schemes keep the same order.
    const RawInput raw = ReadRawInput();
    if (!IsControllable())
        return;
    const Engine::Vector3 target = raw.fromStick ? Engine::Vector3(raw.stick.x, 0.0F, raw.stick.y)
                                                 : Engine::Vector3(Engine::Input::GetAxisRaw(AXIS_H), 0.0F,
                                                                   Engine::Input::GetAxisRaw(AXIS_V));
    ComputeMovement(target);
    const Engine::Camera* camera = GetMainCamera();
    if (camera == nullptr)
        return;
    // Only the camera's heading counts: looking down on the hero must not slow it.
    const float yaw = camera->GetTransform().GetEulerAngles().y;
    // Only the request is turned; `direction` stays camera-local, so a turning camera redirects
    // the walk without smoothing lag. With the camera at a yaw of 180, an input of (0, 0, 1) is
    // sent as (0, 0, -1).
    characterLocomotion.SetDirectionalDirection(Engine::Quaternion::Euler(0.0F, yaw, 0.0F) * direction);
}

void PlayerCharacter::UpdateInputTank()
{
    const RawInput raw = ReadRawInput();
    if (!IsControllable())
        return;
    const float forward = raw.fromStick ? raw.stick.y : Engine::Input::GetAxisRaw(AXIS_V);
    const float turn = raw.fromStick ? raw.stick.x : Engine::Input::GetAxis(AXIS_H);
    // Here the smoothed vector is in world space, so while the character turns it trails the new
    // facing a little. The turn input goes to the motor without passing through ComputeMovement.
    ComputeMovement(GetGameObject().GetTransform().Forward() * forward);
    characterLocomotion.SetTankDirection(direction, turn);
}

void PlayerCharacter::UpdateInputSideScroll(const Engine::Vector3& axis)
{
    const RawInput raw = ReadRawInput();
    if (!IsControllable())
        return;
    const float value = raw.fromStick ? raw.stick.x : Engine::Input::GetAxis(AXIS_H);
    if (GetMainCamera() == nullptr)
        return;
    ComputeMovement(axis * value);
    const float sign = invertAxis ? -1.0F : 1.0F;
    // Scaling by the axis drops any sideways part, and the request then gets back the full length
    // of `direction`. On the X axis, (-0.5, 0, 0) with `invertAxis` set becomes (0.5, 0, 0); a
    // forced (0.6, 0, 0.8) without it becomes (1, 0, 0).
    const Engine::Vector3 along =
        Engine::Vector3::Scale(Engine::Vector3::Scale(direction, axis), {sign, sign, sign});
    characterLocomotion.SetDirectionalDirection(along.Normalized() * direction.Magnitude());
}

void PlayerCharacter::UpdateInputPointClick()
{
    if (!IsControllable())
        return;
    UpdateUIConstraints();
    const int button = static_cast<int>(mouseButtonMove);
    // MOUSE_BUTTON::None is -1, so it turns the scheme off before the input is asked for a button.
    // Only the frame of the press counts: one click makes one go-to.
    if (button < 0 || !Engine::Input::GetMouseButtonDown(button) || uiConstrained)
        return;
    const Engine::Camera* camera = GetMainCamera();
    if (camera == nullptr)
        return;
    characterLocomotion.SetTarget(camera->ScreenPointToRay(Engine::Input::MousePosition()), mouseLayerMask,
                                  TargetRotation(), 0.0F, nullptr);
}

void PlayerCharacter::UpdateInputFollowPointer()
{
    if (!IsControllable())
        return;
    UpdateUIConstraints();
    const int button = static_cast<int>(mouseButtonMove);
    // Unlike point and click, this holds for as long as the button is down, so a fresh short go-to
    // replaces the last one each frame.
    if (button < 0 || !Engine::Input::GetMouseButton(button) || uiConstrained)
        return;
    if (Core::Hooks::HookPlayer::Instance() == nullptr)
        return;
    const Engine::Camera* camera = GetMainCamera();
    if (camera == nullptr)
        return;
    // Where the pointer's ray meets the level the player stands on; a ray parallel to it or
    // pointing away from it meets nothing.
    const Engine::Ray ray = camera->ScreenPointToRay(Engine::Input::MousePosition());
    const Engine::Vector3 feet = GetGameObject().GetTransform().GetPosition();
    if (std::fabs(ray.direction.y) < 1e-6F)
        return;
    // The distance along the ray to the height of the feet: from a height of 10 down to 0 with a
    // direction y of -0.5 it is 20. With a direction y of 0.5 it is -20, behind the camera, and is
    // refused.
    const float along = (feet.y - ray.origin.y) / ray.direction.y;
    if (along < 0.0F)
        return;
    const Engine::Vector3 point = ray.origin + ray.direction * along;
    if (Engine::Vector3::Distance(point, feet) < FOLLOW_POINTER_DEADZONE)
        return;
    // A pointer 5 units away gives a target 1 unit ahead, one 0.4 away gives the pointer's own
    // point. On release the last target still stands, so the character walks on by no more than
    // that step.
    characterLocomotion.SetTarget(Engine::Vector3::MoveTowards(feet, point, FOLLOW_POINTER_STEP),
                                  TargetRotation(), 0.0F, nullptr);
}

void PlayerCharacter::UpdatePlayerCharacter()
{
    switch (inputType)
    {
    case INPUT_TYPE::PointAndClick:
        UpdateInputPointClick();
        break;
    case INPUT_TYPE::Directional:
        UpdateInputDirectional();
        break;
    case INPUT_TYPE::FollowPointer:
        UpdateInputFollowPointer();
        break;
    case INPUT_TYPE::SideScrollX:
        UpdateInputSideScroll({1.0F, 0.0F, 0.0F});
        break;
    case INPUT_TYPE::SideScrollZ:
        UpdateInputSideScroll({0.0F, 0.0F, 1.0F});
        break;
    case INPUT_TYPE::TankControl:
        UpdateInputTank();
        break;
    }
    // Without control the smoothing is reset every frame, so the player starts from rest when
    // control returns. The jump key is read only while controllable, whatever the scheme.
    if (!IsControllable())
    {
        direction = Engine::Vector3::Zero();
        directionVelocity = Engine::Vector3::Zero();
    }
    else if (Engine::Input::GetKeyDown(jumpKey))
    {
        Jump();
    }
}

void PlayerCharacter::OnCreated()
{
    Character::OnCreated();
    // A pointer scheme asks the UI what is under the pointer from its first frame on.
    if (inputType == INPUT_TYPE::PointAndClick || inputType == INPUT_TYPE::FollowPointer)
        uiService = Engine::Ref<Core::EventSystemManager>(Core::EventSystemManager::Instance());
    Engine::GameObject& object = GetGameObject();
    // UpdateInputFollowPointer does nothing while there is no HookPlayer instance, so the player
    // brings its own unless the object already has one.
    if (object.GetComponent<Core::Hooks::HookPlayer>() == nullptr)
        object.AddComponent<Core::Hooks::HookPlayer>();
    OnLoadSceneData pending = ON_LOAD_SCENE_DATA;
    if (pending.active)
    {
        characterLocomotion.Teleport(pending.position, pending.rotation);
        pending.Consume();
        // `pending` is a copy, so consuming it changes nothing in the stored value until it is
        // written back; otherwise the same placement would still be waiting for the next player
        // created in this world.
        ON_LOAD_SCENE_DATA = pending;
    }
}

void PlayerCharacter::OnFrame()
{
    // Input goes first so that the base class's frame works with this frame's request and not the
    // previous one.
    UpdatePlayerCharacter();
    Character::OnFrame();
}

void PlayerCharacter::Reflect(Engine::TypeBuilder<PlayerCharacter>& type)
{
    // The choice names stand in the order of the INPUT_TYPE values, 0 to 5, and have to stay in
    // step with them when a scheme is added or moved.
    type.Name("Loomwork.Characters.PlayerCharacter")
        .Base<Character>()
        .Field("inputType", &PlayerCharacter::inputType)
        .Choices(
            {"pointAndClick", "directional", "followPointer", "sideScrollX", "sideScrollZ", "tankControl"})
        .Field("mouseButtonMove", &PlayerCharacter::mouseButtonMove)
        .Field("mouseLayerMask", &PlayerCharacter::mouseLayerMask)
        .Field("invertAxis", &PlayerCharacter::invertAxis)
        .Field("jumpKey", &PlayerCharacter::jumpKey)
        .Field("useAcceleration", &PlayerCharacter::useAcceleration)
        .Field("acceleration", &PlayerCharacter::acceleration)
        .Field("deceleration", &PlayerCharacter::deceleration)
        .Field("forceDisplayTouchstick", &PlayerCharacter::forceDisplayTouchstick);
}

} // namespace Loomwork::Characters
