/*
 * Tests preference stores from plain reads and writes up to crash recovery. One contract runs
 * against both the in-memory and the SQLite store, and further tests look at what reaches the
 * SQLite file. Changes are staged in the store and committed by Save, so these tests usually close
 * the store and open the file again to see what was kept. Raw sqlite3 connections play the part of
 * other programs, and forked children are killed while saving. Each test has its own temporary
 * folder; the one test that changes environment variables puts them back.
 */
#include "engine/prefs/MemoryPreferenceStore.h"
#include "engine/prefs/Preferences.h"
#include "engine/prefs/SqlitePreferenceStore.h"
#include "tests/engine/content/TempDirectory.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cmath>
#include <csignal>
#include <fstream>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

namespace Engine
{
namespace
{

using Testing::TempDirectory;

// Reads in binary so that comparing two results shows any changed byte. An empty file and one that
// cannot be opened both give an empty string.
std::string ReadFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

void WriteFile(const std::filesystem::path& path, const std::string& text)
{
    std::ofstream(path, std::ios::binary) << text;
}

// ASSERT macros need a function returning void, so a failed open is recorded with EXPECT and the
// caller receives null.
std::unique_ptr<SqlitePreferenceStore> OpenOrFail(const std::filesystem::path& path)
{
    auto opened = SqlitePreferenceStore::Open(path);
    EXPECT_TRUE(opened.store) << opened.error;
    return std::move(opened.store);
}

// The behaviour both stores share; the SQLite one must look exactly like the in-memory one.
class PreferenceStoreContract : public ::testing::TestWithParam<std::string>
{
protected:
    void SetUp() override
    {
        if (GetParam() == "memory")
        {
            store = std::make_unique<MemoryPreferenceStore>();
        }
        else
        {
            store = OpenOrFail(directory / "prefs.sqlite3");
        }
        // A fatal failure in SetUp keeps the test body from running, so the tests can use the
        // store without checking for null.
        ASSERT_TRUE(store);
    }

