/*
 * Resolves an anchor and a target afresh on each update, aims the motor from the anchor point,
 * then backs it away along that same line.
 */
#include "loomwork/camera/CameraMotorTypeTarget.h"

namespace Loomwork::Camera
{

void CameraMotorTypeTarget::UpdateMotor()
{
    const Engine::Transform* anchorTransform = anchor.GetTransform(&GetGameObject());
    if (anchorTransform == nullptr)
        return;
    Engine::Transform& transform = GetTransform();
    const Engine::Vector3 anchorPoint =
        anchorTransform->GetPosition() + anchorTransform->GetRotation() * anchorOffset;
    const Engine::Vector3 targetPoint = target.GetPosition(&GetGameObject());
    // LookAt aims from where the motor stands, so it goes on the anchor point first, and Right()
    // below then follows the new aim. With the anchor at z 0, the target at z 10 and a distance of
    // 3, the motor lands at z -3 before the sideways shift.
    transform.SetPosition(anchorPoint);
    transform.LookAt(targetPoint);
    transform.SetPosition(anchorPoint + (anchorPoint - targetPoint).Normalized() * anchorDistance +
                          transform.Right() * horizontalOffset);
}

void CameraMotorTypeTarget::Reflect(Engine::TypeBuilder<CameraMotorTypeTarget>& type)
{
    type.Name("Loomwork.Camera.CameraMotorTypeTarget")
        .Base<ICameraMotorType>()
        .Field("anchorDistance", &CameraMotorTypeTarget::anchorDistance)
        .Field("horizontalOffset", &CameraMotorTypeTarget::horizontalOffset)
        .Field("anchor", &CameraMotorTypeTarget::anchor)
        .Field("anchorOffset", &CameraMotorTypeTarget::anchorOffset)
        .Field("target", &CameraMotorTypeTarget::target);
}

} // namespace Loomwork::Camera
