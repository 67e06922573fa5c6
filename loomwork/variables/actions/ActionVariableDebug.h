/*
 * An action that reads one variable and reports it without changing it.
 */
#pragma once

#include "engine/reflection/Reflect.h"
#include "loomwork/core/actions/IAction.h"
#include "loomwork/variables/VariableProperty.h"

namespace Loomwork::Variables
{

// Writes "<variable>: <value>" to the log as information.
class ActionVariableDebug : public Core::IAction
{
    ENGINE_COMPONENT(ActionVariableDebug, Core::IAction)

public:
    // Resolved against the invoker at each run, so the same action can log different values for
    // different invokers.
    VariableProperty variable;

    using IAction::InstantExecute;
    bool InstantExecute(const Target& target, ActionSpan actions, int index) override;

    static void Reflect(Engine::TypeBuilder<ActionVariableDebug>& type);
};

} // namespace Loomwork::Variables
