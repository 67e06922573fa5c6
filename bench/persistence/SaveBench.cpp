// Saving and loading a profile of a thousand components, beside raw SQLite doing the same writes.
#include "engine/log/Log.h"
#include "engine/prefs/Preferences.h"
#include "engine/prefs/SqlitePreferenceStore.h"
#include "engine/world/World.h"
#include "loomwork/core/services/DatabaseGeneral.h"
#include "loomwork/persistence/DataProviderDefault.h"
#include "loomwork/persistence/IGameSave.h"
#include "loomwork/persistence/PersistenceTypes.h"
#include "loomwork/persistence/SaveLoadManager.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace
{

using namespace Loomwork::Core;

constexpr int COMPONENTS = 1000;
constexpr size_t RECORD_BYTES = 200;

// The registered field names are the keys that RawSqlite::Write spells out by hand, so a change
// here has to be made there too.
struct BenchRecord
{
    int32_t generation = 0;
    std::string text;
    static void Reflect(Engine::TypeBuilder<BenchRecord>& type)
    {
        type.Name("Bench.SaveRecord")
            .Field("generation", &BenchRecord::generation)
            .Field("text", &BenchRecord::text);
    }
};

// {"generation":N,"text":"..."} of RECORD_BYTES bytes for a generation below 1000.
std::string TextFor(int generation)
{
    // The fixed characters number 25. Generation 7 adds one digit, leaving 200 - 26 = 174 letters,
    // each 'h'; generation 900 leaves 172, each 'q'. Changing the letter along with the number
    // makes the whole text differ between neighbouring generations.
    const size_t frame =
        std::string(R"({"generation":,"text":""})").size() + std::to_string(generation).size();
    return std::string(RECORD_BYTES - frame, static_cast<char>('a' + generation % 26));
}

// Hands its record to the save manager under a name of its own and takes one back in OnLoad, which
// leaves the state as it is when the data does not hold a BenchRecord.
class BenchSaver : public Engine::Component, public IGameSave
{
    ENGINE_COMPONENT(BenchSaver, Engine::Component)

public:
    std::string uniqueName;
    BenchRecord state;

    std::string GetUniqueName() const override { return uniqueName; }
    const Engine::TypeInfo& GetSaveDataType() const override { return Engine::TypeOf<BenchRecord>(); }
    SaveData GetSaveData() override { return SaveData::Make(state); }
    void ResetData() override { state = {}; }
    void OnLoad(const SaveData& data) override
    {
        if (const auto* record = data.As<BenchRecord>())
            state = *record;
    }
};

std::filesystem::path MakeTempDirectory()
{
    std::string pattern = (std::filesystem::temp_directory_path() / "quillmark-bench-XXXXXX").string();
    // Replaces the six X characters in place, so pattern holds the real path afterwards.
    if (mkdtemp(pattern.data()) == nullptr)
        std::abort();
    return pattern;
}

// A world with the save manager on a database file and a thousand registered components.
class SaveScene
{
public:
    explicit SaveScene(const std::filesystem::path& file)
    {
        Engine::Log::SetConsoleEnabled(false);
        RegisterPersistenceTypes();
        auto opened = Engine::SqlitePreferenceStore::Open(file);
        // Has to be read before the next line moves the store away.
        ok = opened.store != nullptr;
        Engine::Preferences::Install(std::move(opened.store));
        DatabaseGeneral::Load()->saveScenes = false;
        // Passed by address: the provider is a member of this scene and must live while the
        // manager saves through it.
        DatabaseGeneral::Load()->ChangeDataProvider(&provider);
        manager = SaveLoadManager::Instance();
        for (int i = 0; i < COMPONENTS; ++i)
        {
            Engine::GameObject* object = world.CreateGameObject("saver");
            // Kept inactive until uniqueName is set, so the component never becomes active without
            // its name; Initialize follows once the name exists.
            object->SetActive(false);
            auto* saver = object->AddComponent<BenchSaver>();
            saver->uniqueName = "saver:" + std::to_string(i);
            object->SetActive(true);
            manager->Initialize(*saver);
            savers.push_back(saver);
        }
    }

    // Gives all savers the same new content; call it before a save so that the save has changed
    // values to write.
    void SetGeneration(int generation)
    {
        const std::string text = TextFor(generation);
        for (BenchSaver* saver : savers)
        {
            saver->state.generation = generation;
            saver->state.text = text;
        }
    }

    bool ok = false;
    Engine::World world;
    DataProviderDefault provider;
    SaveLoadManager* manager = nullptr;
    std::vector<BenchSaver*> savers;
};

// The same thousand keys and values written by hand in one transaction, in write-ahead-log mode
// with synchronous FULL: the floor a save is measured against.
class RawSqlite
{
public:
    explicit RawSqlite(const std::filesystem::path& file)
    {
        // The first failure ends the chain and leaves ok false. Table creation has no IF NOT
        // EXISTS, so the file must be new. The upsert lets one prepared statement serve both the
        // first write, which inserts the rows, and later ones, which overwrite them.
        ok = sqlite3_open(file.c_str(), &db) == SQLITE_OK &&
             sqlite3_exec(db,
                          "PRAGMA journal_mode = WAL; PRAGMA synchronous = FULL;"
                          "CREATE TABLE preferences (key TEXT PRIMARY KEY NOT NULL, value TEXT NOT NULL) "
                          "WITHOUT ROWID;",
                          nullptr, nullptr, nullptr) == SQLITE_OK &&
             sqlite3_prepare_v2(db,
                                "INSERT INTO preferences (key, value) VALUES (?1, ?2) "
                                "ON CONFLICT (key) DO UPDATE SET value = excluded.value",
                                -1, &upsert, nullptr) == SQLITE_OK;
        // The 0 matches the Save(0) it is compared with, and the names are those SaveScene gives
        // its savers.
        for (int i = 0; i < COMPONENTS; ++i)
            keys.push_back(SaveLoadManager::GetKeyName(0, "saver:" + std::to_string(i)));
    }
    ~RawSqlite()
    {
        // The statement goes first, since sqlite3_close refuses while one is open. Both calls
        // accept null, so a constructor that stopped halfway is covered too.
        sqlite3_finalize(upsert);
        sqlite3_close(db);
    }

    // Writes one value under all the keys in a single transaction, so the commit and its sync are
    // paid once per call, not a thousand times. Returns false as soon as a step fails.
    bool Write(int generation)
    {
        const std::string value =
            R"({"generation":)" + std::to_string(generation) + R"(,"text":")" + TextFor(generation) + R"("})";
        if (sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK)
            return false;
        for (const std::string& key : keys)
        {
            // A statement that has been stepped must be reset before it takes new bindings; on the
            // first pass the reset does nothing.
            sqlite3_reset(upsert);
            sqlite3_bind_text(upsert, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
            sqlite3_bind_text(upsert, 2, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT);
            if (sqlite3_step(upsert) != SQLITE_DONE)
                return false;
        }
        return sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK;
    }

    bool ok = false;

private:
    sqlite3* db = nullptr;
    sqlite3_stmt* upsert = nullptr;
    std::vector<std::string> keys;
};

double Milliseconds(std::chrono::steady_clock::duration duration)
{
    return std::chrono::duration<double, std::milli>(duration).count();
}

// Works on a copy because nth_element reorders it. An even count yields the upper of the two
// middle values: 4, 1, 3, 2 gives 3.
double Median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::nth_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2),
                     values.end());
    return values[values.size() / 2];
}

