/*
 * Flips a flag variable by reading it, negating it and writing it back within one call.
 */
#include "loomwork/core/actions/ActionVariablesToggleBool.h"

#include "loomwork/variables/VariableRead.h"

namespace Loomwork::Core
{

bool ActionVariablesToggleBool::InstantExecute(const Target& target, ActionSpan actions, int index)
{
    (void)actions;
    (void)index;
    Engine::GameObject* invoker = target.Get();
    // The read and the write use the same invoker, so both resolve the variable alike, and a
    // failing read leaves before Set.
    const bool flag = Variables::VariableRead::Required<bool>(variable.Get(invoker), variable);
    variable.Set(!flag, invoker);
    return true;
}

void ActionVariablesToggleBool::Reflect(Engine::TypeBuilder<ActionVariablesToggleBool>& type)
{
    type.Name("Loomwork.Core.ActionVariablesToggleBool")
        .Base<IAction>()
        .Field("variable", &ActionVariablesToggleBool::variable);
}

} // namespace Loomwork::Core
