// Speed of events: designer-bound hooks (persistent calls) and code-level events.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/events/BindableMethods.h"
#include "engine/events/Event.h"
#include "engine/events/EventHook.h"
#include "engine/log/Log.h"
#include "engine/world/World.h"

namespace
{

using namespace Engine;

class Plate : public Component
{
    ENGINE_COMPONENT(Plate, Component)
};

class Lamp : public Component
{
    ENGINE_COMPONENT(Lamp, Component)

public:
    int switched = 0;
    void Toggle() { ++switched; }
    void Count(int value) { switched += value; }
};

struct LampWorld
{
    LampWorld()
    {
        Log::SetConsoleEnabled(false);
        BindableMethods::Register<Lamp>("Toggle", &Lamp::Toggle);
        world = std::make_unique<World>();
        GameObject* object = world->CreateGameObject("lamp");
        object->AddComponent<Plate>(); // searched before the lamp
        lamp = object->AddComponent<Lamp>();
    }
    std::unique_ptr<World> world;
    Lamp* lamp = nullptr;
};

// One raise of a hook holding one persistent call, as content binds it: to the component itself
// (argument 0) or to its game object, whose components are searched for the method (argument 1).
void BM_EventHookRaiseOnePersistentCall(benchmark::State& state)
{
    LampWorld scene;
    EventHook<> onUse;
    Object* target = state.range(0) == 0 ? static_cast<Object*>(scene.lamp) : &scene.lamp->GetGameObject();
    onUse.persistentCalls.push_back({Ref<Object>(target), "Toggle", {}});
    for (auto _ : state)
        onUse.Invoke();
    benchmark::DoNotOptimize(scene.lamp->switched);
}
BENCHMARK(BM_EventHookRaiseOnePersistentCall)->Arg(0)->Arg(1);

// A code event with ten subscribers, each an object with a member function.
void BM_EventRaiseTenSubscribers(benchmark::State& state)
{
    LampWorld scene;
    Event<int> changed;
    for (int i = 0; i < 10; ++i)
        changed.Connect(scene.lamp, &Lamp::Count);
    for (auto _ : state)
        changed.Invoke(1);
    benchmark::DoNotOptimize(scene.lamp->switched);
}
BENCHMARK(BM_EventRaiseTenSubscribers);

// Connecting a subscriber to an event that already has 100 and disconnecting it again.
void BM_EventConnectAndDisconnect(benchmark::State& state)
{
    LampWorld scene;
    Event<int> changed;
    for (int i = 0; i < 100; ++i)
        changed.Connect(scene.lamp, &Lamp::Count);
    for (auto _ : state)
    {
        Connection connection = changed.Connect(scene.lamp, &Lamp::Count);
        connection.Disconnect();
        changed.Invoke(0); // lets the event drop the ended connection
    }
    benchmark::DoNotOptimize(scene.lamp->switched);
}
BENCHMARK(BM_EventConnectAndDisconnect);

} // namespace
