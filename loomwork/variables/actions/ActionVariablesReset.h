#pragma once

#include "engine/reflection/Reflect.h"
#include "loomwork/core/actions/IAction.h"

namespace Loomwork::Variables
{

// Puts every variable of every scope back to its design-time value, without change events.
class ActionVariablesReset : public Core::IAction
{
    ENGINE_COMPONENT(ActionVariablesReset, Core::IAction)

public:
    using IAction::InstantExecute;
    bool InstantExecute(const Target& target, ActionSpan actions, int index) override;

    static void Reflect(Engine::TypeBuilder<ActionVariablesReset>& type);
};

} // namespace Loomwork::Variables
