#pragma once

#include "engine/reflection/Reflect.h"
#include "loomwork/core/actions/ActionVariablesAssignValue.h"
#include <string>

namespace Loomwork::Core
{

// Writes a text (the player's or invoker's name, the constant or a variable's value) into the variable; every
// source of `valueFrom` is honoured, and a value read from a variable is written as it is.
class ActionVariablesAssignString : public ActionVariablesAssignValue<std::string>
{
    ENGINE_COMPONENT(ActionVariablesAssignString, ActionVariablesAssignValue<std::string>)

public:
    ActionVariablesAssignString() : ActionVariablesAssignValue(std::string()) {}

    static void Reflect(Engine::TypeBuilder<ActionVariablesAssignString>& type);

protected:
    Variables::VariableValue NewValue(Engine::GameObject* invoker) const override;
};

} // namespace Loomwork::Core
