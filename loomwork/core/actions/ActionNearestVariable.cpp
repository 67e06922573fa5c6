/*
 * Matches objects by a local variable, turning the configured name into a key before the lookup.
 */
#include "loomwork/core/actions/ActionNearestVariable.h"

#include <algorithm>

#include "loomwork/variables/LocalVariables.h"

namespace Loomwork::Core
{

// Trims spaces, tabs and line breaks at both ends, then turns each inner space into a dash: " my
// variable " gives "my--variable". Inner tabs stay.
std::string ActionNearestVariable::VariableKey(std::string_view name)
{
    const auto isSpace = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
    while (!name.empty() && isSpace(name.front()))
        name.remove_prefix(1);
    while (!name.empty() && isSpace(name.back()))
        name.remove_suffix(1);
    std::string key(name);
    std::replace(key.begin(), key.end(), ' ', '-');
    return key;
}

bool ActionNearestVariable::FilterCondition(Engine::GameObject& item)
{
    // The filter runs per candidate, so the key is rebuilt only after variableName has changed.
    if (keyOf != variableName)
    {
        keyOf = variableName;
        key = VariableKey(variableName);
    }
    return Variables::LocalVariables::Find(&item, key, false) != nullptr;
}

void ActionNearestVariable::Reflect(Engine::TypeBuilder<ActionNearestVariable>& type)
{
    type.Name("Loomwork.Core.ActionNearestVariable")
        .Base<IActionNearest>()
        .Field("variableName", &ActionNearestVariable::variableName);
}

} // namespace Loomwork::Core
