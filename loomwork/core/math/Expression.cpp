/*
 * Each call builds its own parser, so no parse state carries over.
 */
#include "loomwork/core/math/Expression.h"

#include "loomwork/core/math/Parser.h"

namespace Loomwork::Core::Math
{

float Expression::Evaluate(std::string_view expression)
{
    Parser parser(expression);
    return parser.Evaluate();
}

} // namespace Loomwork::Core::Math
