/*
 * Converts log levels to lower-case names and back, with exact, case-sensitive matching.
 */
#include "engine/log/LogLevel.h"

namespace Engine
{

std::string_view LogLevelName(LogLevel level)
{
    switch (level)
    {
    case LogLevel::Debug:
        return "debug";
    case LogLevel::Info:
        return "info";
    case LogLevel::Warning:
        return "warning";
    case LogLevel::Error:
        return "error";
    case LogLevel::Off:
        return "off";
    }
    // Reached only by a value cast from outside the enumerators.
    return "unknown";
}

std::optional<LogLevel> ParseLogLevel(std::string_view text)
{
    if (text == "debug")
        return LogLevel::Debug;
    if (text == "info")
        return LogLevel::Info;
    // The short form is accepted on input only: "warn" parses to Warning, which is named "warning"
    // again.
    if (text == "warning" || text == "warn")
        return LogLevel::Warning;
    if (text == "error")
        return LogLevel::Error;
    if (text == "off")
        return LogLevel::Off;
    return std::nullopt;
}

} // namespace Engine
