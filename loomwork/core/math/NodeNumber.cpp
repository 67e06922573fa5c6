/*
 * The number arrives already converted, so evaluating it needs no further work.
 */
#include "loomwork/core/math/NodeNumber.h"

namespace Loomwork::Core::Math
{

NodeNumber::NodeNumber(float number) : number(number) {}

float NodeNumber::Evaluate() const
{
    return number;
}

} // namespace Loomwork::Core::Math
