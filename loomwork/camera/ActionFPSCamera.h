#pragma once

#include "engine/math/Vector3.h"
#include "engine/scene/Ref.h"
#include "loomwork/camera/CameraMotor.h"
#include "loomwork/camera/CameraMotorTypeFirstPerson.h"
#include "loomwork/core/actions/IAction.h"

namespace Loomwork::Camera
{

// Sets a first-person motor (the main one with `mainCameraMotor`): the eye offset, the stride's
// head-bob period and amplitudes, and what happens to the player's model.
class ActionFPSCamera : public Core::IAction
{
    ENGINE_COMPONENT(ActionFPSCamera, Core::IAction)

public:
    bool mainCameraMotor = false;
    Engine::Ref<CameraMotor> cameraMotor;
    Engine::Vector3 positionOffset{0.0f, 2.0f, 0.0f}; // metres
    float period = 0.5f;                              // seconds
    Engine::Vector3 amount{0.05f, 0.05f, 0.01f};      // metres
    CameraMotorTypeFirstPerson::ModelManipulator modelManipulator =
        CameraMotorTypeFirstPerson::ModelManipulator::StiffSpineAnimation;

    using IAction::InstantExecute;
    bool InstantExecute(const Target& target, ActionSpan actions, int index) override;

    static void Reflect(Engine::TypeBuilder<ActionFPSCamera>& type);
};

} // namespace Loomwork::Camera
