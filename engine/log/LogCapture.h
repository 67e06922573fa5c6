#pragma once

#include <cstddef>
#include <mutex>
#include <string_view>
#include <vector>

#include "engine/log/Log.h"

namespace Engine
{

// Records every log entry while it exists. Tests read it; it is also handy for tools that want to
// show what a run logged. Lines may come from several threads; read it once they are done.
class LogCapture
{
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<LogEntry>& Entries() const { return entries; }
    void Clear() { entries.clear(); }

    // True when some entry's message contains the text (and, when given, has that level).
    bool Contains(std::string_view text) const;
    bool Contains(LogLevel level, std::string_view text) const;
    std::size_t Count(LogLevel level) const;
    std::size_t CountContaining(std::string_view text) const;
    const LogEntry* Find(std::string_view text) const;

private:
    std::mutex mutex;
    std::vector<LogEntry> entries;
    int listenerId = -1;
};

} // namespace Engine
