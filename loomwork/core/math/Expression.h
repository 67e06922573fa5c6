#pragma once

#include <string_view>

namespace Loomwork::Core::Math
{

class Expression
{
public:
    // Parses and evaluates arithmetic text in 32-bit floats. Throws ExpressionError when the text
    // is malformed; division by zero is not an error and follows float arithmetic.
    static float Evaluate(std::string_view expression);
};

} // namespace Loomwork::Core::Math
