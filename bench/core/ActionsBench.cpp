#include <memory>
#include <vector>

#include <benchmark/benchmark.h>

#include "bench/core/CountingAction.h"
#include "engine/log/Log.h"
#include "engine/world/World.h"
#include "loomwork/core/actions/ActionWait.h"
#include "loomwork/core/actions/Actions.h"
#include "loomwork/core/actions/IAction.h"

namespace
{

using namespace Loomwork::Core;

using Bench::CountingAction;

// A list of 10 instant actions started through Actions.Execute: the whole run happens inside the
// call, routine start included.
void BM_InstantListOfTen(benchmark::State& state)
{
    Engine::Log::SetConsoleEnabled(false);
    auto world = std::make_unique<Engine::World>();
    auto* actions = world->CreateGameObject("Actions")->AddComponent<Actions>();
    Engine::GameObject* holder = world->CreateGameObject("Steps");
    CountingAction* counter = holder->AddComponent<CountingAction>();
    for (int i = 0; i < 10; ++i)
        actions->GetActionsList()->actions.emplace_back(counter);
    Engine::GameObject* invoker = world->CreateGameObject("Invoker");
    const Engine::Ref<Engine::GameObject> target(invoker);

    for (auto _ : state)
        actions->Execute(target, Parameters::None());

    benchmark::DoNotOptimize(counter->count);
    state.SetItemsProcessed(state.iterations() * 10);
    state.counters["actions/s"] =
        benchmark::Counter(static_cast<double>(state.iterations() * 10), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_InstantListOfTen);

// Lists each waiting in an ActionWait: one frame of the world, whose only work is the routines.
void BM_FrameWithWaitingLists(benchmark::State& state)
{
    Engine::Log::SetConsoleEnabled(false);
    auto world = std::make_unique<Engine::World>();
    const int lists = static_cast<int>(state.range(0));
    for (int i = 0; i < lists; ++i)
    {
        Engine::GameObject* object = world->CreateGameObject("List");
        auto* wait = object->AddComponent<ActionWait>();
        wait->waitTime = 1.0e9f;
        auto* actions = object->AddComponent<Actions>();
        actions->GetActionsList()->actions.emplace_back(wait);
        actions->Execute();
    }
    world->Step();

    for (auto _ : state)
        world->Step();

    state.counters["lists"] = static_cast<double>(lists);
}
BENCHMARK(BM_FrameWithWaitingLists)->Arg(10000)->Unit(benchmark::kMicrosecond);

// The same frame without any list, to tell the routine work from the frame's fixed cost.
void BM_EmptyFrame(benchmark::State& state)
{
    Engine::Log::SetConsoleEnabled(false);
    auto world = std::make_unique<Engine::World>();
    world->Step();
    for (auto _ : state)
        world->Step();
}
BENCHMARK(BM_EmptyFrame)->Unit(benchmark::kMicrosecond);

} // namespace
