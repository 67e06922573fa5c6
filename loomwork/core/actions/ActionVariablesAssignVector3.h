#pragma once

#include "engine/math/Vector3.h"
#include "engine/reflection/Reflect.h"
#include "loomwork/core/actions/ActionVariablesAssignValue.h"

namespace Loomwork::Core
{

// Writes a 3D vector (the player's or invoker's world position, the constant or a variable's value) into the
// variable; every source of `valueFrom` is honoured, and a value read from a variable is written as it is.
class ActionVariablesAssignVector3 : public ActionVariablesAssignValue<Engine::Vector3>
{
    ENGINE_COMPONENT(ActionVariablesAssignVector3, ActionVariablesAssignValue<Engine::Vector3>)

public:
    ActionVariablesAssignVector3() : ActionVariablesAssignValue(Engine::Vector3()) {}

    static void Reflect(Engine::TypeBuilder<ActionVariablesAssignVector3>& type);

protected:
    Variables::VariableValue NewValue(Engine::GameObject* invoker) const override;
};

} // namespace Loomwork::Core
