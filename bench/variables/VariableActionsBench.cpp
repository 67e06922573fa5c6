// Variable actions run as content runs them: a math expression over three variables, and a loop
// over a list of objects running one instant action for each.
#include "bench/core/CountingAction.h"
#include "engine/log/Log.h"
#include "engine/world/World.h"
#include "loomwork/core/CoreTypes.h"
#include "loomwork/core/actions/Actions.h"
#include "loomwork/core/actions/IAction.h"
#include "loomwork/core/actions/IActionsList.h"
#include "loomwork/core/services/DatabaseGeneral.h"
#include "loomwork/persistence/DataProviderDefault.h"
#include "loomwork/persistence/PersistenceTypes.h"
#include "loomwork/persistence/SaveLoadManager.h"
#include "loomwork/variables/DatabaseVariables.h"
#include "loomwork/variables/GlobalVariablesManager.h"
#include "loomwork/variables/ListVariables.h"
#include "loomwork/variables/MBVariable.h"
#include "loomwork/variables/VariablesManager.h"
#include "loomwork/variables/VariablesTypes.h"
#include "loomwork/variables/actions/ActionListVariableLoop.h"
#include "loomwork/variables/actions/ActionVariableMath.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace
{

using namespace Loomwork;
using Variables::DataType;
using Variables::Variable;
using Variables::VariablesManager;

using Core::Bench::CountingAction;

// A world with the save manager and the given global variables.
class ActionsScene
{
public:
    // Order matters: types are registered before the databases and managers that use them, and the
    // globals are in place before their manager is initialised.
    explicit ActionsScene(const std::vector<Variable>& globals)
    {
        Engine::Log::SetConsoleEnabled(false);
        Core::RegisterPersistenceTypes();
        Variables::RegisterVariablesTypes();
        Core::RegisterCoreTypes();
        // Changes the shared database: scene saving is switched off and data goes through this
        // scene's own provider.
        Core::DatabaseGeneral::Load()->saveScenes = false;
        Core::DatabaseGeneral::Load()->ChangeDataProvider(&provider);
        // Called for its effect: the save manager is created now, not at some first use inside a
        // timed loop.
        Core::SaveLoadManager::Instance();
        auto* asset = Core::IDatabase::LoadDatabase<Variables::DatabaseVariables>();
        // Replaces the whole list, so globals left by another benchmark do not carry over.
        asset->variables = std::make_unique<Variables::GlobalVariables>();
        for (const Variable& variable : globals)
        {
            auto holder = std::make_unique<Variables::SOVariable>();
            holder->variable = variable;
            asset->variables->references.push_back(std::move(holder));
        }
        // Comes after the list is filled, so that the manager starts from these variables.
        Variables::GlobalVariablesManager::Instance()->RequireInit(true);
    }

    // Refers to a global by name instead of holding its value, so looking it up is part of what is
    // timed.
    static Variables::VariableProperty Global(const char* name)
    {
        Variables::VariableProperty property(Variables::VarType::GlobalVariable);
        property.global.name = name;
        return property;
    }

    // Members are built before the constructor body runs, so the world already exists when the
    // managers are created there.
    Engine::World world;
    Core::DataProviderDefault provider;
};

// result = {1} * 2 + {2} - {0} * 0.5 with three global numbers: read, filled in, evaluated, written.
void BM_MathWithThreeVariables(benchmark::State& state)
{
    ActionsScene scene({Variable("result", DataType::Number, 1.0f), Variable("a", DataType::Number, 2.5f),
                        Variable("b", DataType::Number, -0.125f)});
    auto* math = scene.world.CreateGameObject("Math")->AddComponent<Variables::ActionVariableMath>();
    // {0} is the result itself, so each run feeds the next: 1 gives 5 - 0.125 - 0.5 = 4.375, then
    // 2.6875. Halving and subtracting makes the value settle at 3.25 instead of growing over
    // millions of runs.
    math->expression = "{1} * 2 + {2} - {0} * 0.5";
    math->result = ActionsScene::Global("result");
    math->variable1 = ActionsScene::Global("a");
    math->variable2 = ActionsScene::Global("b");
    const Core::IAction::Target invoker(scene.world.CreateGameObject("Invoker"));
    for (auto _ : state)
        math->InstantExecute(invoker, {}, 0);
    benchmark::DoNotOptimize(VariablesManager::GetGlobal("result"));
}
BENCHMARK(BM_MathWithThreeVariables);

// A list of 1,000 objects looped over, each running an Actions component with one instant action:
// every element runs inside the outer list's start, and the loop action reports its end in the
// next frame, which is timed too.
void BM_LoopOverThousandObjects(benchmark::State& state)
{
    ActionsScene scene({});
    Engine::GameObject* bag = scene.world.CreateGameObject("Bag");
    // Inactive while it is being filled, so the list component starts up only on activation, when
    // all 1,000 references are there.
    bag->SetActive(false);
    auto* list = bag->AddComponent<Variables::ListVariables>();
    list->type = DataType::GameObject;
    for (int i = 0; i < 1000; ++i)
    {
        auto* holder = bag->AddComponent<Variables::MBVariable>();
        // Each element refers to an object of its own, so the loop gets 1,000 different targets.
        holder->variable = Variable("e" + std::to_string(i), DataType::GameObject,
                                    Engine::Ref<Engine::GameObject>(scene.world.CreateGameObject("Item")));
        list->references.emplace_back(holder);
    }
    bag->SetActive(true);

    Engine::GameObject* runner = scene.world.CreateGameObject("Runner");
    auto* counter = runner->AddComponent<CountingAction>();
    // One Actions component serves all elements, so its counter rises by 1,000 per loop.
    auto* each = runner->AddComponent<Core::Actions>();
    each->GetActionsList()->actions.emplace_back(counter);

    Engine::GameObject* outer = scene.world.CreateGameObject("Loop");
    auto* loop = outer->AddComponent<Variables::ActionListVariableLoop>();
    loop->listVariables.targetType = Variables::HelperListVariable::Target::GameObject;
    loop->listVariables.targetObject = bag;
    loop->actions = each;
    auto* actionsList = outer->AddComponent<Core::IActionsList>();
    actionsList->actions.emplace_back(loop);

    // Lets the new components start before timing begins.
    scene.world.Step();
    long finished = 0;
    for (auto _ : state)
    {
        // The callback runs when the list ends, which takes the Step() below. It captures finished
        // by reference, so that variable must outlive the loop.
        actionsList->Execute(
            Core::IAction::Target(), [&finished] { ++finished; }, Core::Parameters::None());
        scene.world.Step();
    }
    // Guards against timing a loop that did too little: 50 iterations must give 50 ends and 50,000
    // counted actions, otherwise the run is reported as an error.
    if (finished != static_cast<long>(state.iterations()) ||
        counter->count != static_cast<long>(state.iterations()) * 1000)
        state.SkipWithError("a loop did not visit every element or did not end by the next frame");
    // Reports throughput per element rather than per loop.
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_LoopOverThousandObjects);

} // namespace
