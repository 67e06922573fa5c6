#pragma once

#include <string>

#include "engine/reflection/Reflect.h"
#include "loomwork/core/actions/IAction.h"
#include "loomwork/variables/VariableProperty.h"

namespace Loomwork::Variables
{

// Evaluates an arithmetic expression and saves it in `result`: {0} stands for the value of
// `result` itself, {1} for `variable1`, {2} for `variable2` (each empty one counts as 0), so the
// default "{0} + 1" increments `result`. A malformed expression or a variable of another kind is
// an error: the list stops with it and `result` keeps its value.
class ActionVariableMath : public Core::IAction
{
    ENGINE_COMPONENT(ActionVariableMath, Core::IAction)

public:
    static constexpr const char* NOTE = "Evaluates a math expression and saves it in variable Result";

    std::string expression = "{0} + 1";
    VariableProperty result{VarType::GlobalVariable};
    VariableProperty variable1{VarType::GlobalVariable};
    VariableProperty variable2{VarType::GlobalVariable};

    using IAction::InstantExecute;
    bool InstantExecute(const Target& target, ActionSpan actions, int index) override;

    static void Reflect(Engine::TypeBuilder<ActionVariableMath>& type);

private:
    // The filled-in text, kept so a run does not allocate once it has grown.
    std::string text;
};

} // namespace Loomwork::Variables
