#include "tests/loomwork/persistence/SaveTestSupport.h"

#include "engine/math/RandomStream.h"
#include "engine/prefs/SqlitePreferenceStore.h"
#include "tests/engine/content/TempDirectory.h"

#include <gmock/gmock.h>
#include <sqlite3.h>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

namespace Loomwork::Core::Testing
{
namespace
{

class SaveOnDiskTest : public SaveFixture
{
protected:
    std::filesystem::path File() const { return directory / "prefs.sqlite3"; }

    // Installs the database at File() as the preference store and answers it.
    Engine::SqlitePreferenceStore* UseDatabase()
    {
        auto opened = Engine::SqlitePreferenceStore::Open(File());
        if (!opened.store)
        {
            ADD_FAILURE() << opened.error;
            return nullptr;
        }
        Engine::SqlitePreferenceStore* store = opened.store.get();
        Engine::Preferences::Install(std::move(opened.store));
        return store;
    }

    Engine::Testing::TempDirectory directory;
};

// A save the store cannot commit says why, and its changes go out with the next save.
TEST_F(SaveOnDiskTest, AFailedCommitIsLoggedAndItsChangesStayForTheNextSave)
{
    Engine::SqlitePreferenceStore* store = UseDatabase();
    ASSERT_NE(store, nullptr);
    store->SetBusyTimeout(0);
    AddCounter("inventory", 1);
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(File().c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);

    manager->Save(0);
    EXPECT_TRUE(CapturedLog().Contains(Engine::LogLevel::Error, "Saving profile 0 failed: Preferences: "));
    EXPECT_TRUE(CapturedLog().Contains(Engine::LogLevel::Error, "save failed"));
    EXPECT_TRUE(store->HasUnsavedChanges());

    ASSERT_EQ(sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(other);
    Store().SetString("unrelated", "x"); // anything staged goes with the next commit
    store->Save();
    EXPECT_FALSE(store->HasUnsavedChanges());
    auto reader = Engine::SqlitePreferenceStore::OpenForReading(File());
    ASSERT_TRUE(reader.store) << reader.error;
    EXPECT_EQ(reader.store->GetString("gamedata:00:inventory"), R"({"value":1,"note":""})");
}

constexpr int COUNTERS = 40;

std::string NoteOf(int generation)
{
    return std::string(60, static_cast<char>('a' + generation % 26));
}

// A child process saves profile 0 over and over, each save one generation written into every
// component; it reports each generation once its save has returned.
class SaveCrashTest : public SaveOnDiskTest
{
protected:
    std::vector<SavedCounter*> MakeCounters()
    {
        std::vector<SavedCounter*> counters;
        for (int i = 0; i < COUNTERS; ++i)
            counters.push_back(AddCounter("counter:" + std::to_string(i)));
        return counters;
    }

    static void WriteGeneration(const std::vector<SavedCounter*>& counters, int generation)
    {
        for (SavedCounter* counter : counters)
        {
            counter->value = generation;
            counter->note = NoteOf(generation);
        }
    }

    // In the child: never returns. With killAt set, the save of `killGeneration` is killed just
    // before that write statement of its commit (the last index is the commit itself).
    [[noreturn]] void SaveForever(int start, int reportFd, int killGeneration, size_t killAt)
    {
        Engine::SqlitePreferenceStore* store = UseDatabase();
        if (store == nullptr)
            _exit(3);
        std::vector<SavedCounter*> counters = MakeCounters();
        for (int generation = start;; ++generation)
        {
            if (generation == killGeneration)
            {
                store->SetWriteObserverForTesting(
                    [killAt](size_t index)
                    {
                        if (index == killAt)
                            raise(SIGKILL);
                    });
            }
            WriteGeneration(counters, generation);
            manager->Save(0);
            if (store->HasUnsavedChanges())
                _exit(5);
            if (write(reportFd, &generation, sizeof generation) != sizeof generation)
                _exit(6);
        }
    }

    // Runs a child until it is killed; the last generation it reported, or `start - 1`.
    int RunChild(int start, int killGeneration, size_t killAt, int reportsBeforeKill)
    {
        int fds[2];
        EXPECT_EQ(pipe(fds), 0);
        pid_t child = fork();
        EXPECT_GE(child, 0);
        if (child == 0)
        {
            close(fds[0]);
            SaveForever(start, fds[1], killGeneration, killAt);
        }
        close(fds[1]);
        int reported = start - 1;
        int next = 0;
        int reads = 0;
        while ((reportsBeforeKill < 0 || reads < reportsBeforeKill) &&
               read(fds[0], &next, sizeof next) == static_cast<ssize_t>(sizeof next))
        {
            reported = next;
            ++reads;
        }
        if (reportsBeforeKill >= 0)
            kill(child, SIGKILL);
        int status = 0;
        EXPECT_EQ(waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFSIGNALED(status)) << "the child ended with status " << status;
        while (read(fds[0], &next, sizeof next) == static_cast<ssize_t>(sizeof next))
            reported = next;
        close(fds[0]);
        return reported;
    }

    // Loads profile 0 of the database in a fresh world; the generation every component holds, or
    // -1 when they disagree (a profile that did not load whole).
    int LoadedGeneration()
    {
        // As the game starts: the store first, then the manager, which reads the profile list.
        RecreateWorld();
        if (UseDatabase() == nullptr)
            return -2;
        StartSaves();
        std::vector<SavedCounter*> counters = MakeCounters();
        manager->Load(0);
        const int generation = counters.front()->value;
        for (SavedCounter* counter : counters)
        {
            if (counter->value != generation || counter->note != NoteOf(generation))
            {
                ADD_FAILURE() << counter->uniqueName << " holds " << counter->value << ", not " << generation;
                return -1;
            }
        }
        std::string problem;
        EXPECT_EQ(KeysData::ReadRecord(Store().GetString(KeysData::GetKey(0)), problem).size(),
                  static_cast<size_t>(COUNTERS));
        EXPECT_EQ(manager->GetSavesCount(), 1);
        return generation;
    }
};

TEST_F(SaveCrashTest, AKilledSaverAlwaysLeavesTheLastCommittedProfileWhole)
{
    {
        UseDatabase();
        WriteGeneration(MakeCounters(), 1);
        manager->Save(0);
    }
    int committed = LoadedGeneration();
    ASSERT_EQ(committed, 1);
    Engine::RandomStream random(20261224);
    // Killed at a drawn statement of a drawn save: exactly the save before it survives.
    const size_t statements = COUNTERS + 3; // profile list, records, key list, commit
    for (int round = 0; round < 8; ++round)
    {
        const int start = committed + 1;
        const int killGeneration = start + random.Range(0, 3);
        const size_t killAt = static_cast<size_t>(random.Range(0, static_cast<int>(statements)));
        const int reported = RunChild(start, killGeneration, killAt, -1);
        EXPECT_EQ(reported, killGeneration - 1);
        committed = LoadedGeneration();
        EXPECT_EQ(committed, killGeneration - 1) << "round " << round << ", statement " << killAt;
    }
    // Killed from outside wherever it happens to be: the last reported save, or the one whose
    // commit had just completed.
    for (int round = 0; round < 6; ++round)
    {
        const int start = committed + 1;
        const int reported = RunChild(start, -1, 0, 1 + round % 3);
        committed = LoadedGeneration();
        EXPECT_GE(committed, reported) << "round " << round;
        EXPECT_LE(committed, reported + 1) << "round " << round;
    }
}

} // namespace
} // namespace Loomwork::Core::Testing
