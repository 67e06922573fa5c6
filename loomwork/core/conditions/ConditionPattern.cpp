/*
 * Plays back a list of answers, with `patternIndex` carrying the position from one check to the
 * next.
 */
#include "loomwork/core/conditions/ConditionPattern.h"

namespace Loomwork::Core
{

bool ConditionPattern::Check()
{
    if (pattern.empty())
        return false;
    const auto size = static_cast<std::int32_t>(pattern.size());
    // A position out of range (edited content, a shortened list) starts the sequence over.
    if (patternIndex < 0 || patternIndex >= size)
        patternIndex = 0;
    // The entry is read before the position moves. With the default two entries, index 0 passes
    // and stores 1; index 1 fails and, as 1 + 1 reaches 2, stores 0.
    const Value taken = pattern[static_cast<std::size_t>(patternIndex)];
    patternIndex = patternIndex + 1 >= size ? 0 : patternIndex + 1;
    return taken == Value::True;
}

void ConditionPattern::Reflect(Engine::TypeBuilder<ConditionPattern>& type)
{
    type.Name("Loomwork.Core.ConditionPattern")
        .Base<ICondition>()
        .Field("pattern", &ConditionPattern::pattern)
        .Choices({"true", "false"})
        .Field("patternIndex", &ConditionPattern::patternIndex)
        .AtLeast(0);
}

} // namespace Loomwork::Core
