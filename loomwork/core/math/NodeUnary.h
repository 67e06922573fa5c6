/*
 * Applies a one-argument function to the value of the single subtree it owns.
 */
#pragma once

#include <memory>

#include "loomwork/core/math/Node.h"

namespace Loomwork::Core::Math
{

class NodeUnary final : public Node
{
public:
    using Operation = float (*)(float);

    // Neither argument may be null, since Evaluate uses both directly.
    NodeUnary(std::unique_ptr<Node> rhs, Operation op);

    float Evaluate() const override;

private:
    std::unique_ptr<Node> rhs;
    Operation op;
};

} // namespace Loomwork::Core::Math
