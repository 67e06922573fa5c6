#include "loomwork/core/math/NodeBinary.h"

#include <utility>

namespace Loomwork::Core::Math
{

NodeBinary::NodeBinary(std::unique_ptr<Node> lhs, std::unique_ptr<Node> rhs, Operation op)
    : lhs(std::move(lhs)), rhs(std::move(rhs)), op(op)
{
    innerLeft = dynamic_cast<NodeBinary*>(this->lhs.get());
    if (innerLeft != nullptr)
        innerLeft->outer = this;
}

NodeBinary::~NodeBinary()
{
    // From the top of the spine down: each node is freed with its left operand already taken.
    std::unique_ptr<Node> pending = std::move(lhs);
    NodeBinary* inner = innerLeft;
    while (inner != nullptr)
    {
        std::unique_ptr<Node> below = std::move(inner->lhs);
        NodeBinary* next = inner->innerLeft;
        inner->innerLeft = nullptr;
        pending = std::move(below);
        inner = next;
    }
}

float NodeBinary::Evaluate() const
{
    const NodeBinary* node = this;
    while (node->innerLeft != nullptr)
        node = node->innerLeft;
    float value = node->lhs->Evaluate();
    for (;;)
    {
        // Sequenced explicitly: the left value is complete before the right operand is evaluated.
        const float right = node->rhs->Evaluate();
        value = node->op(value, right);
        if (node == this)
            return value;
        node = node->outer;
    }
}

} // namespace Loomwork::Core::Math
