/*
 * Slides a head transform from the motor's own position to a fixed end point and offers that head
 * as the camera's viewpoint. OnCreated makes sure the head exists, EnableMotor starts the clock,
 * and UpdateMotor places the head by the elapsed fraction. GetPosition and GetDirection then read
 * the head, or the motor itself when there is none.
 */
#include "loomwork/camera/CameraMotorTypeTween.h"

#include "engine/math/Mathf.h"
#include "engine/time/Time.h"
#include "loomwork/camera/MotorHead.h"

namespace Loomwork::Camera
{

float CameraMotorTypeTween::GetProgress() const
{
    // Tested before the division below. With a duration of 2, a tween begun at 10 gives 0.75 at
    // 11.5, and the clamp holds it at 1 from 12 on.
    if (duration <= 0.0f)
        return 1.0f;
    return Engine::Mathf::Clamp01((static_cast<float>(Engine::Time::GameTime()) - beginTime) / duration);
}

void CameraMotorTypeTween::OnCreated()
{
    MotorHead::Ensure(*this, cameraHead);
}

void CameraMotorTypeTween::EnableMotor()
{
    // Stamped before the update, so a tween with a positive duration puts its head back at the
    // start within this call.
    beginTime = static_cast<float>(Engine::Time::GameTime());
    UpdateMotor();
}

void CameraMotorTypeTween::UpdateMotor()
{
    Engine::Transform* head = cameraHead.Get();
    if (head == nullptr)
        return;
    const float t = GetProgress();
    // The start is the motor's current position, read on every update, so moving the motor during
    // a tween moves the start as well.
    const Engine::Vector3 from = GetTransform().GetPosition();
    head->SetPosition({Core::Easing::GetEase(easing, from.x, cameraEndPoint.x, t),
                       Core::Easing::GetEase(easing, from.y, cameraEndPoint.y, t),
                       Core::Easing::GetEase(easing, from.z, cameraEndPoint.z, t)});
}

Engine::Vector3 CameraMotorTypeTween::GetPosition(CameraController& camera, bool withoutSmoothing)
{
    (void)camera;
    (void)withoutSmoothing;
    return MotorHead::Viewpoint(*this, cameraHead).GetPosition();
}

Engine::Vector3 CameraMotorTypeTween::GetDirection(CameraController& camera, bool withoutSmoothing)
{
    (void)camera;
    (void)withoutSmoothing;
    return lookAt.GetDirection(&MotorHead::Viewpoint(*this, cameraHead).GetGameObject());
}

void CameraMotorTypeTween::Reflect(Engine::TypeBuilder<CameraMotorTypeTween>& type)
{
    type.Name("Loomwork.Camera.CameraMotorTypeTween")
        .Base<ICameraMotorType>()
        .Field("cameraEndPoint", &CameraMotorTypeTween::cameraEndPoint)
        .Field("duration", &CameraMotorTypeTween::duration)
        .Field("easing", &CameraMotorTypeTween::easing)
        .Field("lookAt", &CameraMotorTypeTween::lookAt)
        .Field("beginTime", &CameraMotorTypeTween::beginTime)
        .Field("cameraHead", &CameraMotorTypeTween::cameraHead);
}

} // namespace Loomwork::Camera
