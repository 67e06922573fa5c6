/*
 * Asks `lookAt` for the direction from the motor's own object on each call, so the smoothing flag
 * and the controller make no difference to the answer.
 */
#include "loomwork/camera/CameraMotorTypeFixed.h"

namespace Loomwork::Camera
{

Engine::Vector3 CameraMotorTypeFixed::GetDirection(CameraController& camera, bool withoutSmoothing)
{
    (void)camera;
    (void)withoutSmoothing;
    return lookAt.GetDirection(&GetGameObject());
}

void CameraMotorTypeFixed::Reflect(Engine::TypeBuilder<CameraMotorTypeFixed>& type)
{
    type.Name("Loomwork.Camera.CameraMotorTypeFixed")
        .Base<ICameraMotorType>()
        .Field("lookAt", &CameraMotorTypeFixed::lookAt);
}

} // namespace Loomwork::Camera
