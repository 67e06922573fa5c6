#pragma once

#include "engine/math/Color.h"
#include "engine/reflection/Reflect.h"
#include "loomwork/core/actions/ActionVariablesAssignValue.h"

namespace Loomwork::Core
{

// Writes its constant colour into the variable, whatever `valueFrom` names.
class ActionVariablesAssignColor : public ActionVariablesAssignValue<Engine::Color>
{
    ENGINE_COMPONENT(ActionVariablesAssignColor, ActionVariablesAssignValue<Engine::Color>)

public:
    ActionVariablesAssignColor() : ActionVariablesAssignValue(Engine::Color(1.0f, 1.0f, 1.0f, 1.0f)) {}

    static void Reflect(Engine::TypeBuilder<ActionVariablesAssignColor>& type);
};

} // namespace Loomwork::Core
