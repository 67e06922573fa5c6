/*
 * Compares a two-component vector variable with the expected vector by squared distance.
 */
#include "loomwork/core/conditions/ConditionVariableVector2.h"

#include "loomwork/variables/VariableRead.h"

namespace Loomwork::Core
{

bool ConditionVariableVector2::Compare(Engine::GameObject* target)
{
    const Engine::Vector2 a =
        Variables::VariableRead::Required<Engine::Vector2>(variable.Get(target), variable);
    // A difference of (0.000003, 0.000004) has a squared length of 2.5e-11, below the bound, so
    // the vectors count as equal.
    return (a - compareTo.GetValue(target)).SqrMagnitude() < SQUARED_TOLERANCE;
}

void ConditionVariableVector2::Reflect(Engine::TypeBuilder<ConditionVariableVector2>& type)
{
    type.Name("Loomwork.Core.ConditionVariableVector2")
        .Base<ConditionVariableValue<Variables::Vector2Property>>();
}

} // namespace Loomwork::Core
