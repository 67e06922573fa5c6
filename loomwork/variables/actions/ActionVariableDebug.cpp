/*
 * Logs a variable's label together with its current value, read against the invoker.
 */
#include "loomwork/variables/actions/ActionVariableDebug.h"

#include "engine/log/Log.h"

namespace Loomwork::Variables
{

bool ActionVariableDebug::InstantExecute(const Target& target, ActionSpan actions, int index)
{
    (void)actions;
    (void)index;
    // Joined, never formatted: names and values are designer text.
    Engine::Log::Info(variable.ToString() + ": " + variable.ToStringValue(target.Get()), this);
    return true;
}

// `variable` is this action's one setting; the log level and the layout of the line are fixed in
// InstantExecute.
void ActionVariableDebug::Reflect(Engine::TypeBuilder<ActionVariableDebug>& type)
{
    type.Name("Loomwork.Variables.ActionVariableDebug")
        .Base<Core::IAction>()
        .Field("variable", &ActionVariableDebug::variable);
}

} // namespace Loomwork::Variables
