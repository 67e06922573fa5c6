#pragma once

#include "engine/reflection/Reflect.h"
#include "loomwork/core/actions/ActionVariablesAssignValue.h"

namespace Loomwork::Core
{

// Writes its constant number into the variable, whatever `valueFrom` names.
class ActionVariablesAssignNumber : public ActionVariablesAssignValue<float>
{
    ENGINE_COMPONENT(ActionVariablesAssignNumber, ActionVariablesAssignValue<float>)

public:
    ActionVariablesAssignNumber() : ActionVariablesAssignValue(1.0f) {}

    static void Reflect(Engine::TypeBuilder<ActionVariablesAssignNumber>& type);
};

} // namespace Loomwork::Core
