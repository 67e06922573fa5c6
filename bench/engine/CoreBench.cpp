// Speed of the engine core: frame dispatch, routines, Refs, component lookup, object trees.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/log/Log.h"
#include "engine/routines/Routine.h"
#include "engine/scene/Ref.h"
#include "engine/world/World.h"

namespace
{

using namespace Engine;

constexpr int COMPONENT_COUNT = 100000;

int frameCalls = 0;

class Ticker : public Component
{
    ENGINE_COMPONENT(Ticker, Component)

public:
    void OnFrame() override { ++frameCalls; }
};

class Idle : public Component
{
    ENGINE_COMPONENT(Idle, Component)
};

class A : public Component
{
    ENGINE_COMPONENT(A, Component)
};
class B : public Component
{
    ENGINE_COMPONENT(B, Component)
};
class C : public Component
{
    ENGINE_COMPONENT(C, Component)
};
class D : public Component
{
    ENGINE_COMPONENT(D, Component)
};
class DerivedD : public D
{
    ENGINE_COMPONENT(DerivedD, D)
};

std::unique_ptr<World> QuietWorld()
{
    Log::SetConsoleEnabled(false);
    return std::make_unique<World>();
}

// A frame with 100,000 components that take a frame call (the call itself only counts), next to
// the same number of components without one, which must cost nothing per frame.
void BM_FrameDispatch(benchmark::State& state)
{
    auto world = QuietWorld();
    for (int i = 0; i < COMPONENT_COUNT; ++i)
    {
        GameObject* object = world->CreateGameObject("ticker");
        object->AddComponent<Ticker>();
        object->AddComponent<Idle>();
    }
    world->Step(); // first-frame calls out of the way
    for (auto _ : state)
        world->Step();
    state.SetItemsProcessed(state.iterations() * COMPONENT_COUNT);
    state.counters["ns_per_component"] = benchmark::Counter(
        static_cast<double>(state.iterations()) * COMPONENT_COUNT,
        benchmark::Counter::kIsRate | benchmark::Counter::kInvert, benchmark::Counter::kIs1000);
    benchmark::DoNotOptimize(frameCalls);
}
BENCHMARK(BM_FrameDispatch)->Unit(benchmark::kMillisecond);

// The callback alone, called straight through the same pointers, to subtract from the above.
void BM_FrameCallbackAlone(benchmark::State& state)
{
    auto world = QuietWorld();
    std::vector<Component*> components;
    for (int i = 0; i < COMPONENT_COUNT; ++i)
    {
        GameObject* object = world->CreateGameObject("ticker");
        components.push_back(object->AddComponent<Ticker>());
        object->AddComponent<Idle>();
    }
    for (auto _ : state)
    {
        for (Component* component : components)
            component->OnFrame();
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * COMPONENT_COUNT);
    state.counters["ns_per_component"] = benchmark::Counter(
        static_cast<double>(state.iterations()) * COMPONENT_COUNT,
        benchmark::Counter::kIsRate | benchmark::Counter::kInvert, benchmark::Counter::kIs1000);
}
BENCHMARK(BM_FrameCallbackAlone)->Unit(benchmark::kMillisecond);

Routine Looping()
{
    for (;;)
        co_yield nullptr;
}

// 100,000 routines waiting one frame each: one frame resumes them all.
void BM_RoutineResume(benchmark::State& state)
{
    auto world = QuietWorld();
    std::vector<RoutineHandle> handles;
    handles.reserve(COMPONENT_COUNT);
    for (int i = 0; i < COMPONENT_COUNT; ++i)
        handles.push_back(world->StartRoutine(Looping()));
    for (auto _ : state)
        world->Step();
    state.SetItemsProcessed(state.iterations() * COMPONENT_COUNT);
    state.counters["ns_per_resume"] = benchmark::Counter(
        static_cast<double>(state.iterations()) * COMPONENT_COUNT,
        benchmark::Counter::kIsRate | benchmark::Counter::kInvert, benchmark::Counter::kIs1000);
}
BENCHMARK(BM_RoutineResume)->Unit(benchmark::kMillisecond);

Routine OneYield(int& finished)
{
    co_yield nullptr;
    ++finished;
}

// Starting a routine that yields once and letting it finish: start, its first step, one resume
// and the end (frame freed, record recycled). Batches of 1,000 per frame.
void BM_RoutineStartAndFinish(benchmark::State& state)
{
    auto world = QuietWorld();
    GameObject* object = world->CreateGameObject("host");
    Component* host = object->AddComponent<Idle>();
    constexpr int BATCH = 1000;
    int finished = 0;
    for (auto _ : state)
    {
        for (int i = 0; i < BATCH; ++i)
            host->StartRoutine(OneYield(finished));
        world->Step();
    }
    state.SetItemsProcessed(state.iterations() * BATCH);
    state.counters["ns_per_routine"] = benchmark::Counter(
        static_cast<double>(state.iterations()) * BATCH,
        benchmark::Counter::kIsRate | benchmark::Counter::kInvert, benchmark::Counter::kIs1000);
    benchmark::DoNotOptimize(finished);
}
BENCHMARK(BM_RoutineStartAndFinish);

// Reading through Refs to objects spread over the heap.
void BM_RefDereference(benchmark::State& state)
{
    auto world = QuietWorld();
    std::vector<Ref<Idle>> refs;
    constexpr int COUNT = 10000;
    for (int i = 0; i < COUNT; ++i)
        refs.emplace_back(world->CreateGameObject("r")->AddComponent<Idle>());
    for (auto _ : state)
    {
        for (const auto& ref : refs)
        {
            Idle* target = ref.Get();
            benchmark::DoNotOptimize(target);
        }
    }
    state.SetItemsProcessed(state.iterations() * COUNT);
    state.counters["ns_per_deref"] = benchmark::Counter(
        static_cast<double>(state.iterations()) * COUNT,
        benchmark::Counter::kIsRate | benchmark::Counter::kInvert, benchmark::Counter::kIs1000);
}
BENCHMARK(BM_RefDereference);

// Finding a component on an object with six (transform included); the wanted one is last, and one
// query asks for a base class.
void BM_GetComponent(benchmark::State& state)
{
    auto world = QuietWorld();
    GameObject* object = world->CreateGameObject("holder");
    object->AddComponent<A>();
    object->AddComponent<B>();
    object->AddComponent<C>();
    object->AddComponent<Idle>();
    object->AddComponent<DerivedD>();
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(object->GetComponent<DerivedD>());
        benchmark::DoNotOptimize(object->GetComponent<D>());
    }
    state.SetItemsProcessed(state.iterations() * 2);
    state.counters["ns_per_find"] = benchmark::Counter(
        static_cast<double>(state.iterations()) * 2,
        benchmark::Counter::kIsRate | benchmark::Counter::kInvert, benchmark::Counter::kIs1000);
}
BENCHMARK(BM_GetComponent);

// Creating a tree of 50 objects (a root, 7 branches of 6 leaves and one more child) with a
// component each, and destroying it again.
void BM_CreateAndDestroyTree(benchmark::State& state)
{
    auto world = QuietWorld();
    for (auto _ : state)
    {
        GameObject* root = world->CreateGameObject("root");
        root->AddComponent<Ticker>();
        int made = 1;
        while (made < 50)
        {
            GameObject* branch = world->CreateGameObject("branch", &root->GetTransform());
            branch->AddComponent<Idle>();
            ++made;
            for (int leaf = 0; leaf < 6 && made < 50; ++leaf, ++made)
            {
                world->CreateGameObject("leaf", &branch->GetTransform())->AddComponent<Idle>();
            }
        }
        world->DestroyImmediate(root);
    }
}
BENCHMARK(BM_CreateAndDestroyTree)->Unit(benchmark::kMicrosecond);

} // namespace
