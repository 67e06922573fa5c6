#pragma once

#include <string_view>

namespace Loomwork::Core
{

// Entry point for evaluating designer-written arithmetic such as "(3 + 4.5) * -2 / 7": numbers,
// + - * /, unary signs and parentheses, in 32-bit floats.
class ExpressionEvaluator
{
public:
    // Throws Math::ExpressionError with a designer-readable message when the text is malformed.
    static float Evaluate(std::string_view expression);
};

} // namespace Loomwork::Core
