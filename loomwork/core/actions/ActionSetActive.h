#pragma once

#include <string>

#include "engine/reflection/Reflect.h"
#include "loomwork/core/actions/IAction.h"
#include "loomwork/core/targets/TargetGameObject.h"

namespace Loomwork::Core
{

// Activates or deactivates the target object; a missing target is nothing to do.
class ActionSetActive : public IAction
{
    ENGINE_COMPONENT(ActionSetActive, IAction)

public:
    TargetGameObject target{TargetGameObject::Target::GameObject};
    bool active = true;

    using IAction::InstantExecute;
    bool InstantExecute(const Target& invoker, ActionSpan actions, int index) override;

    static void Reflect(Engine::TypeBuilder<ActionSetActive>& type);
};

} // namespace Loomwork::Core
