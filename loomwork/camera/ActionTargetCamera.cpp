/*
 * Sets the distances, anchor and target that place a target motor. The values are written together
 * in one step, and the action completes at once, with nothing changed if the chosen motor is of
 * another type.
 */
#include "loomwork/camera/ActionTargetCamera.h"

#include "loomwork/camera/CameraActionSupport.h"
#include "loomwork/camera/CameraMotorTypeTarget.h"

namespace Loomwork::Camera
{

bool ActionTargetCamera::InstantExecute(const Target& invoker, ActionSpan actions, int index)
{
    (void)invoker;
    (void)actions;
    (void)index;
    if (CameraMotorTypeTarget* motor =
            CameraActionSupport::ChooseMotorType<CameraMotorTypeTarget>(mainCameraMotor, cameraMotor))
    {
        motor->anchorDistance = anchorDistance;
        motor->horizontalOffset = horizontalOffset;
        // CopyTarget changes what the motor's anchor points at and keeps the listeners on it,
        // which is why the anchor isn't assigned whole as the target below is. Here target means
        // the action's field, since the parameter is named invoker.
        CameraActionSupport::CopyTarget(motor->anchor, anchor);
        motor->target = target;
    }
    return true;
}

void ActionTargetCamera::Reflect(Engine::TypeBuilder<ActionTargetCamera>& type)
{
    type.Name("Loomwork.Camera.ActionTargetCamera")
        .Base<Core::IAction>()
        .Field("mainCameraMotor", &ActionTargetCamera::mainCameraMotor)
        .Field("cameraMotor", &ActionTargetCamera::cameraMotor)
        .Field("anchorDistance", &ActionTargetCamera::anchorDistance)
        .Field("horizontalOffset", &ActionTargetCamera::horizontalOffset)
        .Field("anchor", &ActionTargetCamera::anchor)
        .Field("target", &ActionTargetCamera::target);
}

} // namespace Loomwork::Camera
