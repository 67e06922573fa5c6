/*
 * Supplies just the sum; the base's InstantExecute reads the variable, calls Operate and writes
 * the result back.
 */
#pragma once

#include "engine/reflection/Reflect.h"
#include "loomwork/variables/actions/ActionVariableOperationBase.h"

namespace Loomwork::Variables
{

// The variable plus `value`.
class ActionVariableAdd : public ActionVariableOperationBase
{
    ENGINE_COMPONENT(ActionVariableAdd, ActionVariableOperationBase)

public:
    static void Reflect(Engine::TypeBuilder<ActionVariableAdd>& type);

protected:
    // With 5 in the variable and a `value` of 2, 7 is written.
    float Operate(float current) const override { return current + value; }
};

} // namespace Loomwork::Variables
