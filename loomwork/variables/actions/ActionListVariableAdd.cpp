#include "loomwork/variables/actions/ActionListVariableAdd.h"

namespace Loomwork::Variables
{

bool ActionListVariableAdd::InstantExecute(const Target& target, ActionSpan actions, int index)
{
    (void)actions;
    (void)index;
    ListVariables* list = listVariables.GetListVariables(target.Get());
    if (list == nullptr)
        return true;
    if (Engine::GameObject* object = item.GetGameObject(target.Get()))
        list->Push(Engine::Ref<Engine::GameObject>(object), listVariables.select, listVariables.index);
    return true;
}

void ActionListVariableAdd::Reflect(Engine::TypeBuilder<ActionListVariableAdd>& type)
{
    type.Name("Loomwork.Variables.ActionListVariableAdd")
        .Base<Core::IAction>()
        .Field("listVariables", &ActionListVariableAdd::listVariables)
        .Field("item", &ActionListVariableAdd::item);
}

} // namespace Loomwork::Variables
