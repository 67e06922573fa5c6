#pragma once

#include <fmt/format.h>

#include <functional>
#include <string>
#include <string_view>

#include "engine/log/LogLevel.h"

namespace Engine
{

class Object;

// One line as it reached the log: kept apart from the formatted text so tests can match the message
// and the context separately.
struct LogEntry
{
    LogLevel level = LogLevel::Info;
    std::string message;
    std::string contextName; // empty when no context object was given
    std::string line;        // what the console shows: message plus the context's name
};

// The engine log. Messages are plain text: a message is never used as a format string, so designer
// text with braces or percent signs is written as it stands. Code that wants formatting uses the
// *Format helpers, whose format must be known at compile time.
class Log
{
public:
    using Listener = std::function<void(const LogEntry&)>;

    static void Debug(std::string_view message, const Object* context = nullptr);
    static void Info(std::string_view message, const Object* context = nullptr);
    static void Warning(std::string_view message, const Object* context = nullptr);
    static void Error(std::string_view message, const Object* context = nullptr);
    static void Write(LogLevel level, std::string_view message, const Object* context = nullptr);

    template <class... Args> static void InfoFormat(fmt::format_string<Args...> format, Args&&... args)
    {
        Write(LogLevel::Info, fmt::format(format, std::forward<Args>(args)...));
    }
    template <class... Args> static void WarningFormat(fmt::format_string<Args...> format, Args&&... args)
    {
        Write(LogLevel::Warning, fmt::format(format, std::forward<Args>(args)...));
    }
    template <class... Args> static void ErrorFormat(fmt::format_string<Args...> format, Args&&... args)
    {
        Write(LogLevel::Error, fmt::format(format, std::forward<Args>(args)...));
    }

    // Messages below the threshold are dropped before they reach the console or any listener.
    static void SetLevel(LogLevel level);
    static LogLevel GetLevel();

    // The console (stderr) output can be silenced, e.g. while a test captures the log.
    static void SetConsoleEnabled(bool enabled);
    static bool IsConsoleEnabled();

    // Listeners receive every entry that passes the threshold. Returns an id for RemoveListener.
    static int AddListener(Listener listener);
    static void RemoveListener(int id);
};

} // namespace Engine
