#include "engine/prefs/SqlitePreferenceStore.h"

#include <sqlite3.h>

#include <algorithm>

#include "engine/prefs/SqliteExecute.h"

namespace Engine
{

namespace
{

// Marks a file as ours, so another program's database is never mistaken for a preference store.
constexpr int32_t APPLICATION_ID = 0x51554C4D; // "QULM"
constexpr int SCHEMA_VERSION = 1;

// The text must stay as it is until the statement is stepped (every caller binds strings the store
// holds), so SQLite reads it in place instead of copying it.
void BindInPlace(sqlite3_stmt* statement, int index, std::string_view text)
{
    sqlite3_bind_text(statement, index, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
}

// Finalizes on every path out of a function.
class Statement
{
public:
    Statement(sqlite3* db, const char* sql) { result = sqlite3_prepare_v2(db, sql, -1, &statement, nullptr); }
    ~Statement() { sqlite3_finalize(statement); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    bool Ok() const { return result == SQLITE_OK; }
    sqlite3_stmt* Get() const { return statement; }

    std::string ColumnText(int column) const
    {
        const auto* text = static_cast<const char*>(sqlite3_column_blob(statement, column));
        int size = sqlite3_column_bytes(statement, column);
        return text ? std::string(text, static_cast<size_t>(size)) : std::string();
    }

private:
    sqlite3_stmt* statement = nullptr;
    int result = SQLITE_ERROR;
};

// Reads one integer pragma. False when the file is not a database at all.
bool ReadPragma(sqlite3* db, const char* sql, int64_t& value, std::string& error)
{
    Statement statement(db, sql);
    if (!statement.Ok() || sqlite3_step(statement.Get()) != SQLITE_ROW)
    {
        error = sqlite3_errmsg(db);
        return false;
    }
    value = sqlite3_column_int64(statement.Get(), 0);
    return true;
}

enum class Shape
{
    New,
    Preferences,
    Foreign,
    Unreadable
};

// Only a file nothing was ever written to (no pages: just created, or zero bytes) or one carrying
// our application id is ours. A database without tables may still belong to another program that
// has set only its schema version, page size or marker so far.
Shape Inspect(sqlite3* db, std::string& error)
{
    int64_t applicationId = 0;
    int64_t pages = 0;
    if (!ReadPragma(db, "PRAGMA application_id", applicationId, error) ||
        !ReadPragma(db, "PRAGMA page_count", pages, error))
    {
        return Shape::Unreadable;
    }
    if (pages == 0)
    {
        return Shape::New;
    }
    Statement objects(db, "SELECT name FROM sqlite_master");
    if (!objects.Ok())
    {
        error = sqlite3_errmsg(db);
        return Shape::Unreadable;
    }
    bool hasTable = false;
    int step = SQLITE_ROW;
    while ((step = sqlite3_step(objects.Get())) == SQLITE_ROW)
    {
        if (objects.ColumnText(0) == "preferences")
        {
            hasTable = true;
        }
    }
    if (step != SQLITE_DONE)
    {
        error = sqlite3_errmsg(db);
        return Shape::Unreadable;
    }
    return applicationId == APPLICATION_ID && hasTable ? Shape::Preferences : Shape::Foreign;
}

// A save then appends to the log and syncs it once instead of journalling every page it changes,
// and readers (the saves listing, a second game process) never block the writer. Synchronous FULL
// syncs the log at every commit, so a save that returned true survives a power cut too. A database
// an older build wrote with the rollback journal switches over here, once, with its contents as
// they were; only files already known to be ours get here, so a foreign file is never changed.
// When the switch cannot be made (another process has the old file open) the store goes on with
// the rollback journal, which is just as safe, and switches at a later start.
bool UseWriteAheadLog(sqlite3* db, std::string& error)
{
    std::string notSwitched;
    SqliteExecute(db, "PRAGMA journal_mode = WAL", notSwitched);
    return SqliteExecute(db, "PRAGMA synchronous = FULL", error);
}

std::string Describe(const std::filesystem::path& path)
{
    return "Preferences: " + path.string();
}

} // namespace

SqlitePreferenceStore::SqlitePreferenceStore(sqlite3* database, std::filesystem::path filePath)
    : db(database), path(std::move(filePath))
{
}

SqlitePreferenceStore::~SqlitePreferenceStore()
{
    sqlite3_finalize(upsert);
    sqlite3_finalize(remove);
    sqlite3_close_v2(db);
}

SqlitePreferenceStore::OpenResult SqlitePreferenceStore::Open(const std::filesystem::path& path)
{
    return Open(path, false);
}

SqlitePreferenceStore::OpenResult SqlitePreferenceStore::OpenForReading(const std::filesystem::path& path)
{
    return Open(path, true);
}

SqlitePreferenceStore::OpenResult SqlitePreferenceStore::Open(const std::filesystem::path& path,
                                                              bool readOnly)
{
    OpenResult result;
    std::error_code ignored;
    if (std::filesystem::is_directory(path, ignored))
    {
        result.error = Describe(path) + " cannot be opened: it is a directory";
        return result;
    }
    sqlite3* db = nullptr;
    int flags =
        (readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE) | SQLITE_OPEN_NOMUTEX;
    if (sqlite3_open_v2(path.c_str(), &db, flags, nullptr) != SQLITE_OK)
    {
        result.error = Describe(path) + " cannot be opened: " + (db ? sqlite3_errmsg(db) : "out of memory");
        sqlite3_close_v2(db);
        return result;
    }
    // Another game process holding the write lock for a moment should delay us, not fail us.
    sqlite3_busy_timeout(db, 2000);
    std::unique_ptr<SqlitePreferenceStore> store(new SqlitePreferenceStore(db, path));

    std::string error;
    switch (Inspect(db, error))
    {
    case Shape::Unreadable:
        result.error = Describe(path) + " is not a preference database (" + error + ")";
        return result;
    case Shape::Foreign:
        result.error = Describe(path) + " is not a preference database";
        return result;
    case Shape::New:
    {
        if (readOnly)
        {
            result.error = Describe(path) + " is not a preference database (it is empty)";
            return result;
        }
        std::string schema = "BEGIN IMMEDIATE;"
                             "CREATE TABLE preferences (key TEXT PRIMARY KEY NOT NULL, value TEXT NOT NULL) "
                             "WITHOUT ROWID;"
                             "PRAGMA application_id = " +
                             std::to_string(APPLICATION_ID) +
                             ";PRAGMA user_version = " + std::to_string(SCHEMA_VERSION) + ";COMMIT;";
        if (!SqliteExecute(db, schema.c_str(), error))
        {
            std::string ignoredError;
            SqliteExecute(db, "ROLLBACK", ignoredError);
            result.error = Describe(path) + " cannot be created: " + error;
            return result;
        }
        break;
    }
    case Shape::Preferences:
        break;
    }
    if (!readOnly && !UseWriteAheadLog(db, error))
    {
        result.error = Describe(path) + " cannot be set up: " + error;
        return result;
    }
    if (!store->LoadAll(error))
    {
        result.error = Describe(path) + " cannot be read: " + error;
        return result;
    }
    result.store = std::move(store);
    return result;
}

bool SqlitePreferenceStore::LoadAll(std::string& error)
{
    Statement rows(db, "SELECT key, value FROM preferences");
    if (!rows.Ok())
    {
        error = sqlite3_errmsg(db);
        return false;
    }
    int step = SQLITE_ROW;
    while ((step = sqlite3_step(rows.Get())) == SQLITE_ROW)
    {
        values.insert_or_assign(rows.ColumnText(0), rows.ColumnText(1));
    }
    if (step != SQLITE_DONE)
    {
        error = sqlite3_errmsg(db);
        return false;
    }
    return true;
}

void SqlitePreferenceStore::SetBusyTimeout(int milliseconds)
{
    sqlite3_busy_timeout(db, milliseconds);
}

std::string SqlitePreferenceStore::GetString(std::string_view key, std::string_view defaultValue) const
{
    auto found = values.find(key);
    return found != values.end() ? found->second : std::string(defaultValue);
}

void SqlitePreferenceStore::SetString(std::string_view key, std::string_view value)
{
    auto found = values.find(key);
    if (found != values.end())
    {
        // The same text again changes nothing on disk either (a save rewrites every record, and
        // most of them are as they were).
        if (found->second == value)
        {
            return;
        }
        found->second.assign(value);
    }
    else
    {
        values.emplace(std::string(key), std::string(value));
    }
    if (staged.find(key) == staged.end())
    {
        staged.emplace(key);
    }
}

bool SqlitePreferenceStore::HasKey(std::string_view key) const
{
    return values.find(key) != values.end();
}

void SqlitePreferenceStore::DeleteKey(std::string_view key)
{
    auto found = values.find(key);
    if (found == values.end())
    {
        return;
    }
    values.erase(found);
    if (staged.find(key) == staged.end())
    {
        staged.emplace(key);
    }
}

void SqlitePreferenceStore::DeleteAll()
{
    values.clear();
    staged.clear();
    clearStaged = true;
}

bool SqlitePreferenceStore::Save()
{
    lastError.clear();
    if (!HasUnsavedChanges())
    {
        return true;
    }
    auto fail = [this](std::string reason)
    {
        lastError = Describe(path) + ": save failed: " + reason;
        std::string ignored;
        if (!sqlite3_get_autocommit(db))
        {
            SqliteExecute(db, "ROLLBACK", ignored);
        }
        return false;
    };

    std::string error;
    if (!SqliteExecute(db, "BEGIN IMMEDIATE", error))
    {
        return fail(error);
    }
    size_t written = 0;
    auto observe = [&]
    {
        if (writeObserver)
        {
            writeObserver(written);
        }
        ++written;
    };
    if (clearStaged)
    {
        observe();
        if (!SqliteExecute(db, "DELETE FROM preferences", error))
        {
            return fail(error);
        }
    }
    auto prepare = [this](sqlite3_stmt*& statement, const char* sql)
    {
        return statement != nullptr ||
               sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &statement, nullptr) == SQLITE_OK;
    };
    if (!prepare(upsert, "INSERT INTO preferences (key, value) VALUES (?1, ?2) "
                         "ON CONFLICT (key) DO UPDATE SET value = excluded.value") ||
        !prepare(remove, "DELETE FROM preferences WHERE key = ?1"))
    {
        return fail(sqlite3_errmsg(db));
    }
    // In key order, so the table's index is walked once from start to end rather than entered
    // afresh at a random place for every key.
    stagedInOrder.clear();
    for (const std::string& key : staged)
    {
        stagedInOrder.push_back(&key);
    }
    std::sort(stagedInOrder.begin(), stagedInOrder.end(),
              [](const std::string* a, const std::string* b) { return *a < *b; });
    for (const std::string* stagedKey : stagedInOrder)
    {
        const std::string& key = *stagedKey;
        observe();
        auto value = values.find(key);
        const bool present = value != values.end();
        sqlite3_stmt* statement = present ? upsert : remove;
        sqlite3_reset(statement);
        BindInPlace(statement, 1, key);
        if (present)
        {
            BindInPlace(statement, 2, value->second);
        }
        if (sqlite3_step(statement) != SQLITE_DONE)
        {
            std::string reason = sqlite3_errmsg(db);
            sqlite3_reset(statement);
            return fail(reason);
        }
        sqlite3_reset(statement);
    }
    sqlite3_clear_bindings(upsert);
    sqlite3_clear_bindings(remove);
    observe();
    if (!SqliteExecute(db, "COMMIT", error))
    {
        return fail(error);
    }
    staged.clear();
    clearStaged = false;
    return true;
}

} // namespace Engine
