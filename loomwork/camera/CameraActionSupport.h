#pragma once

#include "engine/scene/Ref.h"
#include "loomwork/camera/CameraController.h"
#include "loomwork/camera/CameraMotor.h"
#include "loomwork/core/targets/TargetGameObject.h"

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
    // Gives `to` what `from` points at (its kind, object and variables); `to`'s listeners stay.
    static void CopyTarget(Core::TargetGameObject& to, const Core::TargetGameObject& from);
    // The chosen motor's type when it is a T and the main camera has a controller; else nullptr.
    template <class T> static T* ChooseMotorType(bool useMain, const Engine::Ref<CameraMotor>& cameraMotor)
    {
        if (FindController() == nullptr)
            return nullptr;
        CameraMotor* motor = ChooseMotor(useMain, cameraMotor);
        return motor != nullptr ? dynamic_cast<T*>(motor->GetMotorType()) : nullptr;
    }
};

} // namespace Loomwork::Camera
