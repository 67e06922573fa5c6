#pragma once

#include <string_view>

namespace Engine
{

// What the analytics client's prerequisite check found. Only Available lets collection start.
enum class AnalyticsStatus
{
    Available,
    // The outbox database could not be opened or created.
    OutboxUnavailable,
    // No client was installed for this world.
    NoClient,
};

// The status as it appears in log lines: "available", "outbox unavailable", "no client".
std::string_view ToString(AnalyticsStatus status);

} // namespace Engine
