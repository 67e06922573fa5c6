#pragma once

#include "engine/reflection/Reflect.h"
#include "loomwork/variables/actions/ActionVariableOperationBase.h"

namespace Loomwork::Variables
{

// The variable divided by `value`, in float arithmetic: dividing by 0 stores an infinity, or
// not-a-number for 0 / 0.
class ActionVariableDivide : public ActionVariableOperationBase
{
    ENGINE_COMPONENT(ActionVariableDivide, ActionVariableOperationBase)

public:
    static void Reflect(Engine::TypeBuilder<ActionVariableDivide>& type);

protected:
    float Operate(float current) const override { return current / value; }
};

} // namespace Loomwork::Variables
