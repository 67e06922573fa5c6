/*
 * Supplies just the difference; the base's InstantExecute reads the variable, calls Operate and
 * writes the result back.
 */
#pragma once

#include "engine/reflection/Reflect.h"
#include "loomwork/variables/actions/ActionVariableOperationBase.h"

namespace Loomwork::Variables
{

// The variable minus `value`.
class ActionVariableSubtract : public ActionVariableOperationBase
{
    ENGINE_COMPONENT(ActionVariableSubtract, ActionVariableOperationBase)

public:
    static void Reflect(Engine::TypeBuilder<ActionVariableSubtract>& type);

protected:
    // The variable is the left operand: 5 with a `value` of 2 gives 3.
    float Operate(float current) const override { return current - value; }
};

} // namespace Loomwork::Variables
