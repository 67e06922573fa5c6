#pragma once

#include "loomwork/core/actions/IAction.h"
#include "loomwork/core/targets/TargetGameObject.h"

namespace Loomwork::Camera
{

// Shakes the main camera for `duration` seconds, fading out; with `setOrigin` the shake weakens
// with the camera's distance from `origin` and is gone at `radius`.
class ActionCameraShakeBurst : public Core::IAction
{
    ENGINE_COMPONENT(ActionCameraShakeBurst, Core::IAction)

public:
    float duration = 1.0f; // seconds
    float roughness = 10.0f;
    float magnitude = 0.5f;
    bool shakePosition = true;
    bool shakeRotation = true;
    bool setOrigin = false;
    Core::TargetGameObject origin{Core::TargetGameObject::Target::Camera};
    float radius = 10.0f; // metres

    using IAction::InstantExecute;
    bool InstantExecute(const Target& target, ActionSpan actions, int index) override;

    static void Reflect(Engine::TypeBuilder<ActionCameraShakeBurst>& type);
};

} // namespace Loomwork::Camera
