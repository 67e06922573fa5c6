#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace Engine
{

// Ordered by severity so a threshold can be compared with <.
enum class LogLevel : std::uint8_t
{
    Debug = 0,
    Info = 1,
    Warning = 2,
    Error = 3,
    Off = 4
};

std::string_view LogLevelName(LogLevel level);

// Accepts "debug", "info", "warning" (or "warn"), "error", "off"; anything else gives nothing.
std::optional<LogLevel> ParseLogLevel(std::string_view text);

} // namespace Engine
