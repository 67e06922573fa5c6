#pragma once

#include <memory>

#include "loomwork/core/math/Node.h"

namespace Loomwork::Core::Math
{

// A chain such as 1 + 2 - 3 + … is a spine of binary nodes down the left, as long as the chain.
// Evaluating and releasing walk that spine in a loop, so only real nesting (parentheses, unary
// signs, which the parser caps) costs stack.
class NodeBinary final : public Node
{
public:
    using Operation = float (*)(float, float);

    NodeBinary(std::unique_ptr<Node> lhs, std::unique_ptr<Node> rhs, Operation op);
    ~NodeBinary() override;
    NodeBinary(const NodeBinary&) = delete;
    NodeBinary& operator=(const NodeBinary&) = delete;

    // The left operand is evaluated before the right one.
    float Evaluate() const override;

private:
    std::unique_ptr<Node> lhs;
    std::unique_ptr<Node> rhs;
    Operation op;
    // lhs when it is a binary node itself, and the node whose lhs this one is: the spine's links.
    NodeBinary* innerLeft = nullptr;
    const NodeBinary* outer = nullptr;
};

} // namespace Loomwork::Core::Math
