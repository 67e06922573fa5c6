#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <vector>

struct sqlite3;

namespace Engine
{

// One event waiting in the outbox. `parameters` is a JSON object of the event's parameters.
struct OutboxEvent
{
    int64_t id = 0; // order of logging; set by the outbox
    std::string name;
    std::string parameters = "{}";
    std::string userId;
    std::string sessionId;
    int64_t loggedAtMs = 0; // milliseconds since 1970-01-01 UTC
};

// The durable queue of analytics events: one SQLite database file, one row per event. Every
// append is one transaction, so a process killed at any moment leaves each event either wholly
// stored or not at all; rows leave only once a batch holding them has been accepted.
class AnalyticsOutbox
{
public:
    struct OpenResult
    {
        std::unique_ptr<AnalyticsOutbox> outbox;
        std::string error; // one line; set when outbox is empty
    };
    struct EventCount
    {
        std::string name;
        int64_t count = 0;
    };

    // Opens or creates the outbox. A file holding another database is refused and left alone.
    static OpenResult Open(const std::filesystem::path& path);
    // Opens an existing outbox only to read it; nothing is created.
    static OpenResult OpenForReading(const std::filesystem::path& path);
    // The outbox file that goes with a preference database: "<name>.analytics.sqlite3" beside it.
    static std::filesystem::path PathBeside(const std::filesystem::path& preferencesPath);

    ~AnalyticsOutbox();
    AnalyticsOutbox(const AnalyticsOutbox&) = delete;
    AnalyticsOutbox& operator=(const AnalyticsOutbox&) = delete;

    // Stores the events (ids are ignored) in one transaction. False, with LastError, when it failed;
    // then none of them is stored.
    bool Append(std::span<const OutboxEvent> events);
    // The oldest events, at most `limit` of them (every one with limit 0).
    std::vector<OutboxEvent> Oldest(size_t limit) const;
    // Removes every event up to and including the id.
    bool RemoveThrough(int64_t id);
    int64_t Count() const;
    // How many events of each name wait, by name.
    std::vector<EventCount> CountByName() const;

    const std::string& LastError() const { return lastError; }

private:
    explicit AnalyticsOutbox(sqlite3* db) : db(db) {}
    static OpenResult Open(const std::filesystem::path& path, bool readOnly);

    sqlite3* db = nullptr;
    std::string lastError;
};

} // namespace Engine
