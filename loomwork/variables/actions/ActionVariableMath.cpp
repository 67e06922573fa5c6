/*
 * Computes an expression over up to three variables: their values are read as numbers, written
 * into the text in place of the placeholders, and the evaluated text goes to `result`.
 */
#include "loomwork/variables/actions/ActionVariableMath.h"

#include "loomwork/core/ExpressionEvaluator.h"
#include "loomwork/variables/VariableRead.h"
#include "loomwork/variables/actions/ExpressionText.h"

namespace Loomwork::Variables
{

bool ActionVariableMath::InstantExecute(const Target& target, ActionSpan actions, int index)
{
    (void)actions;
    (void)index;
    Engine::GameObject* invoker = target.Get();
    // The position in this array is the placeholder's digit, so the order must stay. The three are
    // read even when the expression names fewer, so a wrong kind in an unused one is still an
    // error.
    const std::array<float, ExpressionText::PLACEHOLDERS> numbers = {
        VariableRead::NumberOrZero(result.Get(invoker), result),
        VariableRead::NumberOrZero(variable1.Get(invoker), variable1),
        VariableRead::NumberOrZero(variable2.Get(invoker), variable2)};
    ExpressionText::Fill(text, expression, numbers);
    // With "{0} + {1}", 2 in `result` and 3 in `variable1`, the text is "2 + 3" and 5 is stored.
    result.Set(Core::ExpressionEvaluator::Evaluate(text), invoker);
    return true;
}

void ActionVariableMath::Reflect(Engine::TypeBuilder<ActionVariableMath>& type)
{
    type.Name("Loomwork.Variables.ActionVariableMath")
        .Base<Core::IAction>()
        .Field("expression", &ActionVariableMath::expression)
        .Field("result", &ActionVariableMath::result)
        .Field("variable1", &ActionVariableMath::variable1)
        .Field("variable2", &ActionVariableMath::variable2);
}

} // namespace Loomwork::Variables
