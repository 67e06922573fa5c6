/*
 * Gives each status its log text; the switch has no default, so a value outside the enumeration
 * ends at "unknown".
 */
#include "engine/analytics/AnalyticsStatus.h"

namespace Engine
{

std::string_view ToString(AnalyticsStatus status)
{
    switch (status)
    {
    case AnalyticsStatus::Available:
        return "available";
    case AnalyticsStatus::OutboxUnavailable:
        return "outbox unavailable";
    case AnalyticsStatus::NoClient:
        return "no client";
    }
    return "unknown";
}

} // namespace Engine
