/*
 * Declares an action that content configures through its reflected fields: which motor to switch
 * to and how long to blend.
 */
#pragma once

#include <string_view>

#include "engine/scene/Ref.h"
#include "loomwork/camera/CameraMotor.h"
#include "loomwork/core/actions/IAction.h"

namespace Loomwork::Camera
{

// Switches the main camera to a motor, blending over `transitionTime` seconds.
class ActionCameraChange : public Core::IAction
{
    ENGINE_COMPONENT(ActionCameraChange, Core::IAction)

public:
    static constexpr std::string_view TOOLTIP_TRANS_TIME =
        "0: No transition. Values between 0.5 and 1.5 are recommended";

    // When true, MAIN_MOTOR is used and `cameraMotor` is ignored.
    bool mainCameraMotor = false;
    Engine::Ref<CameraMotor> cameraMotor;
    // At the default 0 the controller places the camera on the new motor within the call.
    float transitionTime = 0.0f; // seconds

    using IAction::InstantExecute;
    bool InstantExecute(const Target& target, ActionSpan actions, int index) override;

    static void Reflect(Engine::TypeBuilder<ActionCameraChange>& type);
};

} // namespace Loomwork::Camera