// Each iteration writes one generation both ways, the order alternating, so both see the same disk
// (the machine is shared: a single slow sync must not decide the figure). The time reported is the
// save's; `ratio` is the median of the per-iteration ratios of the save to raw SQLite.
void BM_SaveProfile1000x200AgainstRawSqlite(benchmark::State& state)
{
    std::filesystem::path root = MakeTempDirectory();
    {
        SaveScene scene(root / "prefs.sqlite3");
        RawSqlite raw(root / "raw.sqlite3");
        if (!scene.ok || !raw.ok)
        {
            state.SkipWithError("database could not be opened");
            return;
        }
        std::vector<double> saveTimes;
        std::vector<double> rawTimes;
        std::vector<double> ratios;
        int generation = 0;
        for (auto _ : state)
        {
            // Runs from 1 to 900 and back to 1, so it stays below the 1000 TextFor expects, and
            // two neighbouring passes never save the same content.
            generation = generation % 900 + 1;
            scene.SetGeneration(generation);
            auto timeSave = [&]
            {
                auto start = std::chrono::steady_clock::now();
                scene.manager->Save(0);
                return std::chrono::steady_clock::now() - start;
            };
            auto timeRaw = [&]
            {
                auto start = std::chrono::steady_clock::now();
                bool ok = raw.Write(generation);
                auto took = std::chrono::steady_clock::now() - start;
                // Zero stands for a failed write and is tested for below.
                return ok ? took : std::chrono::steady_clock::duration::zero();
            };
            std::chrono::steady_clock::duration saved{};
            std::chrono::steady_clock::duration written{};
            // Even generations save first and odd ones write raw first, beginning with raw at
            // generation 1. 900 is followed by 1, so the alternation survives the wrap.
            if (generation % 2 == 0)
            {
                saved = timeSave();
                written = timeRaw();
            }
            else
            {
                written = timeRaw();
                saved = timeSave();
            }
            if (written == std::chrono::steady_clock::duration::zero())
            {
                state.SkipWithError("raw write failed");
                break;
            }
            saveTimes.push_back(Milliseconds(saved));
            rawTimes.push_back(Milliseconds(written));
            // Taken per pair, so a slow spell that hits both sides largely cancels out: 6 ms
            // against 4 ms counts as 1.5.
            ratios.push_back(saveTimes.back() / rawTimes.back());
            // UseManualTime reports just what is set here, so the raw write and SetGeneration stay
            // out of the figure.
            state.SetIterationTime(std::chrono::duration<double>(saved).count());
        }
        state.counters["save_ms_median"] = Median(saveTimes);
        state.counters["raw_sqlite_ms_median"] = Median(rawTimes);
        state.counters["ratio"] = Median(ratios);
    }
    // Outside the inner block, so raw has closed its connection before the folder goes.
    std::filesystem::remove_all(root);
}
BENCHMARK(BM_SaveProfile1000x200AgainstRawSqlite)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0);

