/*
 * Each form drops its last argument and calls the next narrower one, down to the bare form, which
 * passes by default.
 */
#include "loomwork/core/conditions/ICondition.h"

namespace Loomwork::Core
{

bool ICondition::Check()
{
    return true;
}

bool ICondition::Check(const Target& target)
{
    (void)target;
    return Check();
}

bool ICondition::Check(const Target& target, const Parameters& parameters)
{
    (void)parameters;
    return Check(target);
}

} // namespace Loomwork::Core
