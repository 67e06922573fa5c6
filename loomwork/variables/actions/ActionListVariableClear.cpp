#include "loomwork/variables/actions/ActionListVariableClear.h"

#include "loomwork/variables/VariablesManager.h"

#include <variant>

namespace Loomwork::Variables
{

namespace
{

bool IsEmptyElement(const VariableValue& value)
{
    if (const auto* object = std::get_if<Engine::Ref<Engine::GameObject>>(&value))
        return !*object;
    if (const auto* sprite = std::get_if<Engine::Ref<Engine::Sprite>>(&value))
        return !*sprite;
    return IsEmpty(value);
}

} // namespace

bool ActionListVariableClear::InstantExecute(const Target& target, ActionSpan actions, int index)
{
    (void)actions;
    (void)index;
    ListVariables* list = listVariables.GetListVariables(target.Get());
    if (list == nullptr)
        return true;
    // By index against the live count: a remove listener may change the list.
    for (int32_t i = VariablesManager::GetListCount(list) - 1; i >= 0; --i)
    {
        if (i >= list->Count())
            continue;
        if (clear == ClearType::ClearAll || IsEmptyElement(list->variables[static_cast<size_t>(i)].Get()))
            list->Remove(i);
    }
    return true;
}

void ActionListVariableClear::Reflect(Engine::TypeBuilder<ActionListVariableClear>& type)
{
    type.Name("Loomwork.Variables.ActionListVariableClear")
        .Base<Core::IAction>()
        .Field("clear", &ActionListVariableClear::clear)
        .Choices({"clearAll", "clearEmpty"})
        .Field("listVariables", &ActionListVariableClear::listVariables);
}

} // namespace Loomwork::Variables
