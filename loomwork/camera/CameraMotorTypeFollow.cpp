/*
 * Moves the motor itself in UpdateMotor and resolves the view direction separately, in world
 * space, when GetDirection is called.
 */
#include "loomwork/camera/CameraMotorTypeFollow.h"

namespace Loomwork::Camera
{

void CameraMotorTypeFollow::UpdateMotor()
{
    // The offset is not rotated with the anchor: an anchor at (4, 0, 10) puts the motor at (4, 2,
    // 7) by default, whichever way it faces.
    if (const Engine::Transform* target = anchor.GetTransform(&GetGameObject()))
        GetTransform().SetPosition(target->GetPosition() + anchorOffset);
}

Engine::Vector3 CameraMotorTypeFollow::GetDirection(CameraController& camera, bool withoutSmoothing)
{
    (void)camera;
    (void)withoutSmoothing;
    return lookAt.GetDirection(&GetGameObject(), Engine::Space::World);
}

void CameraMotorTypeFollow::Reflect(Engine::TypeBuilder<CameraMotorTypeFollow>& type)
{
    type.Name("Loomwork.Camera.CameraMotorTypeFollow")
        .Base<ICameraMotorType>()
        .Field("anchor", &CameraMotorTypeFollow::anchor)
        .Field("anchorOffset", &CameraMotorTypeFollow::anchorOffset)
        .Field("lookAt", &CameraMotorTypeFollow::lookAt);
}

} // namespace Loomwork::Camera
