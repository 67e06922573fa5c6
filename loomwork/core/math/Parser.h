#pragma once

#include <memory>
#include <string_view>

#include "loomwork/core/math/Node.h"
#include "loomwork/core/math/Tokenizer.h"

namespace Loomwork::Core::Math
{

// Recursive-descent parser for + - * / with unary signs and parentheses. Builds the tree for the
// whole text before anything is evaluated, so a malformed text yields an error and no value.
class Parser
{
public:
    // Parentheses and unary minus signs nested deeper than this are refused: each level is a
    // recursion of the parser and of the tree's evaluation, and typed text must not be able to
    // exhaust the stack. Chains of operators (1 + 1 + …) are loops and have no length limit.
    static constexpr int MAX_NESTING = 256;

    explicit Parser(std::string_view expression);

    float Evaluate();

    std::unique_ptr<Node> ParseExpression();

private:
    std::unique_ptr<Node> ParseAddSubtract();
    std::unique_ptr<Node> ParseMultiplyDivide();
    std::unique_ptr<Node> ParseUnary();
    std::unique_ptr<Node> ParseLeaf();

    void EnterNesting();

    Tokenizer tokenizer;
    int nesting = 0;
};

} // namespace Loomwork::Core::Math
