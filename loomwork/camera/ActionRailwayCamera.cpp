/*
 * Gives a railway motor a new target to track, and completes at once even when no such motor is
 * found.
 */
#include "loomwork/camera/ActionRailwayCamera.h"

#include "loomwork/camera/CameraActionSupport.h"
#include "loomwork/camera/CameraMotorTypeRailway.h"

namespace Loomwork::Camera
{

// The first parameter is called invoker because the action has a field named target; a parameter
// of that name would hide the field in the assignment below.
bool ActionRailwayCamera::InstantExecute(const Target& invoker, ActionSpan actions, int index)
{
    (void)invoker;
    (void)actions;
    (void)index;
    if (CameraMotorTypeRailway* motor =
            CameraActionSupport::ChooseMotorType<CameraMotorTypeRailway>(mainCameraMotor, cameraMotor))
    {
        motor->target = target;
    }
    return true;
}

void ActionRailwayCamera::Reflect(Engine::TypeBuilder<ActionRailwayCamera>& type)
{
    type.Name("Loomwork.Camera.ActionRailwayCamera")
        .Base<Core::IAction>()
        .Field("mainCameraMotor", &ActionRailwayCamera::mainCameraMotor)
        .Field("cameraMotor", &ActionRailwayCamera::cameraMotor)
        .Field("target", &ActionRailwayCamera::target);
}

} // namespace Loomwork::Camera
