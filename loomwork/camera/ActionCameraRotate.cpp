/*
 * Adds a turn to the chosen motor, which may be an orbiting or a first-person one. A motor of
 * another kind is left alone, and the action completes at once either way.
 */
#include "loomwork/camera/ActionCameraRotate.h"

#include "loomwork/camera/CameraActionSupport.h"
#include "loomwork/camera/CameraMotorTypeAdventure.h"
#include "loomwork/camera/CameraMotorTypeFirstPerson.h"

namespace Loomwork::Camera
{

bool ActionCameraRotate::InstantExecute(const Target& target, ActionSpan actions, int index)
{
    (void)actions;
    (void)index;
    Engine::GameObject* invoker = target.Get();
    // The motor's kind is found by trying one type after the other: ChooseMotorType gives nullptr
    // on a mismatch, which lets the next test run. The angles are read with the invoker as
    // context, and not until a motor has matched.
    if (auto* orbit = CameraActionSupport::ChooseMotorType<CameraMotorTypeAdventure>(mainCamera, cameraMotor))
        orbit->AddRotation(pitch.GetValue(invoker), yaw.GetValue(invoker), roll.GetValue(invoker));
    else if (auto* eyes =
                 CameraActionSupport::ChooseMotorType<CameraMotorTypeFirstPerson>(mainCamera, cameraMotor))
        eyes->AddRotation(pitch.GetValue(invoker), yaw.GetValue(invoker), roll.GetValue(invoker));
    return true;
}

void ActionCameraRotate::Reflect(Engine::TypeBuilder<ActionCameraRotate>& type)
{
    type.Name("Loomwork.Camera.ActionCameraRotate")
        .Base<Core::IAction>()
        .Field("mainCamera", &ActionCameraRotate::mainCamera)
        .Field("cameraMotor", &ActionCameraRotate::cameraMotor)
        .Field("pitch", &ActionCameraRotate::pitch)
        .Field("yaw", &ActionCameraRotate::yaw)
        .Field("roll", &ActionCameraRotate::roll);
}

} // namespace Loomwork::Camera
