#include "loomwork/core/conditions/ConditionVariableNumber.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "loomwork/variables/VariableRead.h"

namespace Loomwork::Core
{

bool ConditionVariableNumber::Compare(Engine::GameObject* target)
{
    const float a = Variables::VariableRead::NumberOrZero(variable.Get(target), variable);
    const float b = compareTo.GetValue(target);
    switch (comparison)
    {
    case Comparison::Equal:
        return std::fabs(b - a) < std::max(0.000001f * std::max(std::fabs(a), std::fabs(b)),
                                           8.0f * std::numeric_limits<float>::denorm_min());
    case Comparison::EqualInteger:
        // rint rounds halves to the even neighbour (2.5 and 2 are equal, 3.5 and 4 too); the
        // rounded values are compared as floats, so numbers beyond the integers' range compare too.
        return std::rint(a) == std::rint(b);
    case Comparison::Less:
        return a < b;
    case Comparison::LessOrEqual:
        return a <= b;
    case Comparison::Greater:
        return a > b;
    case Comparison::GreaterOrEqual:
        return a >= b;
    }
    return false;
}

void ConditionVariableNumber::Reflect(Engine::TypeBuilder<ConditionVariableNumber>& type)
{
    type.Name("Loomwork.Core.ConditionVariableNumber")
        .Base<ConditionVariableValue<Variables::NumberProperty>>();
}

} // namespace Loomwork::Core
