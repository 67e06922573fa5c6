/*
 * Supplies the 3D vector to assign, taken from a source object's position where one is used, and
 * registers the action.
 */
#include "loomwork/core/actions/ActionVariablesAssignVector3.h"

#include "engine/scene/Transform.h"

namespace Loomwork::Core
{

Variables::VariableValue ActionVariablesAssignVector3::NewValue(Engine::GameObject* invoker) const
{
    return SourcedValue(invoker, value,
                        [](Engine::GameObject* source) -> Variables::VariableValue {
                            // The null test must come before GetTransform; a missing source
                            // assigns a default vector instead.
                            return source != nullptr ? source->GetTransform().GetPosition()
                                                     : Engine::Vector3();
                        });
}

void ActionVariablesAssignVector3::Reflect(Engine::TypeBuilder<ActionVariablesAssignVector3>& type)
{
    type.Name("Loomwork.Core.ActionVariablesAssignVector3")
        .Base<ActionVariablesAssignValue<Engine::Vector3>>();
}

} // namespace Loomwork::Core
