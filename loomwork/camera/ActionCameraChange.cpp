/*
 * Looks up the camera controller and the chosen motor, then leaves the switch to the controller.
 * The action finishes at once, while a blend goes on in the controller's later frames.
 */
#include "loomwork/camera/ActionCameraChange.h"

#include "loomwork/camera/CameraActionSupport.h"

namespace Loomwork::Camera
{

bool ActionCameraChange::InstantExecute(const Target& target, ActionSpan actions, int index)
{
    (void)target;
    (void)actions;
    (void)index;
    CameraController* controller = CameraActionSupport::FindController();
    CameraMotor* motor = CameraActionSupport::ChooseMotor(mainCameraMotor, cameraMotor);
    // With either one missing the camera stays on its present motor, and the action still returns
    // true.
    if (controller != nullptr && motor != nullptr)
        controller->ChangeCameraMotor(motor, transitionTime);
    return true;
}

void ActionCameraChange::Reflect(Engine::TypeBuilder<ActionCameraChange>& type)
{
    type.Name("Loomwork.Camera.ActionCameraChange")
        .Base<Core::IAction>()
        .Field("mainCameraMotor", &ActionCameraChange::mainCameraMotor)
        .Field("cameraMotor", &ActionCameraChange::cameraMotor)
        .Field("transitionTime", &ActionCameraChange::transitionTime)
        .AtLeast(0);
}

} // namespace Loomwork::Camera
