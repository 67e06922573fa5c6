/*
 * Declares an instant action whose outcome depends on the state it finds: an active object becomes
 * inactive and the reverse, so two runs on one object cancel out.
 */
#pragma once

#include <string>

#include "engine/reflection/Reflect.h"
#include "loomwork/core/actions/IAction.h"
#include "loomwork/core/targets/TargetGameObject.h"

namespace Loomwork::Core
{

// Flips the target object's own active flag.
class ActionToggleActive : public IAction
{
    ENGINE_COMPONENT(ActionToggleActive, IAction)

public:
    TargetGameObject target;

    using IAction::InstantExecute;
    bool InstantExecute(const Target& invoker, ActionSpan actions, int index) override;

    static void Reflect(Engine::TypeBuilder<ActionToggleActive>& type);
};

} // namespace Loomwork::Core
