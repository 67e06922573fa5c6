#pragma once

#include "engine/scene/Ref.h"
#include "loomwork/camera/CameraMotor.h"
#include "loomwork/core/actions/IAction.h"
#include "loomwork/core/targets/TargetGameObject.h"
#include "loomwork/core/targets/TargetPosition.h"

namespace Loomwork::Camera
{

// Sets where a target motor (the main one with `mainCameraMotor`) stands: `anchorDistance` behind
// `anchor` on the line from `target`, `horizontalOffset` to the side.
class ActionTargetCamera : public Core::IAction
{
    ENGINE_COMPONENT(ActionTargetCamera, Core::IAction)

public:
    bool mainCameraMotor = false;
    Engine::Ref<CameraMotor> cameraMotor;
    float anchorDistance = 3.0f;   // metres
    float horizontalOffset = 0.5f; // metres
    Core::TargetGameObject anchor{Core::TargetGameObject::Target::Player};
    Core::TargetPosition target{Core::TargetPosition::Target::Invoker};

    using IAction::InstantExecute;
    bool InstantExecute(const Target& invoker, ActionSpan actions, int index) override;

    static void Reflect(Engine::TypeBuilder<ActionTargetCamera>& type);
};

} // namespace Loomwork::Camera
