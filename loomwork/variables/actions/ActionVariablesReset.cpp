/*
 * Forwards to VariablesManager::Reset, which does the whole job.
 */
#include "loomwork/variables/actions/ActionVariablesReset.h"

#include "loomwork/variables/VariablesManager.h"

namespace Loomwork::Variables
{

bool ActionVariablesReset::InstantExecute(const Target& target, ActionSpan actions, int index)
{
    (void)target;
    (void)actions;
    (void)index;
    // The reset is not tied to an invoker, so the target is ignored and it makes no difference who
    // runs the action.
    VariablesManager::Reset();
    return true;
}

void ActionVariablesReset::Reflect(Engine::TypeBuilder<ActionVariablesReset>& type)
{
    type.Name("Loomwork.Variables.ActionVariablesReset").Base<Core::IAction>();
}

} // namespace Loomwork::Variables
