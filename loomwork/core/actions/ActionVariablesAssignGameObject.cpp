/*
 * Supplies the object to assign through SourcedValue and registers the action under its name.
 */
#include "loomwork/core/actions/ActionVariablesAssignGameObject.h"

namespace Loomwork::Core
{

Variables::VariableValue ActionVariablesAssignGameObject::NewValue(Engine::GameObject* invoker) const
{
    // The lambda wraps a source object in a Ref, so a null source becomes an empty reference.
    return SourcedValue(invoker, value,
                        [](Engine::GameObject* source) -> Variables::VariableValue
                        { return Engine::Ref<Engine::GameObject>(source); });
}

void ActionVariablesAssignGameObject::Reflect(Engine::TypeBuilder<ActionVariablesAssignGameObject>& type)
{
    type.Name("Loomwork.Core.ActionVariablesAssignGameObject")
        .Base<ActionVariablesAssignValue<Engine::Ref<Engine::GameObject>>>();
}

} // namespace Loomwork::Core
