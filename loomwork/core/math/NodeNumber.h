/*
 * A literal in the arithmetic tree, fixed at construction, where the descent of evaluation ends.
 */
#pragma once

#include "loomwork/core/math/Node.h"

namespace Loomwork::Core::Math
{

class NodeNumber final : public Node
{
public:
    explicit NodeNumber(float number);

    float Evaluate() const override;

private:
    float number;
};

} // namespace Loomwork::Core::Math
