#include "loomwork/variables/actions/ActionListVariableIterator.h"

namespace Loomwork::Variables
{

bool ActionListVariableIterator::InstantExecute(const Target& target, ActionSpan actions, int index)
{
    (void)actions;
    (void)index;
    Engine::GameObject* invoker = target.Get();
    ListVariables* list = listVariables.GetListVariables(invoker);
    if (list == nullptr)
        return true;
    switch (operation)
    {
    case Operation::VariableToIterator:
        list->SetInterator(pointer.GetInt(invoker));
        break;
    case Operation::IteratorToVariable:
        variable.Set(static_cast<float>(list->iterator), invoker);
        break;
    case Operation::IteratorToNext:
        list->NextIterator();
        break;
    case Operation::IteratorToPrevious:
        list->PrevIterator();
        break;
    }
    return true;
}

void ActionListVariableIterator::Reflect(Engine::TypeBuilder<ActionListVariableIterator>& type)
{
    type.Name("Loomwork.Variables.ActionListVariableIterator")
        .Base<Core::IAction>()
        .Field("operation", &ActionListVariableIterator::operation)
        .Choices({"variableToIterator", "iteratorToVariable", "iteratorToNext", "iteratorToPrevious"})
        .Field("listVariables", &ActionListVariableIterator::listVariables)
        .Field("variable", &ActionListVariableIterator::variable)
        .Field("pointer", &ActionListVariableIterator::pointer);
}

} // namespace Loomwork::Variables
