/*
 * Changes what a follow motor keeps its distance from and where it looks, in one step, and
 * completes at once even when no such motor is found.
 */
#include "loomwork/camera/ActionFollowCamera.h"

#include "loomwork/camera/CameraActionSupport.h"
#include "loomwork/camera/CameraMotorTypeFollow.h"

namespace Loomwork::Camera
{

bool ActionFollowCamera::InstantExecute(const Target& invoker, ActionSpan actions, int index)
{
    (void)invoker;
    (void)actions;
    (void)index;
    if (CameraMotorTypeFollow* motor =
            CameraActionSupport::ChooseMotorType<CameraMotorTypeFollow>(mainCameraMotor, cameraMotor))
    {
        // The anchor goes through CopyTarget, so listeners on the motor's own anchor stay in place
        // while what it points at changes; lookAt is simply assigned whole.
        CameraActionSupport::CopyTarget(motor->anchor, anchor);
        motor->lookAt = lookAt;
    }
    return true;
}

void ActionFollowCamera::Reflect(Engine::TypeBuilder<ActionFollowCamera>& type)
{
    type.Name("Loomwork.Camera.ActionFollowCamera")
        .Base<Core::IAction>()
        .Field("mainCameraMotor", &ActionFollowCamera::mainCameraMotor)
        .Field("cameraMotor", &ActionFollowCamera::cameraMotor)
        .Field("anchor", &ActionFollowCamera::anchor)
        .Field("lookAt", &ActionFollowCamera::lookAt);
}

} // namespace Loomwork::Camera
