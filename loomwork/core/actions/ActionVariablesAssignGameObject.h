#pragma once

#include "engine/reflection/Reflect.h"
#include "engine/scene/GameObject.h"
#include "loomwork/core/actions/ActionVariablesAssignValue.h"

namespace Loomwork::Core
{

// Writes a scene object (the player, the invoker, the constant or a variable's value) into the variable;
// every source of `valueFrom` is honoured, and a value read from a variable is written as it is.
class ActionVariablesAssignGameObject : public ActionVariablesAssignValue<Engine::Ref<Engine::GameObject>>
{
    ENGINE_COMPONENT(ActionVariablesAssignGameObject,
                     ActionVariablesAssignValue<Engine::Ref<Engine::GameObject>>)

public:
    ActionVariablesAssignGameObject() : ActionVariablesAssignValue(Engine::Ref<Engine::GameObject>()) {}

    static void Reflect(Engine::TypeBuilder<ActionVariablesAssignGameObject>& type);

protected:
    Variables::VariableValue NewValue(Engine::GameObject* invoker) const override;
};

} // namespace Loomwork::Core
