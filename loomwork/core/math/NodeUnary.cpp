/*
 * Evaluates the operand before applying the operation, recursing once for each nested sign.
 */
#include "loomwork/core/math/NodeUnary.h"

#include <utility>

namespace Loomwork::Core::Math
{

NodeUnary::NodeUnary(std::unique_ptr<Node> rhs, Operation op) : rhs(std::move(rhs)), op(op) {}

float NodeUnary::Evaluate() const
{
    return op(rhs->Evaluate());
}

} // namespace Loomwork::Core::Math
