#include <memory>
#include <vector>

#include <benchmark/benchmark.h>

#include "engine/log/Log.h"
#include "engine/world/World.h"
#include "loomwork/core/events/EventDispatchManager.h"

namespace
{

using namespace Loomwork::Core;

// One named event heard by 100 subscribers, each a separate object; the name is given in a
// form that needs normalizing, as designers write it.
void BM_DispatchToHundredSubscribers(benchmark::State& state)
{
    Engine::Log::SetConsoleEnabled(false);
    auto world = std::make_unique<Engine::World>();
    EventDispatchManager* bus = EventDispatchManager::Instance();
    long heard = 0;
    std::vector<Engine::GameObject*> listeners;
    for (int i = 0; i < 100; ++i)
    {
        Engine::GameObject* listener = world->CreateGameObject("Listener");
        bus->Subscribe("door-opened", *listener, [&heard](Engine::GameObject*) { ++heard; });
        listeners.push_back(listener);
    }
    Engine::GameObject* invoker = world->CreateGameObject("Invoker");

    for (auto _ : state)
        bus->Dispatch("Door Opened", invoker);

    benchmark::DoNotOptimize(heard);
    // Every subscriber must have been reached by every dispatch.
    state.counters["calls/dispatch"] = static_cast<double>(heard) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_DispatchToHundredSubscribers)->Unit(benchmark::kNanosecond);

} // namespace
