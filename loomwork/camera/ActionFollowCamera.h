#pragma once

#include "engine/scene/Ref.h"
#include "loomwork/camera/CameraMotor.h"
#include "loomwork/core/actions/IAction.h"
#include "loomwork/core/targets/TargetDirection.h"
#include "loomwork/core/targets/TargetGameObject.h"

namespace Loomwork::Camera
{

// Gives a follow motor (the main one with `mainCameraMotor`) a new `anchor` to keep its offset from and
// a new `lookAt`.
class ActionFollowCamera : public Core::IAction
{
    ENGINE_COMPONENT(ActionFollowCamera, Core::IAction)

public:
    bool mainCameraMotor = false;
    Engine::Ref<CameraMotor> cameraMotor;
    Core::TargetGameObject anchor{Core::TargetGameObject::Target::Invoker};
    Core::TargetDirection lookAt{Core::TargetDirection::Target::Player};

    using IAction::InstantExecute;
    bool InstantExecute(const Target& invoker, ActionSpan actions, int index) override;

    static void Reflect(Engine::TypeBuilder<ActionFollowCamera>& type);
};

} // namespace Loomwork::Camera
