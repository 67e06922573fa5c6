/*
 * Holds an orbit as yaw, pitch, roll and a distance, and turns them into a motor transform at the
 * target plus a pivot set out along the motor's forward axis. EnableMotor seeds the angles and
 * distances and snaps the motor into place; each UpdateMotor then adds input or recovers, limits
 * the angles, eases the transform and finishes with the zoom. OnPhysicsStep runs apart from that
 * and hands over a single value, wallConstrainZoom, which the next UpdateZoom applies. GetPosition
 * and GetDirection only read the transforms left by those steps.
 */
#include "loomwork/camera/CameraMotorTypeAdventure.h"

#include <cmath>
#include <span>

#include "engine/input/Input.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "engine/world/World.h"
#include "loomwork/camera/CameraController.h"
#include "loomwork/camera/LookInput.h"
#include "loomwork/core/hooks/HookCamera.h"

namespace Loomwork::Camera
{
namespace
{

float Now()
{
    return static_cast<float>(Engine::Time::GameTime());
}

// The angle in (-180, 180], so a pitch read back as 350 is 10 degrees up and not 60 down.
float Signed(float degrees)
{
    return Engine::Mathf::DeltaAngle(0.0f, degrees);
}

float PitchOf(const Engine::Transform& transform)
{
    return Signed(transform.GetEulerAngles().x);
}

// Left unsigned, unlike the pitch: yaw is never clamped, and SmoothDampAngle and Euler treat 350
// and -10 alike.
float YawOf(const Engine::Transform& transform)
{
    return transform.GetEulerAngles().y;
}

} // namespace

// X holds yaw and Y holds pitch, so the arguments cross over here. The pitch limit is applied in
// the next UpdateMotor, not here.
void CameraMotorTypeAdventure::AddRotation(float pitch, float yaw, float roll)
{
    targetRotationX += yaw;
    targetRotationY += pitch;
    targetRotationZ += roll;
}

// Reads currentZoom, the distance after the wall limit, so near a wall this can be lower than the
// percentage last set.
float CameraMotorTypeAdventure::GetZoomPercentage() const
{
    return Engine::Mathf::InverseLerp(zoomLimits.x, zoomLimits.y, currentZoom);
}

// Changes only the wished distance; UpdateZoom limits it and eases the pivot there. With limits 1
// and 10, a percentage of 0.5 asks for 5.5 metres.
void CameraMotorTypeAdventure::SetZoomPercentage(float percentage)
{
    desiredZoom = Engine::Mathf::Lerp(zoomLimits.x, zoomLimits.y, percentage);
}

void CameraMotorTypeAdventure::OnCreated()
{
    // An assigned pivot is kept; otherwise one is created under this motor, so that its local
    // position is measured along the motor's axes.
    if (pivot.Get() == nullptr)
    {
        const std::string name = GetGameObject().GetName() + " Pivot";
        Engine::GameObject* object = GetWorld().CreateGameObject(name, &GetTransform());
        pivot = Engine::Ref<Engine::Transform>(&object->GetTransform());
    }
    // targetZoom is the eased distance the pivot really stands at, so it must match the position
    // set below or the first UpdateZoom would start from the wrong place.
    targetZoom = initialZoom;
    // With no local rotation the pivot's forward is the motor's forward, the direction
    // OnPhysicsStep sweeps along.
    pivot->SetLocalRotation(Engine::Quaternion::Identity());
    pivot->SetLocalPosition(Engine::Vector3::Forward() * initialZoom + pivotOffset);
}

// Without a target the old angles and position stay, while the zoom and the flags are still reset.
void CameraMotorTypeAdventure::EnableMotor()
{
    if (const Engine::Transform* targetTransform = target.GetTransform(&GetGameObject()))
    {
        const Engine::Transform* facing = targetTransform;
        if (initialDirection == InitDirection::MotorDirection)
            facing = &GetTransform();
        else if (initialDirection == InitDirection::CameraDirection)
        {
            Core::Hooks::HookCamera* hook = Core::Hooks::HookCamera::Instance();
            // With no camera hook the target's own facing stands in.
            facing = hook != nullptr ? &hook->GetTransform() : targetTransform;
        }
        // The pivot lies along the motor's forward, so half a turn puts it behind: a facing yaw of
        // 30 gives a motor yaw of 210, and the camera, looking the opposite way, faces 30 again.
        targetRotationX = 180.0f + YawOf(*facing);
        targetRotationY = PitchOf(*facing);
        // Set directly rather than eased, so the motor does not travel from where it was last
        // left.
        GetTransform().SetPositionAndRotation(
            targetTransform->TransformPoint(targetOffset),
            Engine::Quaternion::Euler(targetRotationY, targetRotationX, 0.0f));
    }
    motorEnabled = true;
    // Drops any limit left by an earlier wall until the next physics step measures again.
    // targetZoom is not reset, so the pivot eases from its last distance to initialZoom.
    wallConstrainZoom = zoomLimits.y;
    desiredZoom = initialZoom;
    currentZoom = initialZoom;
    cursorLock = Engine::Cursor::GetLockState();
}

void CameraMotorTypeAdventure::DisableMotor()
{
    motorEnabled = false;
}

// Restarts the wait before Recover and clears its speeds, so the next swing back starts from rest
// instead of with the speed of the interrupted one.
void CameraMotorTypeAdventure::NoteOrbitInput()
{
    orbitInputTime = Now();
    recoverSpeedX = 0.0f;
    recoverSpeedY = 0.0f;
}

Engine::Vector2 CameraMotorTypeAdventure::ReadTouchOrbit()
{
    Engine::Vector2 drag;
    if (!LookInput::TouchDrag(MOBILE_RECT, drag))
        return Engine::Vector2::Zero();
    // The time scale makes the turn vanish while the game is paused. At scale 1 and sensitivity
    // 10, a drag of 0.05 turns 5 degrees.
    const float scale = Engine::Time::TimeScale() * 10.0f;
    // Noted for every drag reported, without testing its size; the mouse path needs a turn that is
    // not zero.
    NoteOrbitInput();
    return {scale * sensitivity.x * drag.x, scale * sensitivity.y * drag.y};
}

Engine::Vector2 CameraMotorTypeAdventure::ReadMouseOrbit()
{
    const int button = LookInput::MouseButtonFor(static_cast<std::int32_t>(orbitInput));
    // A negative button number means the mouse turns the camera with no button held.
    if (button >= 0 && !Engine::Input::GetMouseButton(button))
        return Engine::Vector2::Zero();
    const float mouseX = Engine::Input::GetAxisRaw(INPUT_MOUSE_X);
    const float mouseY = Engine::Input::GetAxisRaw(INPUT_MOUSE_Y);
    // Returning here also skips NoteOrbitInput, so a change of the pointer lock does not delay the
    // swing back.
    if (LookInput::LockStateChanged(cursorLock, mouseX, mouseY))
        return Engine::Vector2::Zero();
    const float scale = Engine::Time::TimeScale();
    const Engine::Vector2 rotation(scale * mouseX * sensitivity.x, scale * mouseY * sensitivity.y);
    if (rotation.x != 0.0f || rotation.y != 0.0f)
        NoteOrbitInput();
    return rotation;
}

// While a finger is down the mouse is not read, even if the touch gives no drag.
Engine::Vector2 CameraMotorTypeAdventure::ReadOrbitInput()
{
    // Touch screens orbit with a finger on the right half; the mouse otherwise.
    if (Engine::Input::TouchCount() > 0)
        return ReadTouchOrbit();
    return ReadMouseOrbit();
}

void CameraMotorTypeAdventure::Recover(const Engine::Transform& targetTransform)
{
    const float dt = Engine::Time::DeltaTime();
    // SmoothDampAngle takes the shorter way round, so going from 350 to 10 turns 20 degrees
    // forward. autoRepositionSpeed is passed as the smoothing time, so a larger value swings back
    // more slowly. The recover speeds carry over between frames and must not be shared with other
    // smoothing.
    targetRotationX =
        Engine::Mathf::SmoothDampAngle(targetRotationX, YawOf(targetTransform) + 180.0f, recoverSpeedX,
                                       autoRepositionSpeed, Engine::Mathf::Infinity, dt);
    targetRotationY = Engine::Mathf::SmoothDampAngle(targetRotationY, PitchOf(targetTransform), recoverSpeedY,
                                                     autoRepositionSpeed, Engine::Mathf::Infinity, dt);
}

void CameraMotorTypeAdventure::UpdateMotor()
{
    const Engine::Transform* targetTransform = target.GetTransform(&GetGameObject());
    const Engine::Vector2 rotation = allowOrbitInput ? ReadOrbitInput() : Engine::Vector2::Zero();
    targetRotationX += rotation.x;
    targetRotationY += rotation.y;
    // Input at 10 seconds with a timeout of 1.5 holds this off until after 11.5. With orbit input
    // disallowed the time is no longer renewed, so recovery soon runs every frame.
    if (autoRepositionBehind && targetTransform != nullptr && orbitInputTime + autoRepositionTimeout < Now())
        Recover(*targetTransform);

    // The pitch is kept level-centred (EnableMotor and Recover give it so) and only clamped:
    // wrapping it first would flip a large upward turn into a downward one.
    const float halfPitch = maxPitch * 0.5f;
    // Keeps the yaw from growing without end; 370 becomes 10, the same heading. A maxPitch of 120
    // limits the pitch to between -60 and 60.
    targetRotationX = std::fmod(targetRotationX, 360.0f);
    targetRotationY = Engine::Mathf::Clamp(targetRotationY, -halfPitch, halfPitch);

    const float dt = Engine::Time::DeltaTime();
    Engine::Transform& transform = GetTransform();
    if (targetTransform != nullptr)
    {
        // Used when there is no camera hook or it carries no controller; otherwise the
        // controller's position duration sets how closely the motor follows.
        float smoothTime = 0.1f;
        if (Core::Hooks::HookCamera* hook = Core::Hooks::HookCamera::Instance())
        {
            if (const CameraController* controller = hook->Get<CameraController>())
                smoothTime = controller->cameraSmoothTime.positionDuration;
        }
        transform.SetPosition(Engine::Vector3::SmoothDamp(
            transform.GetPosition(), targetTransform->TransformPoint(targetOffset), _velocityPosition,
            smoothTime, Engine::Mathf::Infinity, dt));
    }
    const Engine::Quaternion wanted =
        Engine::Quaternion::Euler(targetRotationY, targetRotationX, targetRotationZ);
    // Covers a share of the remaining turn: at orbitSpeed 25, a frame of 0.02 seconds closes half
    // of it, and one of 0.04 all of it.
    transform.SetRotation(Engine::Quaternion::Lerp(transform.GetRotation(), wanted, dt * orbitSpeed));
    UpdateZoom();
}

// Three distances work in a chain: desiredZoom is what the player asked for, currentZoom is that
// wish after the wall limit, and targetZoom eases towards currentZoom and places the pivot.
void CameraMotorTypeAdventure::UpdateZoom()
{
    if (allowZoom)
    {
        desiredZoom =
            Engine::Mathf::Clamp(desiredZoom - Engine::Input::GetAxisRaw(INPUT_MOUSE_W) * zoomSensitivity,
                                 zoomLimits.x, zoomLimits.y);
    }
    // The wall limit comes last so it wins over the wish, and desiredZoom stays untouched: a wish
    // of 6 with a wall at 2.5 gives 2.5, then returns to 6 once the wall is gone.
    currentZoom = std::fmin(std::fmax(zoomLimits.x, desiredZoom), wallConstrainZoom);
    targetZoom = Engine::Mathf::Lerp(targetZoom, currentZoom, Engine::Time::DeltaTime() * zoomSpeed);
    if (Engine::Transform* pivotTransform = pivot.Get())
        pivotTransform->SetLocalPosition(Engine::Vector3::Forward() * targetZoom + pivotOffset);
}

void CameraMotorTypeAdventure::OnPhysicsStep()
{
    // Reset before the checks, so a disabled motor, a missing pivot or a sweep without hits leaves
    // no wall limit behind.
    wallConstrainZoom = zoomLimits.y;
    const Engine::Transform* pivotTransform = pivot.Get();
    if (!motorEnabled || !avoidWallClip || pivotTransform == nullptr ||
        Core::Hooks::HookCamera::Instance() == nullptr)
        return;
    const Engine::Vector3 direction = pivotTransform->Forward();
    // The sweep starts one radius out from the motor, which is why the radius is added back to
    // each hit distance below.
    const Engine::Vector3 origin = GetTransform().GetPosition() + direction * wallClipRadius;
    const int count =
        Engine::Physics::SphereCastAll(origin, wallClipRadius, direction, std::span(hitsBuffer), zoomLimits.y,
                                       wallClipLayerMask, Engine::QueryTriggerInteraction::Ignore);
    const Engine::Transform* targetTransform = target.GetTransform(&GetGameObject());
    float nearest = Engine::Mathf::Infinity;
    // Keeps the nearest hit itself, so the order of the results does not matter.
    for (int i = 0; i < count; ++i)
    {
        const Engine::RaycastHit& hit = hitsBuffer[static_cast<std::size_t>(i)];
        if (hit.collider != nullptr && targetTransform != nullptr)
        {
            const Engine::Transform& hitTransform = hit.collider->GetTransform();
            // The target's own colliders, and those of its children, would otherwise pull the
            // camera in as if they were walls.
            if (&hitTransform == targetTransform || hitTransform.IsChildOf(*targetTransform))
                continue;
        }
        // This is how far from the motor the sphere's centre stops. A hit at 2.0 with radius 0.4
        // gives 2.4; a hit at 0 gives 0.4, which the clamp raises to the near limit.
        const float distance = hit.distance + wallClipRadius;
        if (distance < nearest)
        {
            nearest = distance;
            wallConstrainZoom = Engine::Mathf::Clamp(distance, zoomLimits.x, zoomLimits.y);
        }
    }
}

// The smoothing flag makes no difference, because the pivot's position already comes from eased
// values.
Engine::Vector3 CameraMotorTypeAdventure::GetPosition(CameraController& camera, bool withoutSmoothing)
{
    const Engine::Transform* pivotTransform = pivot.Get();
    return pivotTransform != nullptr ? pivotTransform->GetPosition()
                                     : ICameraMotorType::GetPosition(camera, withoutSmoothing);
}

Engine::Vector3 CameraMotorTypeAdventure::GetDirection(CameraController& camera, bool withoutSmoothing)
{
    (void)camera;
    (void)withoutSmoothing;
    // Opposite to the way the pivot was pushed out. A pivotOffset therefore shifts the camera
    // without turning it.
    return -GetTransform().Forward();
}

// Registers the settings only; the angles, speeds and working zoom distances are left out, being
// run-time state. A range call such as ClampedTo belongs to the Field just before it, so keep the
// pairs together when adding fields.
void CameraMotorTypeAdventure::Reflect(Engine::TypeBuilder<CameraMotorTypeAdventure>& type)
{
    type.Name("Loomwork.Camera.CameraMotorTypeAdventure")
        .Base<ICameraMotorType>()
        .Field("pivot", &CameraMotorTypeAdventure::pivot)
        .Field("target", &CameraMotorTypeAdventure::target)
        .Field("targetOffset", &CameraMotorTypeAdventure::targetOffset)
        .Field("pivotOffset", &CameraMotorTypeAdventure::pivotOffset)
        .Field("initialDirection", &CameraMotorTypeAdventure::initialDirection)
        .Field("allowOrbitInput", &CameraMotorTypeAdventure::allowOrbitInput)
        .Field("orbitInput", &CameraMotorTypeAdventure::orbitInput)
        .Field("orbitSpeed", &CameraMotorTypeAdventure::orbitSpeed)
        .Field("maxPitch", &CameraMotorTypeAdventure::maxPitch)
        .ClampedTo(0, 180)
        .Field("sensitivity", &CameraMotorTypeAdventure::sensitivity)
        .Field("allowZoom", &CameraMotorTypeAdventure::allowZoom)
        .Field("zoomSpeed", &CameraMotorTypeAdventure::zoomSpeed)
        .Field("initialZoom", &CameraMotorTypeAdventure::initialZoom)
        .Field("zoomSensitivity", &CameraMotorTypeAdventure::zoomSensitivity)
        .Field("zoomLimits", &CameraMotorTypeAdventure::zoomLimits)
        .Field("avoidWallClip", &CameraMotorTypeAdventure::avoidWallClip)
        .Field("wallClipRadius", &CameraMotorTypeAdventure::wallClipRadius)
        .AtLeast(0)
        .Field("wallClipLayerMask", &CameraMotorTypeAdventure::wallClipLayerMask)
        .Field("autoRepositionBehind", &CameraMotorTypeAdventure::autoRepositionBehind)
        .Field("autoRepositionTimeout", &CameraMotorTypeAdventure::autoRepositionTimeout)
        .Field("autoRepositionSpeed", &CameraMotorTypeAdventure::autoRepositionSpeed);
}

} // namespace Loomwork::Camera
