#pragma once

#include <fmt/format.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "engine/log/LogLevel.h"

namespace Engine
{

// What a line is about: the id and name of an object, read at the call. Made from a pointer to any
// object with GetInstanceId() and GetName() (game objects, components, assets) or from nullptr, so
// the log needs to know no object type.
struct LogContext
{
    std::int64_t id = 0;
    std::string_view name; // valid for the call that logs
    bool present = false;

    LogContext() = default;
    LogContext(std::nullptr_t) {}
    template <class T>
    requires requires(const T& object)
    {
        object.GetInstanceId();
        object.GetName();
    }
    LogContext(const T* object)
    {
        if (object != nullptr)
        {
            id = static_cast<std::int64_t>(object->GetInstanceId());
            name = object->GetName();
            present = true;
        }
    }
};

// One line as it reached the log: kept apart from the formatted text so tests can match the message
// and the context separately.
struct LogEntry
{
    LogLevel level = LogLevel::Info;
    std::string message;
    std::string contextName;    // empty when no context object was given
    std::int64_t contextId = 0; // the context object's instance id, 0 without one
    std::int64_t frame = -1;    // the frame of the world the line was logged in; -1 outside any world
    double gameTime = 0.0;      // that world's game time, in seconds
    std::string line;           // what the console shows: frame and time, message, the context's name
};

// The engine log. Messages are plain text: a message is never used as a format string, so designer
// text with braces or percent signs is written as it stands. Code that wants formatting uses the
// *Format helpers, whose format must be known at compile time. The log is shared by every world
// and may be written from several threads at once.
class Log
{
public:
    using Listener = std::function<void(const LogEntry&)>;

    static void Debug(std::string_view message, LogContext context = {});
    static void Info(std::string_view message, LogContext context = {});
    static void Warning(std::string_view message, LogContext context = {});
    static void Error(std::string_view message, LogContext context = {});
    static void Write(LogLevel level, std::string_view message, LogContext context = {});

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
    // Whether a line of that level would go anywhere: debug lines check first, so building their
    // text costs nothing while they are off.
    static bool IsEnabled(LogLevel level) { return level != LogLevel::Off && level >= GetLevel(); }

    // The console (stderr) output can be silenced, e.g. while a test captures the log.
    static void SetConsoleEnabled(bool enabled);
    static bool IsConsoleEnabled();

    // Listeners receive every entry that passes the threshold. Returns an id for RemoveListener.
    static int AddListener(Listener listener);

    // Where lines get their frame number and game time: the world layer installs a function that
    // reads the calling thread's world (false when there is none).
    using StampSource = bool (*)(std::int64_t& frame, double& gameTime);
    static void SetStampSource(StampSource source);
    static void RemoveListener(int id);
};

} // namespace Engine
