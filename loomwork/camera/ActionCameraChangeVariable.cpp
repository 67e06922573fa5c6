/*
 * Hands the main camera over to the motor on the object that a variable holds. The action itself
 * is done at once: it passes transitionTime to the controller and doesn't wait for the blend to
 * end.
 */
#include "loomwork/camera/ActionCameraChangeVariable.h"

#include "engine/scene/GameObject.h"
#include "loomwork/camera/CameraActionSupport.h"
#include "loomwork/core/targets/TargetPlaces.h"

namespace Loomwork::Camera
{

bool ActionCameraChangeVariable::InstantExecute(const Target& target, ActionSpan actions, int index)
{
    (void)actions;
    (void)index;
    CameraController* controller = CameraActionSupport::FindController();
    if (controller == nullptr)
        return true;
    Engine::GameObject* object = Core::ObjectIn(variable.Get(target.Get()));
    // An object without a CameraMotor ends up as nullptr here just like no object at all, and in
    // both cases the camera keeps its present motor.
    if (CameraMotor* motor = object != nullptr ? object->GetComponent<CameraMotor>() : nullptr)
        controller->ChangeCameraMotor(motor, transitionTime);
    return true;
}

void ActionCameraChangeVariable::Reflect(Engine::TypeBuilder<ActionCameraChangeVariable>& type)
{
    type.Name("Loomwork.Camera.ActionCameraChangeVariable")
        .Base<Core::IAction>()
        .Field("variable", &ActionCameraChangeVariable::variable)
        .Field("transitionTime", &ActionCameraChangeVariable::transitionTime)
        .AtLeast(0);
}

} // namespace Loomwork::Camera
