/*
 * Copies a template character by character and puts a number's text where a placeholder stands.
 */
#include "loomwork/variables/actions/ExpressionText.h"

#include <charconv>
#include <cmath>

namespace Loomwork::Variables
{

void ExpressionText::Fill(std::string& out, std::string_view expression,
                          const std::array<float, PLACEHOLDERS>& numbers)
{
    out.clear();
    std::size_t i = 0;
    while (i < expression.size())
    {
        const char c = expression[i];
        // The length test comes before the two look-ahead reads. "{1}*2" with -3 as the second
        // number becomes "(-3)*2", while "{3}" or a lone brace is copied as it is.
        if (c == '{' && i + 2 < expression.size() && expression[i + 2] == '}' && expression[i + 1] >= '0' &&
            expression[i + 1] < static_cast<char>('0' + PLACEHOLDERS))
        {
            AppendNumber(out, numbers[static_cast<std::size_t>(expression[i + 1] - '0')]);
            i += 3;
            continue;
        }
        out.push_back(c);
        ++i;
    }
}

void ExpressionText::AppendNumber(std::string& out, float number)
{
    if (std::isnan(number))
    {
        out += "(0/0)";
        return;
    }
    if (std::isinf(number))
    {
        out += number > 0 ? "(1/0)" : "(-1/0)";
        return;
    }
    // The longest fixed text of a float: 39 integer digits, or "0." and 149 fractional digits.
    char digits[160];
    // Zero of either sign goes without parentheses; the digits come from the absolute value, so
    // the sign is added by hand.
    const bool negative = std::signbit(number) && number != 0.0f;
    const auto written =
        std::to_chars(digits, digits + sizeof(digits), std::fabs(number), std::chars_format::fixed);
    if (negative)
        out += "(-";
    // to_chars writes no terminating null, so the end pointer marks the length.
    out.append(digits, written.ptr);
    if (negative)
        out += ')';
}

} // namespace Loomwork::Variables
