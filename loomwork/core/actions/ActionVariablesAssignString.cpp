/*
 * Supplies the text to assign, turning a source object into its name, and registers the action.
 */
#include "loomwork/core/actions/ActionVariablesAssignString.h"

namespace Loomwork::Core
{

Variables::VariableValue ActionVariablesAssignString::NewValue(Engine::GameObject* invoker) const
{
    // A null source gives an empty string, so the variable is still written.
    return SourcedValue(invoker, value,
                        [](Engine::GameObject* source) -> Variables::VariableValue
                        { return source != nullptr ? source->GetName() : std::string(); });
}

void ActionVariablesAssignString::Reflect(Engine::TypeBuilder<ActionVariablesAssignString>& type)
{
    type.Name("Loomwork.Core.ActionVariablesAssignString").Base<ActionVariablesAssignValue<std::string>>();
}

} // namespace Loomwork::Core
