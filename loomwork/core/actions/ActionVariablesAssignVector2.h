#pragma once

#include "engine/math/Vector2.h"
#include "engine/reflection/Reflect.h"
#include "loomwork/core/actions/ActionVariablesAssignValue.h"

namespace Loomwork::Core
{

// Writes a 2D vector (the player's or invoker's world position on the ground plane as (x, z), the constant or
// a variable's value) into the variable; every source of `valueFrom` is honoured, and a value read from a
// variable is written as it is.
class ActionVariablesAssignVector2 : public ActionVariablesAssignValue<Engine::Vector2>
{
    ENGINE_COMPONENT(ActionVariablesAssignVector2, ActionVariablesAssignValue<Engine::Vector2>)

public:
    ActionVariablesAssignVector2() : ActionVariablesAssignValue(Engine::Vector2()) {}

    static void Reflect(Engine::TypeBuilder<ActionVariablesAssignVector2>& type);

protected:
    Variables::VariableValue NewValue(Engine::GameObject* invoker) const override;
};

} // namespace Loomwork::Core
