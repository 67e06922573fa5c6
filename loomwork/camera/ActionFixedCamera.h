#pragma once

#include "engine/scene/Ref.h"
#include "loomwork/camera/CameraMotor.h"
#include "loomwork/core/actions/IAction.h"
#include "loomwork/core/targets/TargetDirection.h"

namespace Loomwork::Camera
{

// Points a fixed motor (the main one with `mainCameraMotor`) along a new `lookAt`.
class ActionFixedCamera : public Core::IAction
{
    ENGINE_COMPONENT(ActionFixedCamera, Core::IAction)

public:
    bool mainCameraMotor = false;
    Engine::Ref<CameraMotor> cameraMotor;
    Core::TargetDirection lookAt{Core::TargetDirection::Target::CurrentDirection};

    using IAction::InstantExecute;
    bool InstantExecute(const Target& invoker, ActionSpan actions, int index) override;

    static void Reflect(Engine::TypeBuilder<ActionFixedCamera>& type);
};

} // namespace Loomwork::Camera
