/*
 * Resolves the list against the invoker and removes one element, chosen by the `select` and
 * `index` of the list reference.
 */
#include "loomwork/variables/actions/ActionListVariableRemove.h"

#include "loomwork/variables/VariablesManager.h"

namespace Loomwork::Variables
{

bool ActionListVariableRemove::InstantExecute(const Target& target, ActionSpan actions, int index)
{
    (void)actions;
    (void)index;
    ListVariables* list = listVariables.GetListVariables(target.Get());
    // A missing list counts as 0 too, so this test also keeps the call below from going through
    // null.
    if (VariablesManager::GetListCount(list) > 0)
        list->Remove(listVariables.select, listVariables.index);
    return true;
}

void ActionListVariableRemove::Reflect(Engine::TypeBuilder<ActionListVariableRemove>& type)
{
    type.Name("Loomwork.Variables.ActionListVariableRemove")
        .Base<Core::IAction>()
        .Field("listVariables", &ActionListVariableRemove::listVariables);
}

} // namespace Loomwork::Variables
