#pragma once

#include "engine/reflection/Reflect.h"
#include "loomwork/core/actions/ActionVariablesAssignValue.h"

namespace Loomwork::Core
{

// Writes its constant flag into the variable, whatever `valueFrom` names.
class ActionVariablesAssignBool : public ActionVariablesAssignValue<bool>
{
    ENGINE_COMPONENT(ActionVariablesAssignBool, ActionVariablesAssignValue<bool>)

public:
    ActionVariablesAssignBool() : ActionVariablesAssignValue(true) {}

    static void Reflect(Engine::TypeBuilder<ActionVariablesAssignBool>& type);
};

} // namespace Loomwork::Core
