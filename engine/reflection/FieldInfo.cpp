/*
 * Turns a field's declared limits into text and tests numbers against them. Problem builds its
 * messages on Describe, so documentation and load errors name choices alike.
 */
#include "engine/reflection/FieldInfo.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace Engine
{

std::string FieldLimits::Describe() const
{
    // Choices win: when there are any, a minimum or maximum is ignored here and in Problem.
    if (!choices.empty())
    {
        std::string text;
        for (size_t i = 0; i < choices.size(); ++i)
        {
            text += fmt::format("{}{} {}", i == 0 ? "" : ", ", i, choices[i]);
        }
        return text;
    }
    if (minimum && maximum)
    {
        return fmt::format("{} … {}", *minimum, *maximum);
    }
    if (minimum)
    {
        return fmt::format("at least {}", *minimum);
    }
    if (maximum)
    {
        return fmt::format("at most {}", *maximum);
    }
    return {};
}

std::optional<std::string> FieldLimits::Problem(double value) const
{
    if (!choices.empty())
    {
        // With three choices 2 passes, while 3, -1, 1.5 and NaN do not.
        if (value >= 0 && value < static_cast<double>(choices.size()) && std::trunc(value) == value)
        {
            return std::nullopt;
        }
        return fmt::format("{} is not one of {}", value, Describe());
    }
    // Written so that NaN is outside every range.
    bool low = minimum && !(value >= *minimum);
    bool high = maximum && !(value <= *maximum);
    if (!low && !high)
    {
        return std::nullopt;
    }
    std::string range = minimum && maximum ? fmt::format("{} to {}", *minimum, *maximum) : Describe();
    std::string text = fmt::format("{} is out of range ({})", value, range);
    // For a clamped range of 0 to 10, 12 gives "12 is out of range (0 to 10); 10 is used". NaN has
    // no nearest limit, so it gets no such ending.
    if (clamped && !std::isnan(value))
    {
        text += fmt::format("; {} is used", low ? *minimum : *maximum);
    }
    return text;
}

} // namespace Engine
