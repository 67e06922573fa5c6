/*
 * Supplies the default viewpoint for motor types that do not override it. Initialize links the
 * type to its motor; GetPosition then reads that motor's transform, while GetDirection uses the
 * type's own forward axis.
 */
#include "loomwork/camera/ICameraMotorType.h"

#include "loomwork/camera/CameraMotor.h"

namespace Loomwork::Camera
{

void ICameraMotorType::Initialize(CameraMotor& motor)
{
    cameraMotor = Engine::Ref<CameraMotor>(&motor);
}

Engine::Vector3 ICameraMotorType::GetPosition(CameraController& camera, bool withoutSmoothing)
{
    (void)camera;
    (void)withoutSmoothing;
    const CameraMotor* motor = cameraMotor.Get();
    // The type's own transform stands in when the link is empty, as it is before Initialize.
    return motor != nullptr ? motor->GetTransform().GetPosition() : GetTransform().GetPosition();
}

Engine::Vector3 ICameraMotorType::GetDirection(CameraController& camera, bool withoutSmoothing)
{
    (void)camera;
    (void)withoutSmoothing;
    return GetTransform().Forward();
}

void ICameraMotorType::Reflect(Engine::TypeBuilder<ICameraMotorType>& type)
{
    // The choice labels follow the enum's values, Orthographic 0 and Perspective 1, so a
    // reordering must change both.
    type.Name("Loomwork.Camera.ICameraMotorType")
        .Field("cameraMotor", &ICameraMotorType::cameraMotor)
        .Field("setCameraProperties", &ICameraMotorType::setCameraProperties)
        .Field("projection", &ICameraMotorType::projection)
        .Choices({"Orthographic", "Perspective"})
        .Field("cameraSize", &ICameraMotorType::cameraSize)
        .Field("fieldOfView", &ICameraMotorType::fieldOfView);
}

} // namespace Loomwork::Camera