    TempDirectory directory;
    // Declared after the directory and so destroyed before it: the database is closed while its
    // folder still exists.
    std::unique_ptr<PreferenceStore> store;
};

TEST_P(PreferenceStoreContract, StringsAndDefaults)
{
    EXPECT_EQ(store->GetString("missing", "fallback"), "fallback");
    EXPECT_FALSE(store->HasKey("name"));
    store->SetString("name", "Ada");
    EXPECT_TRUE(store->HasKey("name"));
    EXPECT_EQ(store->GetString("name", "fallback"), "Ada");
    // Empty text is a value like any other: the key still exists and the fallback is not used.
    store->SetString("name", "");
    EXPECT_TRUE(store->HasKey("name"));
    EXPECT_EQ(store->GetString("name", "fallback"), "");
    store->DeleteKey("name");
    EXPECT_FALSE(store->HasKey("name"));
    store->DeleteKey("never-there");
    EXPECT_TRUE(store->Save());
}

TEST_P(PreferenceStoreContract, NumbersAreStoredAsText)
{
    store->SetInt("level", -42);
    EXPECT_EQ(store->GetString("level"), "-42");
    EXPECT_EQ(store->GetInt("level", 7), -42);
    store->SetFloat("volume", 0.1f);
    // The text is the short form that reads back as the same float, not the 0.10000000149 that
    // 0.1f holds.
    EXPECT_EQ(store->GetString("volume"), "0.1");
    EXPECT_EQ(store->GetFloat("volume", 5.0f), 0.1f);
    // Text that is not wholly a number of the asked kind gives the default.
    struct Case
    {
        const char* text;
        int32_t asInt;
        float asFloat;
    };
    // "2.5" is a float but not an integer, so GetInt gives its default of -1. "99999999999" is
    // above the int32_t limit of 2147483647 and gives -1 too, yet reads as a float. "12abc" is
    // refused although it starts with a number.
    for (Case c : {Case{"12", 12, 12.0f}, Case{"+3", 3, 3.0f}, Case{"2.5", -1, 2.5f}, Case{"abc", -1, -1.0f},
                   Case{"", -1, -1.0f}, Case{"12abc", -1, -1.0f}, Case{"99999999999", -1, 99999999999.0f}})
    {
        store->SetString("n", c.text);
        EXPECT_EQ(store->GetInt("n", -1), c.asInt) << c.text;
        EXPECT_EQ(store->GetFloat("n", -1.0f), c.asFloat) << c.text;
    }
    EXPECT_EQ(store->GetInt("missing", 9), 9);
}

TEST_P(PreferenceStoreContract, NonFiniteFloatsReadBack)
{
    store->SetFloat("inf", INFINITY);
    store->SetFloat("ninf", -INFINITY);
    store->SetFloat("nan", NAN);
    EXPECT_EQ(store->GetString("inf"), "Infinity");
    EXPECT_EQ(store->GetFloat("inf"), INFINITY);
    EXPECT_EQ(store->GetFloat("ninf"), -INFINITY);
    // NaN is unequal even to itself, so an equality check could not pass here.
    EXPECT_TRUE(std::isnan(store->GetFloat("nan")));
}

TEST_P(PreferenceStoreContract, DeleteAllThenWrite)
{
    store->SetString("a", "1");
    store->SetString("b", "2");
    ASSERT_TRUE(store->Save());
    store->DeleteAll();
    // Written after the clear and before any save, so the store has to keep the order of the two:
    // "a" goes and "c" stays.
    store->SetString("c", "3");
    EXPECT_FALSE(store->HasKey("a"));
    EXPECT_EQ(store->GetString("c"), "3");
    EXPECT_TRUE(store->Save());
}

// Runs every contract test once for each name. Another kind of store needs a value here and a
// branch in SetUp, which treats any name but "memory" as SQLite.
INSTANTIATE_TEST_SUITE_P(Stores, PreferenceStoreContract, ::testing::Values("memory", "sqlite"));

class SqlitePreferenceStoreTest : public ::testing::Test
{
protected:
    std::filesystem::path File() const { return directory / "prefs.sqlite3"; }
    TempDirectory directory;
};

TEST_F(SqlitePreferenceStoreTest, OnlySavedChangesSurviveReopening)
{
    {
        // The inner scope destroys the store, so the reads below come from the file and not from
        // staged changes.
        auto store = OpenOrFail(File());
        store->SetString("kept", "yes");
        store->SetString("replaced", "old");
        store->SetString("deleted", "x");
        ASSERT_TRUE(store->Save());
        store->SetString("replaced", "new");
        store->DeleteKey("deleted");
        ASSERT_TRUE(store->Save());
        // No save follows, so both this write and the deletion of "kept" are lost when the store
        // is destroyed.
        store->SetString("unsaved", "lost");
        store->DeleteKey("kept");
    }
    auto store = OpenOrFail(File());
    EXPECT_EQ(store->GetString("kept"), "yes");
    EXPECT_EQ(store->GetString("replaced"), "new");
    EXPECT_FALSE(store->HasKey("deleted"));
    EXPECT_FALSE(store->HasKey("unsaved"));
}

TEST_F(SqlitePreferenceStoreTest, DeleteAllIsCommittedWithTheLaterWrites)
{
    {
        auto store = OpenOrFail(File());
        store->SetString("a", "1");
        ASSERT_TRUE(store->Save());
        store->DeleteAll();
        // The clear and this write go into the same commit. If the clear were applied last, "b"
        // would be missing; if it were dropped, "a" would survive.
        store->SetString("b", "2");
        ASSERT_TRUE(store->Save());
    }
    auto store = OpenOrFail(File());
    EXPECT_FALSE(store->HasKey("a"));
    EXPECT_EQ(store->GetString("b"), "2");
}

// Asks through a separate read-only connection, so the question cannot change the answer.
// Write-ahead mode is recorded in the database file, which is why a new connection can see it.
std::string JournalMode(const std::filesystem::path& path)
{
    sqlite3* db = nullptr;
    EXPECT_EQ(sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    sqlite3_stmt* statement = nullptr;
    std::string mode;
    if (sqlite3_prepare_v2(db, "PRAGMA journal_mode", -1, &statement, nullptr) == SQLITE_OK &&
        sqlite3_step(statement) == SQLITE_ROW)
    {
        // SQLite owns this text and frees it with the statement, so it is copied before the
        // finalize below.
        mode = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
    }
    // The statement has to be finalized before the close, which would otherwise fail as busy.
    // Finalizing null after a failed prepare does nothing.
    sqlite3_finalize(statement);
    sqlite3_close(db);
    return mode;
}

// A database written by a build that used the rollback journal opens with its contents, moves to
// the write-ahead log and keeps working; new databases use the log from the start.
TEST_F(SqlitePreferenceStoreTest, RollbackJournalDatabasesAreReadAndMovedToTheWriteAheadLog)
{
    {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(File().c_str(), &db), SQLITE_OK);
        ASSERT_EQ(
            sqlite3_exec(db,
                         "PRAGMA journal_mode = DELETE;"
                         "CREATE TABLE preferences (key TEXT PRIMARY KEY NOT NULL, value TEXT NOT NULL) "
                         "WITHOUT ROWID;"
                         "PRAGMA application_id = 1364544589; PRAGMA user_version = 1;"
                         "INSERT INTO preferences VALUES ('gamedata:00:inventory', '{\"coins\":3}');",
                         nullptr, nullptr, nullptr),
            SQLITE_OK);
        sqlite3_close(db);
    }
    // Confirms the starting mode; without this the later "wal" check would not prove that opening
    // the store changed it.
    ASSERT_EQ(JournalMode(File()), "delete");
    {
        auto store = OpenOrFail(File());
        EXPECT_EQ(store->GetString("gamedata:00:inventory"), "{\"coins\":3}");
        store->SetString("gamedata:00:quests", "{}");
        ASSERT_TRUE(store->Save());
    }
    EXPECT_EQ(JournalMode(File()), "wal");
    auto store = OpenOrFail(File());
    EXPECT_EQ(store->GetString("gamedata:00:inventory"), "{\"coins\":3}");
    EXPECT_EQ(store->GetString("gamedata:00:quests"), "{}");

    // The returned store is a temporary and closes at once, so opening alone has to create the
    // file in write-ahead mode.
    OpenOrFail(directory / "new.sqlite3");
    EXPECT_EQ(JournalMode(directory / "new.sqlite3"), "wal");
}

// A reader opened while the game holds the database sees the last commit and changes nothing; it
// refuses what it cannot read instead of creating a database.
TEST_F(SqlitePreferenceStoreTest, ReadingOnlyNeverWritesAndNeverBlocksTheWriter)
{
    auto writer = OpenOrFail(File());
    writer->SetString("coins", "1");
    ASSERT_TRUE(writer->Save());
    auto reader = SqlitePreferenceStore::OpenForReading(File());
    ASSERT_TRUE(reader.store) << reader.error;
    EXPECT_EQ(reader.store->GetString("coins"), "1");
    writer->SetString("coins", "2");
    // The reader is still open here, so this save succeeds only if the reader holds no lock that
    // stops a writer.
    EXPECT_TRUE(writer->Save()) << writer->LastError();
    reader.store->SetString("coins", "3");
    // A reader accepts the change in memory but cannot commit it, which is why the file still says
    // "2" below.
    EXPECT_FALSE(reader.store->Save());
    reader.store.reset();
    writer.reset();
    EXPECT_EQ(OpenOrFail(File())->GetString("coins"), "2");

    auto missing = SqlitePreferenceStore::OpenForReading(directory / "missing.sqlite3");
    EXPECT_FALSE(missing.store);
    EXPECT_FALSE(std::filesystem::exists(directory / "missing.sqlite3"));
    WriteFile(directory / "empty.sqlite3", "");
    // A normal open takes an empty file as a new database. A reader may not create the table, so
    // it has to refuse the same file and leave it empty.
    auto empty = SqlitePreferenceStore::OpenForReading(directory / "empty.sqlite3");
    EXPECT_FALSE(empty.store);
    EXPECT_NE(empty.error.find("is not a preference database"), std::string::npos) << empty.error;
    EXPECT_EQ(ReadFile(directory / "empty.sqlite3"), "");
}

// Keys and values reach SQLite only as bound parameters, so no text can change the statement.
TEST_F(SqlitePreferenceStoreTest, HostileKeysAndValuesAreJustText)
{
    const std::string key = "gamedata:00:x'); DROP TABLE preferences; --";
    // The length of 26 is passed because the text holds a nul byte, at which a plain C string
    // would end. The three bytes added after it form one non-ASCII character in UTF-8.
    const std::string value = std::string("quote ' double \" nul \0 end", 26) + "\xe2\x9c\x93";
    {
        auto store = OpenOrFail(File());
        store->SetString(key, value);
        // In a LIKE pattern this key would match everything; as a key it has to match only itself.
        store->SetString("%", "percent");
        ASSERT_TRUE(store->Save());
    }
    auto store = OpenOrFail(File());
    EXPECT_EQ(store->GetString(key), value);
    EXPECT_EQ(store->GetString("%"), "percent");
}

// A save that cannot commit (another process holds the database) keeps its changes staged, so
// the next save still writes them.
TEST_F(SqlitePreferenceStoreTest, AFailedSaveKeepsTheChangesForTheNextOne)
{
    auto store = OpenOrFail(File());
    // With no busy timeout the save fails at once instead of waiting for the lock to clear.
    store->SetBusyTimeout(0);
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(File().c_str(), &other), SQLITE_OK);
    // A second connection stands in for the other process. Its open transaction keeps the store
    // from writing until the COMMIT below.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    store->SetString("coins", "12");
    EXPECT_FALSE(store->Save());
    EXPECT_NE(store->LastError().find("save failed"), std::string::npos) << store->LastError();
    EXPECT_TRUE(store->HasUnsavedChanges());
    // Reads see the staged value even though the file does not have it yet.
    EXPECT_EQ(store->GetString("coins"), "12");
    ASSERT_EQ(sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(other);
    // Nothing is set again after the failure, so what this save writes can only be the changes
    // kept from the failed one.
    EXPECT_TRUE(store->Save());
    EXPECT_EQ(store->LastError(), "");
    store.reset();
    EXPECT_EQ(OpenOrFail(File())->GetString("coins"), "12");
}

TEST_F(SqlitePreferenceStoreTest, ForeignFilesAreRefusedAndLeftUntouched)
{
    struct Case
    {
        const char* name;
        std::function<void(const std::filesystem::path&)> make;
    };
    // A database without tables is still someone's when anything was ever written to it.
    auto emptyDatabase = [](const char* sql)
    {
        // Captures only the pointer to the SQL, which stays valid because every caller passes a
        // string literal.
        return [sql](const std::filesystem::path& path)
        {
            sqlite3* db = nullptr;
            ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
            ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK);
            sqlite3_close(db);
        };
    };
    // The first file is not SQLite at all. The next three have no tables but carry traces of use:
    // a user version, an application id, or a table created and dropped. The last two hold tables
    // without the marker.
    std::vector<Case> cases = {
        {"text file", [](const auto& path) { WriteFile(path, "these are my notes, not a database\n"); }},
        {"empty database with a schema version", emptyDatabase("PRAGMA user_version = 7;")},
        {"empty database of another application", emptyDatabase("PRAGMA application_id = 1234;")},
        {"empty database whose tables were dropped",
         emptyDatabase("CREATE TABLE notes (body TEXT); DROP TABLE notes;")},
        {"other program's database",
         [](const auto& path)
         {
             sqlite3* db = nullptr;
             ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
             ASSERT_EQ(sqlite3_exec(db, "CREATE TABLE notes (body TEXT); INSERT INTO notes VALUES ('mine');",
                                    nullptr, nullptr, nullptr),
                       SQLITE_OK);
             sqlite3_close(db);
         }},
        {"database with a table of our name but not our marker",
         [](const auto& path)
         {
             sqlite3* db = nullptr;
             ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
             ASSERT_EQ(sqlite3_exec(db, "CREATE TABLE preferences (key TEXT, value TEXT);", nullptr, nullptr,
                                    nullptr),
                       SQLITE_OK);
             sqlite3_close(db);
         }},
    };
    for (const auto& c : cases)
    {
        std::filesystem::path path = directory / (std::string(c.name) + ".sqlite3");
        c.make(path);
        // Taken before the first open and compared after both attempts, so any write to the file
        // shows, even a change of journal mode.
        std::string before = ReadFile(path);
        auto opened = SqlitePreferenceStore::Open(path);
        EXPECT_FALSE(opened.store) << c.name;
        EXPECT_NE(opened.error.find("is not a preference database"), std::string::npos) << opened.error;
        EXPECT_EQ(opened.error.find('\n'), std::string::npos);

        std::string error;
        auto fallback = Preferences::OpenOrFallBack(path, error);
        ASSERT_TRUE(fallback);
        // The fallback passes on the same reason that Open gave and adds what it means for the
        // user.
        EXPECT_EQ(error, opened.error + "; using an in-memory store, changes will not be kept");
        fallback->SetString("k", "v");
        EXPECT_TRUE(fallback->Save());
        // The cast proves that the store is the in-memory one, so the successful save above it
        // cannot have touched the file.
        EXPECT_EQ(dynamic_cast<MemoryPreferenceStore*>(fallback.get()) != nullptr, true);
        EXPECT_EQ(ReadFile(path), before) << c.name;
    }
    // A file nothing was ever written to is new, so it becomes ours.
    WriteFile(File(), "");
    auto fresh = OpenOrFail(File());
    fresh->SetString("k", "v");
    EXPECT_TRUE(fresh->Save());
}

TEST_F(SqlitePreferenceStoreTest, UnopenablePathFallsBackToMemory)
{
    std::string error;
    // The path is a folder, which SQLite cannot open as a database.
    auto store = Preferences::OpenOrFallBack(directory.Path(), error);
    ASSERT_TRUE(store);
    EXPECT_NE(error.find("cannot be opened"), std::string::npos) << error;
    store = Preferences::OpenOrFallBack(directory / "missing-folder" / "prefs.sqlite3", error);
    EXPECT_NE(error.find("cannot be opened"), std::string::npos) << error;
    // The last argument lets the missing parent folder be created. The error still holds the
    // previous message at this point, so the check for empty text also shows that success clears
    // it.
    store = Preferences::OpenOrFallBack(directory / "made" / "prefs.sqlite3", error, true);
    EXPECT_EQ(error, "");
    EXPECT_TRUE(std::filesystem::exists(directory / "made" / "prefs.sqlite3"));
}

TEST(PreferencesDefaultPath, FollowsTheDataHome)
{
    const char* oldData = std::getenv("XDG_DATA_HOME");
    const char* oldHome = std::getenv("HOME");
    // Copied because setenv may invalidate the pointers that getenv returned. From here on the
    // pointers only tell whether each variable was set.
    std::string savedData = oldData ? oldData : "";
    std::string savedHome = oldHome ? oldHome : "";
    setenv("XDG_DATA_HOME", "/data", 1);
    setenv("HOME", "/home/ada", 1);
    EXPECT_EQ(Preferences::DefaultPath(), "/data/quillmark/preferences.sqlite3");
    // A relative data home is ignored, so the path falls back to the one under HOME.
    setenv("XDG_DATA_HOME", "relative/ignored", 1);
    EXPECT_EQ(Preferences::DefaultPath(), "/home/ada/.local/share/quillmark/preferences.sqlite3");
    unsetenv("XDG_DATA_HOME");
    EXPECT_EQ(Preferences::DefaultPath(), "/home/ada/.local/share/quillmark/preferences.sqlite3");
    // A variable that was not set before is removed again, since setting it to empty text would
    // not be the same. The checks above use EXPECT, so a failure does not skip this.
    oldData ? setenv("XDG_DATA_HOME", savedData.c_str(), 1) : unsetenv("XDG_DATA_HOME");
    oldHome ? setenv("HOME", savedHome.c_str(), 1) : unsetenv("HOME");
}

// Every generation writes all keys with the same text, so a file that mixes generations, or
// holds a generation that never committed, shows at once.
constexpr int KEYS = 200;

// Only stages the changes; the caller saves. Generation 27 gives each key "generation 27" followed
// by 100 times 'b', because 27 % 26 is 1. With the counter this makes KEYS + 1 changes.
void WriteGeneration(PreferenceStore& store, int generation)
{
    for (int i = 0; i < KEYS; ++i)
    {
        store.SetString("key" + std::to_string(i),
                        "generation " + std::to_string(generation) +
                            std::string(100, static_cast<char>('a' + generation % 26)));
    }
    store.SetInt("generation", generation);
}

// The committed generation of the file; fails the test when the file holds a mixture.
int CommittedGeneration(const std::filesystem::path& path)
{
    auto store = OpenOrFail(path);
    if (!store)
    {
        // Differs from -1, which stands for a file that opens but holds no committed generation.
        return -2;
    }
    int generation = store->GetInt("generation", -1);
    for (int i = 0; i < KEYS; ++i)
    {
        std::string expected = "generation " + std::to_string(generation) +
                               std::string(100, static_cast<char>('a' + generation % 26));
        // Without a committed counter no key may exist either, or part of a transaction has got
        // through.
        if (generation < 0)
        {
            EXPECT_FALSE(store->HasKey("key" + std::to_string(i)));
        }
        else
        {
            EXPECT_EQ(store->GetString("key" + std::to_string(i)), expected) << "key" << i;
        }
    }
    return generation;
}

// Stopping a writer at each exact point inside its transaction leaves the previous commit.
TEST_F(SqlitePreferenceStoreTest, WriterKilledInsideTheTransactionLeavesTheLastCommit)
{
    {
        // Closed before the loop forks, because an SQLite connection must not be carried into a
        // child process.
        auto store = OpenOrFail(File());
        WriteGeneration(*store, 1);
        ASSERT_TRUE(store->Save());
    }
    // The 201 changes are numbered from 0, so these points are before the first, before the
    // second, halfway, and one past the last change but still ahead of the commit.
    for (size_t killAt : {size_t(0), size_t(1), size_t(KEYS / 2), size_t(KEYS + 1)})
    {
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0)
        {
            auto opened = SqlitePreferenceStore::Open(File());
            if (!opened.store)
            {
                // _exit ends the child without running destructors or returning into the test
                // runner, which would otherwise carry on in two processes. The code shows up in
                // the status that the parent prints.
                _exit(3);
            }
            opened.store->SetWriteObserverForTesting(
                [killAt](size_t index)
                {
                    if (index == killAt)
                    {
                        // SIGKILL cannot be caught, so no rollback or clean-up runs and recovery
                        // is left to the next open.
                        raise(SIGKILL);
                    }
                });
            WriteGeneration(*opened.store, 2);
            opened.store->Save();
            _exit(4); // the observer never fired
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        // A child that ended by itself, through either exit code, did not die inside the
        // transaction, so the round would prove nothing.
        ASSERT_TRUE(WIFSIGNALED(status)) << "killAt " << killAt << " status " << status;
        EXPECT_EQ(CommittedGeneration(File()), 1) << "killAt " << killAt;
    }
}

// A writer saving in a loop and killed from outside at an arbitrary moment leaves one whole
// generation: the last it reported committed, or the one whose commit had just completed.
TEST_F(SqlitePreferenceStoreTest, WriterKilledAtAnyMomentLeavesACommittedGeneration)
{
    int lastReported = -1;
    for (int round = 0; round < 6; ++round)
    {
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        // The first round starts at 10. If it leaves 12 committed, the next starts at 22, so an
        // old generation cannot pass for a new one.
        int start = (lastReported < 0 ? 0 : lastReported) + 10;
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0)
        {
            close(fds[0]);
            auto opened = SqlitePreferenceStore::Open(File());
            if (!opened.store)
            {
                _exit(3);
            }
            for (int generation = start;; ++generation)
            {
                WriteGeneration(*opened.store, generation);
                if (!opened.store->Save())
                {
                    _exit(5);
                }
                // Sent only after Save has returned, so a reported number is always a committed
                // one. The reverse does not hold: the kill can fall between the commit and this
                // write.
                if (write(fds[1], &generation, sizeof generation) != sizeof generation)
                {
                    _exit(6);
                }
            }
        }
        // The parent gives up its copy of the write end; otherwise the draining loop below would
        // wait forever instead of reaching end of file.
        close(fds[1]);
        // Let a few commits through, varying how many so the kill lands at different points.
        int wanted = 2 + round;
        int reported = -1;
        for (int i = 0; i < wanted; ++i)
        {
            // Blocks until the child has reported a commit. If the child has exited early, the
            // read returns 0 and the test fails here.
            ASSERT_EQ(read(fds[0], &reported, sizeof reported), static_cast<ssize_t>(sizeof reported));
        }
        kill(child, SIGKILL);
        int status = 0;
        // Once the child has been reaped nothing more can enter the pipe, so what is drained next
        // is complete.
        ASSERT_EQ(waitpid(child, &status, 0), child);
        int late = reported;
        // Picks up commits reported between the last read and the kill. If 10 and 11 were read and
        // 12 was still in the pipe, late ends as 12; at end of file it keeps its last value.
        while (read(fds[0], &late, sizeof late) == static_cast<ssize_t>(sizeof late))
        {
        }
        close(fds[0]);
        ASSERT_TRUE(WIFSIGNALED(status));
        int committed = CommittedGeneration(File());
        EXPECT_GE(committed, late);
        // With 12 as the last report, 13 is also right, since its commit may have finished before
        // its report was sent. Anything above would be a generation the child had not reached.
        EXPECT_LE(committed, late + 1);
        // The next round continues on the same file, so it also tests that a killed writer leaves
        // a database that can be written again.
        lastReported = committed;
    }
}

} // namespace
} // namespace Engine
