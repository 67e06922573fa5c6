#include "engine/log/Log.h"

#include <spdlog/sinks/stdout_sinks.h>
#include <spdlog/spdlog.h>

#include <atomic>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

namespace Engine
{

namespace
{

struct LogState
{
    std::atomic<LogLevel> level{LogLevel::Info};
    std::atomic<bool> consoleEnabled{true};
    std::shared_ptr<spdlog::logger> console; // thread-safe sink
    std::mutex listenersMutex;
    std::vector<std::pair<int, Log::Listener>> listeners;
    int nextListenerId = 1;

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

// Per thread: how deep the listeners of this thread's lines are nested.
thread_local int dispatchDepth = 0;

// The i-th listener, or nothing past the end.
bool ListenerAt(LogState& state, std::size_t i, Log::Listener& listener)
{
    std::lock_guard lock(state.listenersMutex);
    if (i >= state.listeners.size())
        return false;
    listener = state.listeners[i].second;
    return true;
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

void Log::Debug(std::string_view message, LogContext context)
{
    Write(LogLevel::Debug, message, context);
}
void Log::Info(std::string_view message, LogContext context)
{
    Write(LogLevel::Info, message, context);
}
void Log::Warning(std::string_view message, LogContext context)
{
    Write(LogLevel::Warning, message, context);
}
void Log::Error(std::string_view message, LogContext context)
{
    Write(LogLevel::Error, message, context);
}

namespace
{
std::atomic<Log::StampSource> stampSource{nullptr};
} // namespace

void Log::SetStampSource(StampSource source)
{
    stampSource.store(source, std::memory_order_release);
}

void Log::Write(LogLevel level, std::string_view message, LogContext context)
{
    LogState& state = State();
    if (level == LogLevel::Off || level < state.level.load(std::memory_order_relaxed))
        return;

    LogEntry entry;
    entry.level = level;
    entry.message.assign(message);
    if (context.present)
    {
        entry.contextName.assign(context.name);
        entry.contextId = context.id;
    }
    StampSource stamp = stampSource.load(std::memory_order_acquire);
    if (stamp != nullptr && stamp(entry.frame, entry.gameTime))
    {
        entry.line = fmt::format("[frame {}, {:.3f} s] ", entry.frame, entry.gameTime);
    }
    entry.line += entry.message;
    if (context.present)
    {
        entry.line += " (object '";
        entry.line += entry.contextName;
        entry.line += "')";
    }

    // The text goes in as an argument, never as the format.
    if (state.consoleEnabled)
        state.console->log(ToSpdlog(level), "{}", entry.line);

    // A listener that logs must not recurse without end; one level of nesting is plenty.
    if (dispatchDepth > 1)
        return;
    ++dispatchDepth;
    // Index loop: a listener may add or remove listeners while being called, so none is called
    // with the lock held. A listener that throws must neither escape into the code that logged
    // (often an error handler) nor leave the depth raised, which would cut every listener off for
    // the rest of the run.
    Listener listener;
    for (std::size_t i = 0; ListenerAt(state, i, listener); ++i)
    {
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
    --dispatchDepth;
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
    std::lock_guard lock(state.listenersMutex);
    int id = state.nextListenerId++;
    state.listeners.emplace_back(id, std::move(listener));
    return id;
}

void Log::RemoveListener(int id)
{
    LogState& state = State();
    std::lock_guard lock(state.listenersMutex);
    auto& listeners = state.listeners;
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
