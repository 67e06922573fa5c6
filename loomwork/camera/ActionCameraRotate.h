#pragma once

#include "engine/scene/Ref.h"
#include "loomwork/camera/CameraMotor.h"
#include "loomwork/core/actions/IAction.h"
#include "loomwork/variables/NumberProperty.h"

namespace Loomwork::Camera
{

// Turns an orbiting or first-person motor (the main one with `mainCamera`) by `pitch`, `yaw` and
// `roll` degrees; the motor eases into the new angles.
class ActionCameraRotate : public Core::IAction
{
    ENGINE_COMPONENT(ActionCameraRotate, Core::IAction)

public:
    bool mainCamera = true;
    Engine::Ref<CameraMotor> cameraMotor;
    Variables::NumberProperty pitch{10.0f};
    Variables::NumberProperty yaw{0.0f};
    Variables::NumberProperty roll{0.0f};

    using IAction::InstantExecute;
    bool InstantExecute(const Target& target, ActionSpan actions, int index) override;

    static void Reflect(Engine::TypeBuilder<ActionCameraRotate>& type);
};

} // namespace Loomwork::Camera
