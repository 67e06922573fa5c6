#pragma once

#include "engine/prefs/PreferenceStore.h"

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <unordered_map>
#include <unordered_set>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace Engine
{

// The durable store: one SQLite database file. The whole file is read at open, so reads never
// touch the disk; writes are staged in memory and Save() commits them in one transaction. A
// process killed at any moment therefore leaves the file holding exactly the last committed state.
class SqlitePreferenceStore : public PreferenceStore
{
public:
    struct OpenResult
    {
        std::unique_ptr<SqlitePreferenceStore> store;
        std::string error; // one line; set when store is empty
    };

    // Opens or creates the database. A file that is not a preference database (another SQLite
    // database, or no database at all) is refused and left exactly as it was.
    static OpenResult Open(const std::filesystem::path& path);
    // Opens an existing preference database only to read it: nothing is created or converted, and
    // Save() fails. For tools that look at a player's saves, possibly while the game runs.
    static OpenResult OpenForReading(const std::filesystem::path& path);

    ~SqlitePreferenceStore() override;
    SqlitePreferenceStore(const SqlitePreferenceStore&) = delete;
    SqlitePreferenceStore& operator=(const SqlitePreferenceStore&) = delete;

    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const override;
    void SetString(std::string_view key, std::string_view value) override;
    bool HasKey(std::string_view key) const override;
    void DeleteKey(std::string_view key) override;
    void DeleteAll() override;
    bool Save() override;

    const std::filesystem::path& Path() const { return path; }
    std::string LastError() const override { return lastError; }
    bool HasUnsavedChanges() const { return clearStaged || !staged.empty(); }
    // How long a Save() waits for another process that holds the database (2 s by default).
    void SetBusyTimeout(int milliseconds);

    // Called with a running index before every write statement of a Save() and once more just
    // before the commit, so a test can stop a writer at an exact point inside the transaction.
    void SetWriteObserverForTesting(std::function<void(size_t)> observer)
    {
        writeObserver = std::move(observer);
    }

private:
    SqlitePreferenceStore(sqlite3* db, std::filesystem::path path);
    static OpenResult Open(const std::filesystem::path& path, bool readOnly);
    bool LoadAll(std::string& error);

    sqlite3* db = nullptr;
    std::filesystem::path path;
    // Prepared at the first commit and kept for the next ones (preparing costs as much as writing
    // a few dozen keys).
    sqlite3_stmt* upsert = nullptr;
    sqlite3_stmt* remove = nullptr;
    std::vector<const std::string*> stagedInOrder; // kept for its memory
    // Hashed, with look-ups by string_view: a save sets a thousand keys, and each is looked up
    // again when the commit writes it.
    struct TextHash
    {
        using is_transparent = void;
        size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
    };
    std::unordered_map<std::string, std::string, TextHash, std::equal_to<>>
        values; // the view, staged changes included
    // Keys changed since the last commit: written with their value in `values`, deleted when they
    // have none there any more.
    std::unordered_set<std::string, TextHash, std::equal_to<>> staged;
    bool clearStaged = false;
    std::string lastError;
    std::function<void(size_t)> writeObserver;
};

} // namespace Engine
