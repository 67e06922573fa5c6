#include "engine/log/Log.h"

#include <spdlog/sinks/stdout_sinks.h>
#include <spdlog/spdlog.h>

#include <memory>
#include <utility>
#include <vector>

#include "engine/scene/Object.h"

namespace Engine
{

namespace
{

struct LogState
{
    LogLevel level = LogLevel::Info;
    bool consoleEnabled = true;
    std::shared_ptr<spdlog::logger> console;
    std::vector<std::pair<int, Log::Listener>> listeners;
    int nextListenerId = 1;
    int dispatchDepth = 0;

    LogState()
    {
        auto sink = std::make_shared<spdlog::sinks::stderr_sink_mt>();
        console = std::make_shared<spdlog::logger>("quillmark", std::move(sink));
        console->set_pattern("[%l] %v");
        console->set_level(spdlog::level::trace);
    }
};

LogState& State()
{
    static LogState state;
    return state;
}

spdlog::level::level_enum ToSpdlog(LogLevel level)
{
    switch (level)
    {
    case LogLevel::Debug:
        return spdlog::level::debug;
    case LogLevel::Info:
        return spdlog::level::info;
    case LogLevel::Warning:
        return spdlog::level::warn;
    case LogLevel::Error:
        return spdlog::level::err;
    case LogLevel::Off:
        return spdlog::level::off;
    }
    return spdlog::level::info;
}

} // namespace

void Log::Debug(std::string_view message, const Object* context)
{
    Write(LogLevel::Debug, message, context);
}
void Log::Info(std::string_view message, const Object* context)
{
    Write(LogLevel::Info, message, context);
}
void Log::Warning(std::string_view message, const Object* context)
{
    Write(LogLevel::Warning, message, context);
}
void Log::Error(std::string_view message, const Object* context)
{
    Write(LogLevel::Error, message, context);
}

void Log::Write(LogLevel level, std::string_view message, const Object* context)
{
    LogState& state = State();
    if (level == LogLevel::Off || level < state.level)
        return;

    LogEntry entry;
    entry.level = level;
    entry.message.assign(message);
    if (context != nullptr)
        entry.contextName = context->GetName();
    entry.line = entry.message;
    if (context != nullptr)
    {
        entry.line += " (object '";
        entry.line += entry.contextName;
        entry.line += "')";
    }

    // The text goes in as an argument, never as the format.
    if (state.consoleEnabled)
        state.console->log(ToSpdlog(level), "{}", entry.line);

    // A listener that logs must not recurse without end; one level of nesting is plenty.
    if (state.dispatchDepth > 1)
        return;
    ++state.dispatchDepth;
    // Index loop: a listener may add or remove listeners while being called. A listener that
    // throws must neither escape into the code that logged (often an error handler) nor leave
    // the depth raised, which would cut every listener off for the rest of the run.
    for (std::size_t i = 0; i < state.listeners.size(); ++i)
    {
        Listener listener = state.listeners[i].second;
        if (!listener)
            continue;
        try
        {
            listener(entry);
        }
        catch (...)
        {
            if (state.consoleEnabled)
                state.console->log(spdlog::level::err, "{}", "A log listener failed");
        }
    }
    --state.dispatchDepth;
}

void Log::SetLevel(LogLevel level)
{
    State().level = level;
}
LogLevel Log::GetLevel()
{
    return State().level;
}
void Log::SetConsoleEnabled(bool enabled)
{
    State().consoleEnabled = enabled;
}
bool Log::IsConsoleEnabled()
{
    return State().consoleEnabled;
}

int Log::AddListener(Listener listener)
{
    LogState& state = State();
    int id = state.nextListenerId++;
    state.listeners.emplace_back(id, std::move(listener));
    return id;
}

void Log::RemoveListener(int id)
{
    auto& listeners = State().listeners;
    for (auto it = listeners.begin(); it != listeners.end(); ++it)
    {
        if (it->first == id)
        {
            listeners.erase(it);
            return;
        }
    }
}

} // namespace Engine
