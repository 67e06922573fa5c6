/*
 * Supplies the 2D vector to assign, flattening a source object's position, and registers the
 * action.
 */
#include "loomwork/core/actions/ActionVariablesAssignVector2.h"

#include "engine/scene/Transform.h"

namespace Loomwork::Core
{

Variables::VariableValue ActionVariablesAssignVector2::NewValue(Engine::GameObject* invoker) const
{
    return SourcedValue(invoker, value,
                        [](Engine::GameObject* source) -> Variables::VariableValue
                        {
                            // Without a source object there is no transform to read, so a default
                            // vector is assigned.
                            if (source == nullptr)
                                return Engine::Vector2();
                            const Engine::Vector3 position = source->GetTransform().GetPosition();
                            // Height is dropped: a position of (3, 5, 7) is written as (3, 7).
                            return Engine::Vector2(position.x, position.z);
                        });
}

void ActionVariablesAssignVector2::Reflect(Engine::TypeBuilder<ActionVariablesAssignVector2>& type)
{
    type.Name("Loomwork.Core.ActionVariablesAssignVector2")
        .Base<ActionVariablesAssignValue<Engine::Vector2>>();
}

} // namespace Loomwork::Core
