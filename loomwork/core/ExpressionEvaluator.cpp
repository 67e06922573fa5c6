/*
 * Passes the text straight to Math::Expression, whose errors reach the caller uncaught.
 */
#include "loomwork/core/ExpressionEvaluator.h"

#include "loomwork/core/math/Expression.h"

namespace Loomwork::Core
{

float ExpressionEvaluator::Evaluate(std::string_view expression)
{
    return Math::Expression::Evaluate(expression);
}

} // namespace Loomwork::Core
