#pragma once

#include "loomwork/core/actions/IAction.h"

namespace Loomwork::Camera
{

// Sets how long the main camera takes to settle on its motor's position and direction.
class ActionCameraDamping : public Core::IAction
{
    ENGINE_COMPONENT(ActionCameraDamping, Core::IAction)

public:
    float dampingTranslation = 0.1f; // seconds
    float dampingRotation = 0.1f;    // seconds

    using IAction::InstantExecute;
    bool InstantExecute(const Target& target, ActionSpan actions, int index) override;

    static void Reflect(Engine::TypeBuilder<ActionCameraDamping>& type);
};

} // namespace Loomwork::Camera
