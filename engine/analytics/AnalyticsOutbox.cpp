/*
 * Stores analytics events in a SQLite file and hands them back in id order until they are removed.
 * Opening identifies the file by its application id and page count before writing, so a new file
 * gets its schema and a foreign database is refused. The inserts of an append share one
 * transaction. A sender reads a batch with Oldest, then passes the last id to RemoveThrough once
 * the batch is accepted. The methods share one connection, and Append and RemoveThrough leave
 * their failure text in lastError.
 */
#include "engine/analytics/AnalyticsOutbox.h"

#include <sqlite3.h>

#include "engine/prefs/SqliteExecute.h"

namespace Engine
{

namespace
{

constexpr int32_t APPLICATION_ID = 0x51414E4C; // "QANL": this file is an analytics outbox

// Finalizes on every path out of a function. Values only ever reach SQL as bound parameters.
class Query
{
public:
    // A failed prepare leaves the statement null, which Prepared() reports; the reason stays on
    // the connection for sqlite3_errmsg.
    Query(sqlite3* db, const char* sql) { sqlite3_prepare_v2(db, sql, -1, &statement, nullptr); }
    ~Query() { sqlite3_finalize(statement); }
    Query(const Query&) = delete;
    Query& operator=(const Query&) = delete;

    bool Prepared() const { return statement != nullptr; }
    int Step() { return sqlite3_step(statement); }
    void Bind(int index, const std::string& text)
    {
        // SQLITE_TRANSIENT makes SQLite take its own copy, so the string need not outlive the
        // call.
        sqlite3_bind_text(statement, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
    }
    void Bind(int index, int64_t value) { sqlite3_bind_int64(statement, index, value); }
    void Reset()
    {
        // A statement that has been stepped must be reset before it accepts new bindings, and a
        // reset alone would keep the old values.
        sqlite3_reset(statement);
        sqlite3_clear_bindings(statement);
    }
    std::string Text(int column) const
    {
        // The text is fetched before its byte count, so the count refers to the UTF-8 form just
        // returned. A NULL column reads as an empty string.
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
        return text ? std::string(text, static_cast<size_t>(sqlite3_column_bytes(statement, column)))
                    : std::string();
    }
    int64_t Integer(int column) const { return sqlite3_column_int64(statement, column); }

private:
    sqlite3_stmt* statement = nullptr;
};

int64_t ReadInteger(sqlite3* db, const char* sql, bool& ok)
{
    Query query(db, sql);
    // A statement that fails to prepare and one that yields no row both clear ok and give 0, so 0
    // is a real value when ok is true.
    ok = query.Prepared() && query.Step() == SQLITE_ROW;
    return ok ? query.Integer(0) : 0;
}

} // namespace

AnalyticsOutbox::OpenResult AnalyticsOutbox::Open(const std::filesystem::path& path)
{
    return Open(path, false);
}

AnalyticsOutbox::OpenResult AnalyticsOutbox::OpenForReading(const std::filesystem::path& path)
{
    return Open(path, true);
}

std::filesystem::path AnalyticsOutbox::PathBeside(const std::filesystem::path& preferencesPath)
{
    std::filesystem::path path = preferencesPath;
    // The last extension is replaced: "saves/game.db" gives "saves/game.analytics.sqlite3".
    return path.replace_filename(preferencesPath.stem().string() + ".analytics.sqlite3");
}

AnalyticsOutbox::OpenResult AnalyticsOutbox::Open(const std::filesystem::path& path, bool readOnly)
{
    OpenResult result;
    const std::string where = path.string();
    sqlite3* db = nullptr;
    const int flags = readOnly ? SQLITE_OPEN_READONLY : (SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
    if (sqlite3_open_v2(where.c_str(), &db, flags, nullptr) != SQLITE_OK)
    {
        // SQLite usually supplies a handle even when opening fails. It carries the message and
        // still has to be closed; it is null when memory for it ran out.
        result.error = where + ": " + (db ? sqlite3_errmsg(db) : "cannot open");
        sqlite3_close(db);
        return result;
    }
    // From here the outbox owns the connection, so each early return below closes it.
    std::unique_ptr<AnalyticsOutbox> outbox(new AnalyticsOutbox(db));
    // Waits up to two seconds for another connection's lock before reporting the database as busy.
    sqlite3_busy_timeout(db, 2000);

    bool ok = false;
    // SQLite opens files lazily, so a file that is not a database is first noticed by this read.
    const int64_t applicationId = ReadInteger(db, "PRAGMA application_id", ok);
    const int64_t pages = ok ? ReadInteger(db, "PRAGMA page_count", ok) : 0;
    if (!ok)
    {
        result.error = where + ": not a database (" + sqlite3_errmsg(db) + ")";
        return result;
    }
    // A new or empty file has no pages and passes with an id of 0; a file with content must carry
    // the outbox's id.
    if (applicationId != APPLICATION_ID && pages != 0)
    {
        result.error = where + ": not an analytics outbox (another program's database); left as it is";
        return result;
    }
    if (pages == 0)
    {
        if (readOnly)
        {
            result.error = where + ": empty file, no analytics outbox";
            return result;
        }
        std::string error;
        // The decimal literal is APPLICATION_ID (0x51414E4C) and must change together with it. The
        // id and the table are committed together, so an interrupted creation leaves no half-made
        // outbox. AUTOINCREMENT keeps ids of removed rows from being used again.
        if (!SqliteExecute(db,
                           "BEGIN;"
                           "PRAGMA application_id = 1363234380;"
                           "CREATE TABLE events (id INTEGER PRIMARY KEY AUTOINCREMENT, name TEXT NOT NULL,"
                           " parameters TEXT NOT NULL, user_id TEXT NOT NULL, session_id TEXT NOT NULL,"
                           " logged_at_ms INTEGER NOT NULL);"
                           "COMMIT;",
                           error))
        {
            result.error = where + ": " + error;
            return result;
        }
    }
    result.outbox = std::move(outbox);
    return result;
}

AnalyticsOutbox::~AnalyticsOutbox()
{
    sqlite3_close(db);
}

bool AnalyticsOutbox::Append(std::span<const OutboxEvent> events)
{
    if (events.empty())
        return true;
    lastError.clear();
    // IMMEDIATE takes the write lock at the start, so a competing writer is met here and not
    // halfway through the inserts.
    if (!SqliteExecute(db, "BEGIN IMMEDIATE", lastError))
        return false;
    Query insert(db, "INSERT INTO events (name, parameters, user_id, session_id, logged_at_ms)"
                     " VALUES (?1, ?2, ?3, ?4, ?5)");
    bool ok = insert.Prepared();
    for (size_t i = 0; ok && i < events.size(); ++i)
    {
        const OutboxEvent& event = events[i];
        insert.Bind(1, event.name);
        insert.Bind(2, event.parameters);
        insert.Bind(3, event.userId);
        insert.Bind(4, event.sessionId);
        insert.Bind(5, event.loggedAtMs);
        ok = insert.Step() == SQLITE_DONE;
        insert.Reset();
    }
    if (!ok)
    {
        // The message is copied before the rollback, which would replace the connection's last
        // error.
        lastError = sqlite3_errmsg(db);
        std::string ignored;
        SqliteExecute(db, "ROLLBACK", ignored);
        return false;
    }
    return SqliteExecute(db, "COMMIT", lastError);
}

std::vector<OutboxEvent> AnalyticsOutbox::Oldest(size_t limit) const
{
    std::vector<OutboxEvent> events;
    Query query(db, "SELECT id, name, parameters, user_id, session_id, logged_at_ms FROM events"
                    " ORDER BY id LIMIT ?1");
    if (!query.Prepared())
        return events;
    // SQLite treats a negative LIMIT as no limit, which is how a limit of 0 returns all rows.
    query.Bind(1, limit == 0 ? int64_t{-1} : static_cast<int64_t>(limit));
    while (query.Step() == SQLITE_ROW)
    {
        events.push_back(
            {query.Integer(0), query.Text(1), query.Text(2), query.Text(3), query.Text(4), query.Integer(5)});
    }
    return events;
}

bool AnalyticsOutbox::RemoveThrough(int64_t id)
{
    Query remove(db, "DELETE FROM events WHERE id <= ?1");
    if (!remove.Prepared())
    {
        lastError = sqlite3_errmsg(db);
        return false;
    }
    remove.Bind(1, id);
    if (remove.Step() != SQLITE_DONE)
    {
        lastError = sqlite3_errmsg(db);
        return false;
    }
    return true;
}

int64_t AnalyticsOutbox::Count() const
{
    bool ok = false;
    // A failed query gives 0 here, the same as an empty outbox.
    return ReadInteger(db, "SELECT COUNT(*) FROM events", ok);
}

std::vector<AnalyticsOutbox::EventCount> AnalyticsOutbox::CountByName() const
{
    std::vector<EventCount> counts;
    Query query(db, "SELECT name, COUNT(*) FROM events GROUP BY name ORDER BY name");
    while (query.Prepared() && query.Step() == SQLITE_ROW)
        counts.push_back({query.Text(0), query.Integer(1)});
    return counts;
}

} // namespace Engine
