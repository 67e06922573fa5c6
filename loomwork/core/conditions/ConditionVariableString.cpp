/*
 * Compares a variable's text with the expected text, both read with the same target.
 */
#include "loomwork/core/conditions/ConditionVariableString.h"

#include <string>
#include <variant>

namespace Loomwork::Core
{

bool ConditionVariableString::Compare(Engine::GameObject* target)
{
    const Variables::VariableValue held = variable.Get(target);
    const std::string expected = compareTo.GetValue(target);
    // Settled before the type test, which would refuse an empty variable that holds no string even
    // when the expected text is empty.
    if (Variables::IsEmpty(held))
        return expected.empty();
    const auto* text = std::get_if<std::string>(&held);
    return text != nullptr && *text == expected;
}

void ConditionVariableString::Reflect(Engine::TypeBuilder<ConditionVariableString>& type)
{
    type.Name("Loomwork.Core.ConditionVariableString")
        .Base<ConditionVariableValue<Variables::StringProperty>>();
}

} // namespace Loomwork::Core
