// Reading and writing variables through the facade, resolving a property, and a profile of ten
// thousand global variables saved and loaded.
#include "engine/log/Log.h"
#include "engine/prefs/Preferences.h"
#include "engine/prefs/SqlitePreferenceStore.h"
#include "engine/world/World.h"
#include "loomwork/core/services/DatabaseGeneral.h"
#include "loomwork/persistence/DataProviderDefault.h"
#include "loomwork/persistence/PersistenceTypes.h"
#include "loomwork/persistence/SaveLoadManager.h"
#include "loomwork/variables/DatabaseVariables.h"
#include "loomwork/variables/GlobalVariablesManager.h"
#include "loomwork/variables/LocalVariables.h"
#include "loomwork/variables/MBVariable.h"
#include "loomwork/variables/NumberProperty.h"
#include "loomwork/variables/VariablesManager.h"
#include "loomwork/variables/VariablesTypes.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace
{

using namespace Loomwork;
using Variables::DataType;
using Variables::Variable;
using Variables::VariablesManager;

// A world with the save manager and `count` global number variables named "v0", "v1", ...
class VariablesScene
{
public:
    // Without a database path no preference store is installed here. The members are built before
    // this body runs, so the world and the provider already exist when the managers are set up.
    explicit VariablesScene(int count, const std::filesystem::path& database = {})
    {
        Engine::Log::SetConsoleEnabled(false);
        Core::RegisterPersistenceTypes();
        Variables::RegisterVariablesTypes();
        if (!database.empty())
        {
            auto opened = Engine::SqlitePreferenceStore::Open(database);
            // Must be read before the move below, which leaves the pointer null.
            ok = opened.store != nullptr;
            Engine::Preferences::Install(std::move(opened.store));
        }
        Core::DatabaseGeneral::Load()->saveScenes = false;
        // Passes the address of a member, so the provider has to stay in place while this scene is
        // in use.
        Core::DatabaseGeneral::Load()->ChangeDataProvider(&provider);
        saves = Core::SaveLoadManager::Instance();
        auto* asset = Core::IDatabase::LoadDatabase<Variables::DatabaseVariables>();
        // A new list replaces the one in the asset, so the variables of an earlier scene are not
        // carried over and exactly `count` remain.
        asset->variables = std::make_unique<Variables::GlobalVariables>();
        for (int i = 0; i < count; ++i)
        {
            auto holder = std::make_unique<Variables::SOVariable>();
            // The value equals the index, so v42 starts at 42.
            holder->variable = Variable("v" + std::to_string(i), DataType::Number, static_cast<float>(i));
            asset->variables->references.push_back(std::move(holder));
        }
        // Comes last, once the list is filled, so that the manager is set up with these variables.
        Variables::GlobalVariablesManager::Instance()->RequireInit(true);
    }

    bool ok = true;
    Engine::World world;
    Core::DataProviderDefault provider;
    // Taken from Instance() and not owned by the scene.
    Core::SaveLoadManager* saves = nullptr;
};

void BM_GetGlobalNumber(benchmark::State& state)
{
    VariablesScene scene(100);
    float sum = 0;
    for (auto _ : state)
    {
        Variables::VariableValue value = VariablesManager::GetGlobal("v42");
        // std::get throws if the variable does not hold a float. Adding up the values gives the
        // loop a result that DoNotOptimize can keep.
        sum += std::get<float>(value);
    }
    benchmark::DoNotOptimize(sum);
}
BENCHMARK(BM_GetGlobalNumber);

// Measures a write together with the call of one listener, which is registered for v42 alone.
void BM_SetGlobalNumberWithOneListener(benchmark::State& state)
{
    VariablesScene scene(100);
    Engine::GameObject* listener = scene.world.CreateGameObject("listener");
    int changes = 0;
    VariablesManager::Events().SetOnChangeGlobal(
        *listener, [&](const std::string&) { ++changes; }, "v42");
    float value = 0;
    // Raises the value before writing it, so the first write sets 1.
    for (auto _ : state)
        VariablesManager::SetGlobal("v42", value += 1.0f);
    benchmark::DoNotOptimize(changes);
}
BENCHMARK(BM_SetGlobalNumberWithOneListener);

// Measures how a property finds a local variable by name on the object handed to GetValue. The
// scene has no global variables, since the number comes from the object itself.
void BM_NumberPropertyFromALocalVariable(benchmark::State& state)
{
    VariablesScene scene(0);
    Engine::GameObject* invoker = scene.world.CreateGameObject("invoker");
    // The object stays inactive while its components are put together, so by the time it is
    // activated the list already refers to the filled variable.
    invoker->SetActive(false);
    auto* locals = invoker->AddComponent<Variables::LocalVariables>();
    auto* holder = invoker->AddComponent<Variables::MBVariable>();
    holder->variable = Variable("speed", DataType::Number, 4.5f);
    locals->references.emplace_back(holder);
    invoker->SetActive(true);
    Variables::NumberProperty property;
    property.optionIndex = Variables::NumberProperty::OPTION::UseLocalVariable;
    // With Invoker as the target, the variable is looked up on the object passed to GetValue,
    // which is the one that carries "speed".
    property.local.targetType = Variables::HelperLocalVariable::Target::Invoker;
    property.local.name = "speed";
    float sum = 0;
    for (auto _ : state)
        sum += property.GetValue(invoker);
    benchmark::DoNotOptimize(sum);
}
BENCHMARK(BM_NumberPropertyFromALocalVariable);

std::filesystem::path MakeTempDirectory()
{
    // mkdtemp replaces the six X's in place, so it needs a writable buffer and leaves the final
    // path in this string.
    std::string pattern = (std::filesystem::temp_directory_path() / "quillmark-bench-XXXXXX").string();
    // Without a directory there is nowhere to put the database, so the program stops here.
    if (mkdtemp(pattern.data()) == nullptr)
        std::abort();
    return pattern;
}

// Profile 0 saved (commit included) with ten thousand global variables, changed every time.
void BM_Save10000Variables(benchmark::State& state)
{
    std::filesystem::path root = MakeTempDirectory();
    {
        VariablesScene scene(10000, root / "prefs.sqlite3");
        float generation = 0;
        for (auto _ : state)
        {
            state.PauseTiming();
            // v0 starts at 0 and is set to 1 before the first save, so even that one has a change
            // to write. The write itself is kept out of the time.
            VariablesManager::SetGlobal("v0", generation += 1.0f);
            state.ResumeTiming();
            scene.saves->Save(0);
        }
    }
    std::filesystem::remove_all(root);
}
BENCHMARK(BM_Save10000Variables)->Unit(benchmark::kMillisecond);

void BM_Load10000Variables(benchmark::State& state)
{
    std::filesystem::path root = MakeTempDirectory();
    {
        VariablesScene scene(10000, root / "prefs.sqlite3");
        // Writes the profile once, untimed, so that the loop has something to load.
        scene.saves->Save(0);
        for (auto _ : state)
            scene.saves->Load(0);
        // v9999 is the last of the 10,000 variables, and 9999 is exact as a float, so a plain
        // comparison is enough.
        if (std::get<float>(VariablesManager::GetGlobal("v9999")) != 9999.0f)
            state.SkipWithError("the profile did not load");
    }
    std::filesystem::remove_all(root);
}
BENCHMARK(BM_Load10000Variables)->Unit(benchmark::kMillisecond);

} // namespace
