/*
 * Copies the eye offset, head-bob and model settings to a first-person motor in one step, with no
 * blending. If the chosen motor isn't of that type, nothing is written and the list still goes on.
 */
#include "loomwork/camera/ActionFPSCamera.h"

#include "loomwork/camera/CameraActionSupport.h"

namespace Loomwork::Camera
{

bool ActionFPSCamera::InstantExecute(const Target& target, ActionSpan actions, int index)
{
    (void)target;
    (void)actions;
    (void)index;
    if (auto* motor =
            CameraActionSupport::ChooseMotorType<CameraMotorTypeFirstPerson>(mainCameraMotor, cameraMotor))
    {
        motor->positionOffset = positionOffset;
        motor->headbobPeriod = period;
        motor->headbobAmount = amount;
        // Set through the motor's method, not a field, and last, so the new offset and head-bob
        // values are already in place when it runs.
        motor->SetModelManipulator(modelManipulator);
    }
    return true;
}

void ActionFPSCamera::Reflect(Engine::TypeBuilder<ActionFPSCamera>& type)
{
    type.Name("Loomwork.Camera.ActionFPSCamera")
        .Base<Core::IAction>()
        .Field("mainCameraMotor", &ActionFPSCamera::mainCameraMotor)
        .Field("cameraMotor", &ActionFPSCamera::cameraMotor)
        .Field("positionOffset", &ActionFPSCamera::positionOffset)
        .Field("period", &ActionFPSCamera::period)
        .AtLeast(0)
        .Field("amount", &ActionFPSCamera::amount)
        .Field("modelManipulator", &ActionFPSCamera::modelManipulator);
}

} // namespace Loomwork::Camera
