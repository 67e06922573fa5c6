/*
 * Gives a fixed motor a new direction to look along and finishes at once, whether or not such a
 * motor was found.
 */
#include "loomwork/camera/ActionFixedCamera.h"

#include "loomwork/camera/CameraActionSupport.h"
#include "loomwork/camera/CameraMotorTypeFixed.h"

namespace Loomwork::Camera
{

bool ActionFixedCamera::InstantExecute(const Target& invoker, ActionSpan actions, int index)
{
    (void)invoker;
    (void)actions;
    (void)index;
    if (CameraMotorTypeFixed* motor =
            CameraActionSupport::ChooseMotorType<CameraMotorTypeFixed>(mainCameraMotor, cameraMotor))
    {
        // What is handed over is the description of a direction, not a vector worked out here; the
        // invoker of this action plays no part in it.
        motor->lookAt = lookAt;
    }
    return true;
}

void ActionFixedCamera::Reflect(Engine::TypeBuilder<ActionFixedCamera>& type)
{
    type.Name("Loomwork.Camera.ActionFixedCamera")
        .Base<Core::IAction>()
        .Field("mainCameraMotor", &ActionFixedCamera::mainCameraMotor)
        .Field("cameraMotor", &ActionFixedCamera::cameraMotor)
        .Field("lookAt", &ActionFixedCamera::lookAt);
}

} // namespace Loomwork::Camera
