/*
 * Builds a node tree from arithmetic text by recursive descent and evaluates it at once. Each
 * precedence level calls the next tighter one: sums call products, products call signs, signs call
 * leaves, and a parenthesis starts again at sums. A parsing method begins on the tokenizer's
 * current token and leaves it on the first one it did not use, which its caller then judges.
 */
#include "loomwork/core/math/Parser.h"

#include <string>
#include <utility>

#include "loomwork/core/math/ExpressionError.h"
#include "loomwork/core/math/NodeBinary.h"
#include "loomwork/core/math/NodeNumber.h"
#include "loomwork/core/math/NodeUnary.h"

namespace Loomwork::Core::Math
{

namespace
{

using Token = Tokenizer::Token;

float Add(float a, float b)
{
    return a + b;
}
float Subtract(float a, float b)
{
    return a - b;
}
float Multiply(float a, float b)
{
    return a * b;
}
float Divide(float a, float b)
{
    return a / b;
}
float Negate(float a)
{
    return -a;
}

constexpr const char* MSG_TOO_DEEP = "Expression too deeply nested";

// Restores the nesting count when a nested level is left, also when it is left by an error.
class NestingScope
{
public:
    // Does not raise the count itself: EnterNesting must have succeeded just before.
    explicit NestingScope(int& nesting) : nesting(nesting) {}
    ~NestingScope() { --nesting; }
    NestingScope(const NestingScope&) = delete;
    NestingScope& operator=(const NestingScope&) = delete;

private:
    int& nesting;
};

} // namespace

Parser::Parser(std::string_view expression) : tokenizer(expression) {}

float Parser::Evaluate()
{
    // The tree is a temporary that lives until the end of this statement, so it is freed after the
    // value is computed.
    return ParseExpression()->Evaluate();
}

std::unique_ptr<Node> Parser::ParseExpression()
{
    std::unique_ptr<Node> node = ParseAddSubtract();
    // Without this check, "2 3" would stop after the first number and quietly give 2.
    if (tokenizer.GetCurrentToken() != Token::Eof)
    {
        throw ExpressionError("Unexpected characters at end of expression");
    }
    return node;
}

std::unique_ptr<Node> Parser::ParseAddSubtract()
{
    std::unique_ptr<Node> lhs = ParseMultiplyDivide();
    while (true)
    {
        NodeBinary::Operation op = nullptr;
        if (tokenizer.GetCurrentToken() == Token::Add)
        {
            op = &Add;
        }
        else if (tokenizer.GetCurrentToken() == Token::Subtract)
        {
            op = &Subtract;
        }
        else
        {
            return lhs;
        }
        tokenizer.NextToken();
        std::unique_ptr<Node> rhs = ParseMultiplyDivide();
        // The tree so far becomes the left operand, so 8 - 3 - 2 is (8 - 3) - 2 = 3, not 8 - (3 -
        // 2) = 7.
        lhs = std::make_unique<NodeBinary>(std::move(lhs), std::move(rhs), op);
    }
}

std::unique_ptr<Node> Parser::ParseMultiplyDivide()
{
    std::unique_ptr<Node> lhs = ParseUnary();
    while (true)
    {
        NodeBinary::Operation op = nullptr;
        if (tokenizer.GetCurrentToken() == Token::Multiply)
        {
            op = &Multiply;
        }
        else if (tokenizer.GetCurrentToken() == Token::Divide)
        {
            op = &Divide;
        }
        else
        {
            return lhs;
        }
        tokenizer.NextToken();
        // Operands come from the sign level, so 2 * -3 parses and gives -6.
        std::unique_ptr<Node> rhs = ParseUnary();
        lhs = std::make_unique<NodeBinary>(std::move(lhs), std::move(rhs), op);
    }
}

std::unique_ptr<Node> Parser::ParseUnary()
{
    // Plus signs add no node and are skipped in a loop, so they use up no nesting.
    while (tokenizer.GetCurrentToken() == Token::Add)
    {
        tokenizer.NextToken();
    }
    if (tokenizer.GetCurrentToken() == Token::Subtract)
    {
        tokenizer.NextToken();
        EnterNesting();
        const NestingScope scope(nesting);
        // Recursing accepts further signs: --5 takes two levels and gives 5.
        return std::make_unique<NodeUnary>(ParseUnary(), &Negate);
    }
    return ParseLeaf();
}

std::unique_ptr<Node> Parser::ParseLeaf()
{
    switch (tokenizer.GetCurrentToken())
    {
    case Token::Number:
    {
        // The value must be read before NextToken moves on.
        auto node = std::make_unique<NodeNumber>(tokenizer.GetNumber());
        tokenizer.NextToken();
        return node;
    }
    case Token::OpenParens:
    {
        tokenizer.NextToken();
        EnterNesting();
        const NestingScope scope(nesting);
        std::unique_ptr<Node> node = ParseAddSubtract();
        if (tokenizer.GetCurrentToken() != Token::CloseParens)
        {
            throw ExpressionError("Missing close parenthesis");
        }
        tokenizer.NextToken();
        return node;
    }
    default:
        // Also reached when the text ends where an operand is due, as in "2 +".
        throw ExpressionError("Unexpected token: " +
                              std::string(Tokenizer::TokenName(tokenizer.GetCurrentToken())));
    }
}

void Parser::EnterNesting()
{
    // Tested before counting, so a refused level leaves the count unchanged while no scope exists
    // yet to lower it.
    if (nesting >= MAX_NESTING)
    {
        throw ExpressionError(MSG_TOO_DEEP);
    }
    ++nesting;
}

} // namespace Loomwork::Core::Math
