#include "loomwork/core/math/NodeBinary.h"

#include <algorithm>
#include <utility>

namespace Loomwork::Core::Math
{

NodeBinary::NodeBinary(std::unique_ptr<Node> lhs, std::unique_ptr<Node> rhs, Operation op)
    : Node(std::max(lhs->Height(), rhs->Height()) + 1), lhs(std::move(lhs)), rhs(std::move(rhs)), op(op)
{
}

float NodeBinary::Evaluate() const
{
    // Sequenced explicitly: the order of evaluation of function arguments is unspecified.
    const float left = lhs->Evaluate();
    const float right = rhs->Evaluate();
    return op(left, right);
}

} // namespace Loomwork::Core::Math
