/*
 * Tests a flag variable for equality with the expected flag. Both sides are read with the same
 * target, and the inherited `comparison` is not consulted.
 */
#include "loomwork/core/conditions/ConditionVariableBool.h"

#include "loomwork/variables/VariableRead.h"

namespace Loomwork::Core
{

bool ConditionVariableBool::Compare(Engine::GameObject* target)
{
    return Variables::VariableRead::Required<bool>(variable.Get(target), variable) ==
           compareTo.GetValue(target);
}

void ConditionVariableBool::Reflect(Engine::TypeBuilder<ConditionVariableBool>& type)
{
    type.Name("Loomwork.Core.ConditionVariableBool").Base<ConditionVariableValue<Variables::BoolProperty>>();
}

} // namespace Loomwork::Core
