/*
 * Compares a three-component vector variable with the expected vector by squared distance.
 */
#include "loomwork/core/conditions/ConditionVariableVector3.h"

#include "loomwork/variables/VariableRead.h"

namespace Loomwork::Core
{

bool ConditionVariableVector3::Compare(Engine::GameObject* target)
{
    const Engine::Vector3 a =
        Variables::VariableRead::Required<Engine::Vector3>(variable.Get(target), variable);
    // The axes add up: 0.000006 on one gives 3.6e-11 and passes, on all three 1.08e-10 and fails.
    return (a - compareTo.GetValue(target)).SqrMagnitude() < SQUARED_TOLERANCE;
}

void ConditionVariableVector3::Reflect(Engine::TypeBuilder<ConditionVariableVector3>& type)
{
    type.Name("Loomwork.Core.ConditionVariableVector3")
        .Base<ConditionVariableValue<Variables::Vector3Property>>();
}

} // namespace Loomwork::Core
