/*
 * Collects log entries through a listener that lives as long as the object, and answers searches
 * over them by scanning in logged order.
 */
#include "engine/log/LogCapture.h"

namespace Engine
{

LogCapture::LogCapture()
{
    listenerId = Log::AddListener(
        [this](const LogEntry& entry)
        {
            // Listeners run on whichever thread logged, so appends must be serialised.
            std::lock_guard lock(mutex);
            entries.push_back(entry);
        });
}

LogCapture::~LogCapture()
{
    Log::RemoveListener(listenerId);
}

bool LogCapture::Contains(std::string_view text) const
{
    return Find(text) != nullptr;
}

bool LogCapture::Contains(LogLevel level, std::string_view text) const
{
    for (const LogEntry& entry : entries)
    {
        if (entry.level == level && entry.message.find(text) != std::string::npos)
            return true;
    }
    return false;
}

std::size_t LogCapture::Count(LogLevel level) const
{
    std::size_t count = 0;
    for (const LogEntry& entry : entries)
    {
        if (entry.level == level)
            ++count;
    }
    return count;
}

std::size_t LogCapture::CountContaining(std::string_view text) const
{
    std::size_t count = 0;
    for (const LogEntry& entry : entries)
    {
        if (entry.message.find(text) != std::string::npos)
            ++count;
    }
    return count;
}

// Gives the first match, searching the message without its stamp or context. The pointer refers
// into the vector, so a later entry or a Clear can invalidate it.
const LogEntry* LogCapture::Find(std::string_view text) const
{
    for (const LogEntry& entry : entries)
    {
        if (entry.message.find(text) != std::string::npos)
            return &entry;
    }
    return nullptr;
}

} // namespace Engine