// The save without the disk: collecting, writing the records and staging them in memory.
void BM_SaveProfile1000x200InMemory(benchmark::State& state)
{
    SaveScene scene({});
    // Follows the constructor because that installs a store, which this takes out of use.
    Engine::Preferences::Reset();
    int generation = 0;
    for (auto _ : state)
    {
        generation = generation % 900 + 1;
        scene.SetGeneration(generation);
        scene.manager->Save(0);
    }
}
BENCHMARK(BM_SaveProfile1000x200InMemory)->Unit(benchmark::kMillisecond);

void BM_LoadProfile1000x200(benchmark::State& state)
{
    std::filesystem::path root = MakeTempDirectory();
    {
        SaveScene scene(root / "prefs.sqlite3");
        if (!scene.ok)
        {
            state.SkipWithError("database could not be opened");
            return;
        }
        // One untimed save gives the loop a profile to load.
        scene.SetGeneration(7);
        scene.manager->Save(0);
        for (auto _ : state)
        {
            scene.manager->Load(0);
            benchmark::DoNotOptimize(scene.savers.back()->state.generation);
        }
        if (scene.savers.back()->state.generation != 7)
            state.SkipWithError("the profile did not load");
    }
    std::filesystem::remove_all(root);
}
BENCHMARK(BM_LoadProfile1000x200)->Unit(benchmark::kMillisecond);

} // namespace
