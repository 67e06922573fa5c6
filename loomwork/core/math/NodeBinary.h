#pragma once

#include <memory>

#include "loomwork/core/math/Node.h"

namespace Loomwork::Core::Math
{

class NodeBinary final : public Node
{
public:
    using Operation = float (*)(float, float);

    NodeBinary(std::unique_ptr<Node> lhs, std::unique_ptr<Node> rhs, Operation op);

    // The left operand is evaluated before the right one.
    float Evaluate() const override;

private:
    std::unique_ptr<Node> lhs;
    std::unique_ptr<Node> rhs;
    Operation op;
};

} // namespace Loomwork::Core::Math
