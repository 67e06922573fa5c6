/*
 * Holds the read, combine and write steps shared by the arithmetic actions; a derived class
 * supplies Operate.
 */
#include "loomwork/variables/actions/ActionVariableOperationBase.h"

#include "loomwork/variables/VariableRead.h"

namespace Loomwork::Variables
{

bool ActionVariableOperationBase::InstantExecute(const Target& target, ActionSpan actions, int index)
{
    (void)actions;
    (void)index;
    Engine::GameObject* invoker = target.Get();
    // Read and write use the same invoker, so they reach the same variable. An empty variable with
    // an added `value` of 1 becomes 0 + 1 = 1.
    const float current = VariableRead::NumberOrZero(variable.Get(invoker), variable);
    variable.Set(Operate(current), invoker);
    return true;
}

void ActionVariableOperationBase::Reflect(Engine::TypeBuilder<ActionVariableOperationBase>& type)
{
    type.Name("Loomwork.Variables.ActionVariableOperationBase")
        .Base<Core::IAction>()
        .Field("variable", &ActionVariableOperationBase::variable)
        .Field("value", &ActionVariableOperationBase::value);
}

} // namespace Loomwork::Variables
