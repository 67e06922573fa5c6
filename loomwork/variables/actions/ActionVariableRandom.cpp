/*
 * Draws a random number between two float bounds and stores it as a float in either mode. Integer
 * steps first turn the bounds into whole numbers with Truncated.
 */
#include "loomwork/variables/actions/ActionVariableRandom.h"

#include <cmath>
#include <limits>

#include "engine/math/Random.h"

namespace Loomwork::Variables
{

namespace
{

// Toward zero, kept inside the integers (a float beyond them, or not-a-number, cannot be
// converted).
int32_t Truncated(float bound)
{
    if (std::isnan(bound))
        return 0;
    constexpr auto LOWEST = static_cast<float>(std::numeric_limits<int32_t>::min());
    // This is 2 to the power 31. The highest int32_t, 2147483647, has no exact float, so the test
    // is against the next value up, with >= to catch it.
    constexpr float PAST_HIGHEST = 2147483648.0f;
    if (bound <= LOWEST)
        return std::numeric_limits<int32_t>::min();
    if (bound >= PAST_HIGHEST)
        return std::numeric_limits<int32_t>::max();
    // Drops the fraction: 2.9 gives 2 and -2.9 gives -2.
    return static_cast<int32_t>(bound);
}

} // namespace

bool ActionVariableRandom::InstantExecute(const Target& target, ActionSpan actions, int index)
{
    (void)actions;
    (void)index;
    // The argument types choose the overload, integer or float. Bounds 0.5 and 3.9 with Integer
    // become 0 and 3, which draws 0, 1 or 2.
    const float drawn =
        step == Step::Integer
            ? static_cast<float>(Engine::Random::Range(Truncated(minValue), Truncated(maxValue)))
            : Engine::Random::Range(minValue, maxValue);
    variable.Set(drawn, target.Get());
    return true;
}

void ActionVariableRandom::Reflect(Engine::TypeBuilder<ActionVariableRandom>& type)
{
    type.Name("Loomwork.Variables.ActionVariableRandom")
        .Base<Core::IAction>()
        .Field("minValue", &ActionVariableRandom::minValue)
        .Field("maxValue", &ActionVariableRandom::maxValue)
        .Field("step", &ActionVariableRandom::step)
        .Choices({"integer", "decimal"})
        .Field("variable", &ActionVariableRandom::variable);
}

} // namespace Loomwork::Variables
