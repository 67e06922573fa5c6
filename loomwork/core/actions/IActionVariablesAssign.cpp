/*
 * Passes the invoker to the derived action's `ExecuteAssignement` and reports the action as
 * instant. `SourcedValue` is the helper such an action can call from there, giving its own
 * constant and a function that turns an object into a value.
 */
#include "loomwork/core/actions/IActionVariablesAssign.h"

#include <stdexcept>

#include "loomwork/core/hooks/HookPlayer.h"

namespace Loomwork::Core
{

bool IActionVariablesAssign::InstantExecute(const Target& target, ActionSpan actions, int index)
{
    (void)actions;
    (void)index;
    // An error thrown in here, such as the one for a missing player, leaves before true is
    // returned.
    ExecuteAssignement(target.Get());
    return true;
}

Variables::VariableValue IActionVariablesAssign::SourcedValue(Engine::GameObject* invoker,
                                                              const Variables::VariableValue& constant,
                                                              ObjectValue fromObject) const
{
    switch (valueFrom)
    {
    case ValueFrom::Player:
        if (Hooks::HookPlayer* player = Hooks::HookPlayer::Instance())
            return fromObject(&player->GetGameObject());
        throw std::runtime_error("There is no player to assign the value from");
    case ValueFrom::Invoker:
        return fromObject(invoker);
    case ValueFrom::Constant:
        return constant;
    case ValueFrom::GlobalVariable:
        // The variable sources bypass `fromObject`, so the result has whatever type the variable
        // holds.
        return global.Get(invoker);
    case ValueFrom::LocalVariable:
        return local.Get(invoker);
    case ValueFrom::ListVariable:
        return list.Get(invoker);
    }
    // Reached when `valueFrom` holds a number outside the enumeration, such as 6; the constant
    // then stands in.
    return constant;
}

void IActionVariablesAssign::Reflect(Engine::TypeBuilder<IActionVariablesAssign>& type)
{
    // The choice names follow the order of the enumeration, so globalVariable, the fourth, matches
    // value 3.
    type.Name("Loomwork.Core.IActionVariablesAssign")
        .Base<IAction>()
        .Field("valueFrom", &IActionVariablesAssign::valueFrom)
        .Choices({"player", "invoker", "constant", "globalVariable", "localVariable", "listVariable"})
        .Field("global", &IActionVariablesAssign::global)
        .Field("local", &IActionVariablesAssign::local)
        .Field("list", &IActionVariablesAssign::list);
}

} // namespace Loomwork::Core
