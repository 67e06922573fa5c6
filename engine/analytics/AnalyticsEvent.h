#pragma once

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace Engine
{

// A parameter value of an analytics event: text, a floating-point number or a 64-bit integer.
using AnalyticsValue = std::variant<std::string, double, int64_t>;

struct AnalyticsParameter
{
    std::string name;
    AnalyticsValue value;

    bool operator==(const AnalyticsParameter&) const = default;
};

using AnalyticsParameters = std::vector<AnalyticsParameter>;

} // namespace Engine
