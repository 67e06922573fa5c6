#pragma once

#include "engine/reflection/Reflect.h"
#include "loomwork/core/actions/IAction.h"
#include "loomwork/variables/VariableProperty.h"

namespace Loomwork::Variables
{

// Reads a number variable (empty counts as 0), combines it with `value` and writes the result
// back. A variable of another kind is an error: the list stops and the variable keeps its value.
class ActionVariableOperationBase : public Core::IAction
{
    ENGINE_COMPONENT(ActionVariableOperationBase, Core::IAction)

public:
    VariableProperty variable{VarType::GlobalVariable};
    float value = 1.0f;

    using IAction::InstantExecute;
    bool InstantExecute(const Target& target, ActionSpan actions, int index) override;

    static void Reflect(Engine::TypeBuilder<ActionVariableOperationBase>& type);

protected:
    ActionVariableOperationBase() = default;
    virtual float Operate(float current) const = 0;
};

} // namespace Loomwork::Variables
