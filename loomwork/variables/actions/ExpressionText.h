#pragma once

#include <array>
#include <string>
#include <string_view>

namespace Loomwork::Variables
{

// Writes numbers into an arithmetic template as text the expression evaluator reads back as the
// very same float: plain decimal digits with a dot (never an exponent or a decimal comma, which
// the evaluator refuses), the shortest that round-trip. A negative number is put in parentheses so
// it stays one operand after any operator; infinities and not-a-number are written as divisions
// that give them.
class ExpressionText
{
public:
    static constexpr std::size_t PLACEHOLDERS = 3;

    // `expression` with every {0}, {1} and {2} replaced by the numbers, into `out` (cleared first,
    // its storage kept). Nothing else of the text is interpreted.
    static void Fill(std::string& out, std::string_view expression,
                     const std::array<float, PLACEHOLDERS>& numbers);
    static void AppendNumber(std::string& out, float number);
};

} // namespace Loomwork::Variables
