#pragma once

#include "engine/scene/Ref.h"
#include "loomwork/camera/CameraMotor.h"
#include "loomwork/core/actions/IAction.h"
#include "loomwork/core/targets/TargetPosition.h"

namespace Loomwork::Camera
{

// Gives a railway motor (the main one with `mainCameraMotor`) a new `target` whose place along the
// rail moves the camera.
class ActionRailwayCamera : public Core::IAction
{
    ENGINE_COMPONENT(ActionRailwayCamera, Core::IAction)

public:
    bool mainCameraMotor = false;
    Engine::Ref<CameraMotor> cameraMotor;
    Core::TargetPosition target{Core::TargetPosition::Target::Invoker};

    using IAction::InstantExecute;
    bool InstantExecute(const Target& invoker, ActionSpan actions, int index) override;

    static void Reflect(Engine::TypeBuilder<ActionRailwayCamera>& type);
};

} // namespace Loomwork::Camera
