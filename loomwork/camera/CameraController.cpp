/*
 * Moves the camera to the pose its current motor asks for, then adds shakes on top. A motor change
 * stores the start time, duration and starting pose; the after-frame update blends from that pose
 * until the duration has passed, then smooths or follows directly as the motor type asks. Shakes
 * come last because they offset the pose the motor step has just written.
 */
#include "loomwork/camera/CameraController.h"

#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Camera.h"
#include "engine/time/Time.h"

namespace Loomwork::Camera
{
namespace
{

float Now()
{
    return static_cast<float>(Engine::Time::GameTime());
}

void LookAlong(Engine::Transform& transform, const Engine::Vector3& direction)
{
    // A zero direction (nothing to look at) keeps the current facing.
    if (direction.SqrMagnitude() > 0.0f)
        transform.SetRotation(Engine::Quaternion::LookRotation(direction, Engine::Vector3::Up()));
}

} // namespace

void CameraController::OnFirstFrame()
{
    if (CameraMotor* motor = currentCameraMotor.Get())
    {
        if (ICameraMotorType* type = motor->GetMotorType())
        {
            type->EnableMotor();
            PlaceAtOnce(*type);
        }
    }
    // A zero duration makes BlendFraction report no blend, so the camera follows its first motor
    // without a transition.
    transitionTime = NO_TRANSITION_TIME;
    transitionDuration = 0.0f;
    transitionInitPosition = GetTransform().GetPosition();
    transitionInitDirection = GetTransform().Forward();
}

// Position goes first: GetDirection receives this controller, so a motor type that aims from the
// camera's place sees the new one.
void CameraController::PlaceAtOnce(ICameraMotorType& type)
{
    GetTransform().SetPosition(type.GetPosition(*this, true));
    LookAlong(GetTransform(), type.GetDirection(*this, true));
}

// Asking for the current motor again changes nothing, so a running blend isn't restarted. A motor
// without a type still becomes current, and the camera then stays where it is.
void CameraController::ChangeCameraMotor(CameraMotor* cameraMotor, float duration)
{
    if (cameraMotor == nullptr || currentCameraMotor.Get() == cameraMotor)
        return;
    if (CameraMotor* previous = currentCameraMotor.Get())
    {
        if (ICameraMotorType* type = previous->GetMotorType())
            type->DisableMotor();
    }
    currentCameraMotor = Engine::Ref<CameraMotor>(cameraMotor);
    ICameraMotorType* type = cameraMotor->GetMotorType();
    if (type != nullptr)
    {
        type->EnableMotor();
        if (Engine::Mathf::Approximately(duration, 0.0f))
            PlaceAtOnce(*type);
    }
    transitionTime = Now();
    transitionDuration = duration;
    // Taken from the camera's actual pose, so a change in mid-blend continues from there without a
    // jump. After PlaceAtOnce this is already the new pose.
    transitionInitPosition = GetTransform().GetPosition();
    transitionInitDirection = GetTransform().Forward();
}

void CameraController::StopSustainShake(float fadeTime)
{
    if (!sustainShake)
        return;
    // The fading shake is built from the sustained one, so this must come before the reset. From
    // here on it is an ordinary entry that UpdateShakes removes once complete.
    shakes.emplace_back(fadeTime, *sustainShake);
    sustainShake.reset();
}

// With a duration of 2, an elapsed 0.5 gives 0.25, and 2 or more gives nullopt, meaning no blend.
// The first test also keeps a zero duration out of the division.
std::optional<float> CameraController::BlendFraction(float elapsed) const
{
    if (transitionDuration <= 0.0f)
        return std::nullopt;
    const float fraction = elapsed / transitionDuration;
    if (fraction >= 1.0f)
        return std::nullopt;
    return fraction;
}

void CameraController::OnAfterFrame()
{
    CameraMotor* motor = currentCameraMotor.Get();
    // Without a motor type the shakes are skipped too, so they neither move the camera nor get
    // removed.
    ICameraMotorType* type = motor != nullptr ? motor->GetMotorType() : nullptr;
    if (type == nullptr)
        return;
    const float elapsed = std::max(0.0f, Now() - transitionTime);
    UpdatePosition(*type, elapsed);
    UpdateRotation(*type, elapsed);
    if (type->setCameraProperties)
        UpdateProperties(*type, elapsed);
    UpdateShakes();
}

void CameraController::UpdatePosition(ICameraMotorType& type, float elapsed)
{
    Engine::Transform& transform = GetTransform();
    // The target is asked for every frame while the blend's start stays fixed, so the blend ends
    // on a moving target's present place. From 0 to 10, a fraction of 0.25 gives 2.5.
    const Engine::Vector3 target = type.GetPosition(*this, false);
    if (const std::optional<float> fraction = BlendFraction(elapsed))
        transform.SetPosition(Engine::Vector3::Lerp(transitionInitPosition, target, *fraction));
    else if (type.UseSmoothPosition())
        transform.SetPosition(cameraSmoothTime.GetNextPosition(transform.GetPosition(), target));
    else
        transform.SetPosition(target);
}

void CameraController::UpdateRotation(ICameraMotorType& type, float elapsed)
{
    // The frame a change starts keeps the facing it was captured with.
    if (Engine::Mathf::Approximately(elapsed, 0.0f))
        return;
    Engine::Transform& transform = GetTransform();
    const Engine::Vector3 target = type.GetDirection(*this, false);
    if (const std::optional<float> fraction = BlendFraction(elapsed))
        LookAlong(transform, Engine::Vector3::Slerp(transitionInitDirection, target, *fraction));
    else if (type.UseSmoothRotation())
        LookAlong(transform, cameraSmoothTime.GetNextDirection(transform.Forward(), target));
    else
        LookAlong(transform, target);
}

void CameraController::UpdateProperties(const ICameraMotorType& type, float elapsed)
{
    Engine::Camera* camera = GetComponent<Engine::Camera>();
    if (camera == nullptr)
        return;
    const bool wantOrthographic = type.projection == ICameraMotorType::Projection::Orthographic;
    // Eases only while the projection stays the same; otherwise all values switch at once. Each
    // Lerp starts from the camera's present value, not a stored one: from 60 to 40, progress 0.25
    // gives 55, and 0.5 then gives 47.5.
    const float progress = transitionDuration > 0.0f ? elapsed / transitionDuration : 1.0f;
    if (progress < 1.0f && camera->orthographic == wantOrthographic)
    {
        if (wantOrthographic)
            camera->orthographicSize =
                Engine::Mathf::Lerp(camera->orthographicSize, type.cameraSize, progress);
        else
            camera->fieldOfView = Engine::Mathf::Lerp(camera->fieldOfView, type.fieldOfView, progress);
        return;
    }
    camera->orthographicSize = type.cameraSize;
    camera->fieldOfView = type.fieldOfView;
    camera->orthographic = wantOrthographic;
}

void CameraController::UpdateShakes()
{
    if (!sustainShake && shakes.empty())
        return;
    Engine::Transform& transform = GetTransform();
    Engine::Vector3 position;
    Engine::Vector3 rotation;
    if (sustainShake)
    {
        const Engine::Vector3 value = sustainShake->Update(transform);
        position += Engine::Vector3::Scale(value, sustainShake->GetInfluencePosition());
        rotation += Engine::Vector3::Scale(value, sustainShake->GetInfluenceRotation());
    }
    // Walks backwards so that an erase shifts only entries already handled: removing index 1 of
    // three moves the last one down, and the loop goes on to 0.
    for (std::size_t i = shakes.size(); i-- > 0;)
    {
        CameraShake& shake = shakes[i];
        const Engine::Vector3 value = shake.Update(transform) * shake.GetEasing();
        position += Engine::Vector3::Scale(value, shake.GetInfluencePosition());
        rotation += Engine::Vector3::Scale(value, shake.GetInfluenceRotation());
        // A finished shake still counts this frame.
        if (shake.IsComplete())
            shakes.erase(shakes.begin() + static_cast<std::ptrdiff_t>(i));
    }
    // The offsets are summed first and applied once, to the pose this frame's motor step left.
    transform.SetLocalPosition(transform.GetLocalPosition() + position);
    transform.SetLocalEulerAngles(transform.GetLocalEulerAngles() +
                                  rotation * CameraShake::COEF_SHAKE_ROTATION);
}

void CameraController::Reflect(Engine::TypeBuilder<CameraController>& type)
{
    type.Name("Loomwork.Camera.CameraController")
        .Field("currentCameraMotor", &CameraController::currentCameraMotor)
        .Field("cameraSmoothTime", &CameraController::cameraSmoothTime);
}

} // namespace Loomwork::Camera
