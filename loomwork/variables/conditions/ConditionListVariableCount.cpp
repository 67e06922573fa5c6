/*
 * Resolves a list against the target and compares its size with a fixed number, with the list's
 * size on the left: LessThan is true when the list has fewer elements than `count`.
 */
#include "loomwork/variables/conditions/ConditionListVariableCount.h"

#include "loomwork/variables/VariablesManager.h"

namespace Loomwork::Variables
{

bool ConditionListVariableCount::Check(const Target& target)
{
    ListVariables* list = listVariable.GetListVariables(target.Get());
    // Tested apart from the count, since a missing list would otherwise pass as an empty one and
    // satisfy Equals with 0.
    if (list == nullptr)
        return false;
    const int32_t n = VariablesManager::GetListCount(list);
    switch (comparison)
    {
    case Comparison::Equals:
        return n == count;
    case Comparison::Different:
        return n != count;
    case Comparison::LessThan:
        return n < count;
    case Comparison::GreaterThan:
        return n > count;
    }
    // Reached when `comparison` holds a number outside the four named values.
    return false;
}

void ConditionListVariableCount::Reflect(Engine::TypeBuilder<ConditionListVariableCount>& type)
{
    type.Name("Loomwork.Variables.ConditionListVariableCount")
        .Base<Core::ICondition>()
        .Field("listVariable", &ConditionListVariableCount::listVariable)
        .Field("comparison", &ConditionListVariableCount::comparison)
        .Choices({"equals", "different", "lessThan", "greaterThan"})
        .Field("count", &ConditionListVariableCount::count);
}

} // namespace Loomwork::Variables
