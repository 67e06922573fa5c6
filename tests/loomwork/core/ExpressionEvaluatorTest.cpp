/*
 * Checks the arithmetic evaluator from text to float through two tables, one of expressions with
 * exact results and one with exact error messages, then through separate tests for what tables
 * express poorly: NaN, the nesting limit and very long operator chains. Both tables feed a
 * parameterized test that calls Evaluate, directly or through ErrorOf. The last test drives the
 * tokenizer alone, without the evaluator.
 */
#include "loomwork/core/ExpressionEvaluator.h"

#include <cmath>
#include <limits>
#include <string>

#include <gtest/gtest.h>

#include "loomwork/core/math/ExpressionError.h"
#include "loomwork/core/math/Tokenizer.h"
#include "tests/support/PrintableText.h"

#include <ostream>

namespace Loomwork::Core
{
namespace
{

using Math::ExpressionError;

std::string Repeat(const std::string& part, int count)
{
    std::string out;
    for (int i = 0; i < count; ++i)
    {
        out += part;
    }
    return out;
}

// A text that evaluates without error yields a marker string matching no expected message, so a
// missing throw shows up as an ordinary mismatch. Exceptions of other types are not caught and
// fail the test by themselves.
std::string ErrorOf(const std::string& text)
{
    try
    {
        ExpressionEvaluator::Evaluate(text);
    }
    catch (const ExpressionError& error)
    {
        return error.what();
    }
    return "<no error>";
}

struct ValidCase
{
    std::string text;
    float expected;
};

// Test names show the expression, not its bytes.
void PrintTo(const ValidCase& c, std::ostream* out)
{
    *out << Engine::Testing::PrintableText(c.text);
}

class ValidExpression : public testing::TestWithParam<ValidCase>
{
};

// The comparison is exact, without tolerance. That is why expected values such as 0.1f + 0.2f are
// written as float expressions: they go through the same roundings as the evaluator.
TEST_P(ValidExpression, EvaluatesInFloat)
{
    const ValidCase& c = GetParam();
    EXPECT_EQ(ExpressionEvaluator::Evaluate(c.text), c.expected) << c.text;
}

// 16777216 is 2^24, where floats are 2 apart, so adding 1 rounds back to the same value. The two
// std::string cases pass their length explicitly because a plain literal would be cut at the
// embedded null; the evaluator itself stops there, so "1 + 2", null, " * 10" gives 3 and not 21.
INSTANTIATE_TEST_SUITE_P(
    Table, ValidExpression,
    testing::Values(
        ValidCase{"2 + 3 * 4", 14.0f}, ValidCase{"(2 + 3) * 4", 20.0f}, ValidCase{"--4", 4.0f},
        ValidCase{"+-+4", -4.0f}, ValidCase{"   7   ", 7.0f}, ValidCase{"\t1\n+\r2\v*\f3", 7.0f},
        ValidCase{"\u00A01\u2003+\u30002\u2028\u2029\u200A", 3.0f}, ValidCase{"8 - 3 - 2", 3.0f},
        ValidCase{"8 / 4 / 2", 1.0f}, ValidCase{"-2 * 3", -6.0f}, ValidCase{"2 - -3", 5.0f},
        ValidCase{"-(2 + 1) * 2", -6.0f}, ValidCase{".5", 0.5f}, ValidCase{"2.", 2.0f},
        ValidCase{"0.1 + 0.2", 0.1f + 0.2f}, ValidCase{"(3 + 4.5) * -2 / 7", (3.0f + 4.5f) * -2.0f / 7.0f},
        ValidCase{"1 / 3", 1.0f / 3.0f}, ValidCase{"16777216 + 1", 16777216.0f}, ValidCase{"007", 7.0f},
        ValidCase{"0.0000000000000000000000000000000000000000000000001", 0.0f},
        ValidCase{std::string("1 + 2\0 * 10", 11), 3.0f}, ValidCase{std::string("4\0garbage)(", 11), 4.0f}));

// Kept apart from the table because NaN compares unequal even to itself, so the 0 / 0 result can
// only be tested with isnan.
TEST(ExpressionEvaluator, DivisionByZeroFollowsFloatArithmetic)
{
    EXPECT_EQ(ExpressionEvaluator::Evaluate("1 / 0"), std::numeric_limits<float>::infinity());
    EXPECT_EQ(ExpressionEvaluator::Evaluate("-1 / 0"), -std::numeric_limits<float>::infinity());
    EXPECT_TRUE(std::isnan(ExpressionEvaluator::Evaluate("0 / 0")));
}

struct InvalidCase
{
    std::string text;
    std::string message;
};

// GoogleTest finds this overload through the argument's namespace, so it has to stay in the same
// namespace as InvalidCase.
void PrintTo(const InvalidCase& c, std::ostream* out)
{
    *out << Engine::Testing::PrintableText(c.text);
}

class InvalidExpression : public testing::TestWithParam<InvalidCase>
{
};

TEST_P(InvalidExpression, RaisesTheExactMessage)
{
    const InvalidCase& c = GetParam();
    EXPECT_EQ(ErrorOf(c.text), c.message) << c.text;
}

// The message depends on where parsing stops: "1 2" leaves text over, while "(1 2)" is still
// waiting for its parenthesis. Broken UTF-8 is reported as the replacement character U+FFFD. Forty
// nines are about 1e40, above the float maximum of roughly 3.4e38. Parentheses and minus signs
// share one depth count, so 200 repeats of "-(" reach 400 levels and fail although neither kind
// alone passes 256. With 100000 open parentheses the depth error comes before any
// missing-parenthesis error.
INSTANTIATE_TEST_SUITE_P(
    Table, InvalidExpression,
    testing::Values(
        InvalidCase{"", "Unexpected token: EOF"}, InvalidCase{"   ", "Unexpected token: EOF"},
        InvalidCase{"3 +", "Unexpected token: EOF"}, InvalidCase{"-", "Unexpected token: EOF"},
        InvalidCase{std::string("1 +\0 2", 6), "Unexpected token: EOF"},
        InvalidCase{"(1 + 2", "Missing close parenthesis"},
        InvalidCase{"((1) + 2", "Missing close parenthesis"},
        InvalidCase{"(1 2)", "Missing close parenthesis"},
        InvalidCase{"1 2", "Unexpected characters at end of expression"},
        InvalidCase{"1)", "Unexpected characters at end of expression"},
        InvalidCase{"1..5", "Unexpected characters at end of expression"},
        InvalidCase{"* 2", "Unexpected token: Multiply"}, InvalidCase{"()", "Unexpected token: CloseParens"},
        InvalidCase{"2 * / 3", "Unexpected token: Divide"}, InvalidCase{"2 ^ 3", "Unexpected character: ^"},
        InvalidCase{"1,5", "Unexpected character: ,"}, InvalidCase{"50%", "Unexpected character: %"},
        InvalidCase{"1e5", "Unexpected character: e"}, InvalidCase{"x + 1", "Unexpected character: x"},
        InvalidCase{"{0}", "Unexpected character: {"},
        InvalidCase{"2 \u00D7 3", "Unexpected character: \u00D7"},
        InvalidCase{"1 + \u20AC", "Unexpected character: \u20AC"},
        InvalidCase{"1 + \U0001F600", "Unexpected character: \U0001F600"},
        InvalidCase{"\u0663", "Unexpected character: \u0663"},
        InvalidCase{"1 + \xFF", "Unexpected character: \uFFFD"},
        InvalidCase{"1 + \xE2\x82", "Unexpected character: \uFFFD"},
        InvalidCase{"1.2.3", "Invalid number: 1.2.3"}, InvalidCase{".", "Invalid number: ."},
        InvalidCase{"1 + .", "Invalid number: ."},
        InvalidCase{Repeat("9", 40), "Number out of range: " + Repeat("9", 40)},
        InvalidCase{Repeat("(", 257) + "1" + Repeat(")", 257), "Expression too deeply nested"},
        InvalidCase{Repeat("-", 257) + "1", "Expression too deeply nested"},
        InvalidCase{Repeat("(", 100000), "Expression too deeply nested"},
        InvalidCase{Repeat("-(", 200) + "1" + Repeat(")", 200), "Expression too deeply nested"},
        InvalidCase{"1" + Repeat(" + 1", 100000) + " + (2", "Missing close parenthesis"},
        InvalidCase{"1" + Repeat(" * 1", 100000) + " 2", "Unexpected characters at end of expression"}));

// 256 levels pass here and 257 fail in the table above, which fixes the boundary exactly. An even
// number of minus signs leaves 5 positive. Unary plus costs no depth, so 100000 of them are
// accepted.
TEST(ExpressionEvaluator, AcceptsNestingUpToTheLimit)
{
    EXPECT_EQ(ExpressionEvaluator::Evaluate(Repeat("(", 256) + "5" + Repeat(")", 256)), 5.0f);
    EXPECT_EQ(ExpressionEvaluator::Evaluate(Repeat("-", 256) + "5"), 5.0f);
    EXPECT_EQ(ExpressionEvaluator::Evaluate(Repeat("+", 100000) + "5"), 5.0f);
    EXPECT_EQ(ExpressionEvaluator::Evaluate("1" + Repeat(" + 1", 999)), 1000.0f);
}

// Chains of operators are loops, not nesting: only parentheses and unary signs meet the cap.
TEST(ExpressionEvaluator, ChainsOfAnyLengthEvaluateLeftToRight)
{
    EXPECT_EQ(ExpressionEvaluator::Evaluate("1" + Repeat(" + 1", 4999)), 5000.0f);
    EXPECT_EQ(ExpressionEvaluator::Evaluate("10000" + Repeat(" - 1", 100000)), -90000.0f);
    // Order matters here: going left to right, the running value alternates between 2 and 1,
    // whereas multiplying by all 50000 twos first would overflow to infinity.
    EXPECT_EQ(ExpressionEvaluator::Evaluate("1" + Repeat(" * 2 / 2", 50000)), 1.0f);
    // Left-associative all the way down a long mixed chain: ((((8 - 3) - 2) * 4) / 2) + ...
    EXPECT_EQ(ExpressionEvaluator::Evaluate("8 - 3 - 2 * 4 / 2" + Repeat(" + 2 * 3 - 6", 3000)), 1.0f);
    // Long chains inside the deepest nesting and unary signs inside a long chain.
    EXPECT_EQ(ExpressionEvaluator::Evaluate(Repeat("(", 256) + "0" + Repeat(" + 1", 5000) + Repeat(")", 256)),
              5000.0f);
    // The 5000 unary signs far exceed the cap of 256 in total, yet each is one level deep: depth
    // is given back after every operand instead of adding up along the chain.
    EXPECT_EQ(ExpressionEvaluator::Evaluate("0" + Repeat(" - -1", 5000)), 5000.0f);
}

// 1 / 0 alone would return infinity, so a throw here shows that the unclosed parenthesis wins over
// the prefix's value.
TEST(ExpressionEvaluator, AnErrorAfterAValidPrefixReturnsNothing)
{
    // The whole text is parsed before anything is evaluated.
    EXPECT_THROW(ExpressionEvaluator::Evaluate("1 / 0 + (2"), ExpressionError);
    EXPECT_THROW(ExpressionEvaluator::Evaluate("2 * 3 $"), ExpressionError);
}

TEST(Tokenizer, ReadsTokensInOrderAndStaysAtEnd)
{
    using Token = Math::Tokenizer::Token;
    // The tokenizer stands on its first token right after construction, so the loop reads before
    // it advances. Eof is listed twice to check that NextToken at the end stays there.
    Math::Tokenizer tokenizer(" (12.5+ 3)* / -");
    const Token expected[] = {Token::OpenParens,  Token::Number,   Token::Add,    Token::Number,
                              Token::CloseParens, Token::Multiply, Token::Divide, Token::Subtract,
                              Token::Eof,         Token::Eof};
    float numbers[2] = {};
    int numberCount = 0;
    for (const Token token : expected)
    {
        ASSERT_EQ(tokenizer.GetCurrentToken(), token);
        if (token == Token::Number)
        {
            // The number is read while its token is still current. The expected list holds two
            // Number entries, which keeps the index inside the array.
            numbers[numberCount++] = tokenizer.GetNumber();
        }
        tokenizer.NextToken();
    }
    EXPECT_EQ(numbers[0], 12.5f);
    EXPECT_EQ(numbers[1], 3.0f);
}

} // namespace
} // namespace Loomwork::Core
