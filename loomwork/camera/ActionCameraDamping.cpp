/*
 * Overwrites the controller's two smoothing durations and finishes at once; the values stay in
 * force until something sets them again.
 */
#include "loomwork/camera/ActionCameraDamping.h"

#include "loomwork/camera/CameraActionSupport.h"

namespace Loomwork::Camera
{

bool ActionCameraDamping::InstantExecute(const Target& target, ActionSpan actions, int index)
{
    (void)target;
    (void)actions;
    (void)index;
    if (CameraController* controller = CameraActionSupport::FindController())
    {
        // The controller's frame update uses these only when no blend is running and the motor
        // type asks for smoothing, so a change made in mid-transition shows after it.
        controller->cameraSmoothTime.positionDuration = dampingTranslation;
        controller->cameraSmoothTime.rotationDuration = dampingRotation;
    }
    return true;
}

void ActionCameraDamping::Reflect(Engine::TypeBuilder<ActionCameraDamping>& type)
{
    type.Name("Loomwork.Camera.ActionCameraDamping")
        .Base<Core::IAction>()
        .Field("dampingTranslation", &ActionCameraDamping::dampingTranslation)
        .AtLeast(0)
        .Field("dampingRotation", &ActionCameraDamping::dampingRotation)
        .AtLeast(0);
}

} // namespace Loomwork::Camera
