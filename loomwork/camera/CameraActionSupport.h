#pragma once

#include "engine/scene/Ref.h"
#include "loomwork/camera/CameraController.h"
#include "loomwork/camera/CameraMotor.h"

namespace Loomwork::Camera
{

// What the camera actions share: the controller on the camera hook, and the motor an action names.
class CameraActionSupport
{
public:
    // The controller on the main camera's object, or nullptr without hook or controller.
    static CameraController* FindController();
    // MAIN_MOTOR when `useMain`, else the action's own motor; nullptr when that is missing.
    static CameraMotor* ChooseMotor(bool useMain, const Engine::Ref<CameraMotor>& cameraMotor);
};

} // namespace Loomwork::Camera
