/*
 * Times two built-in actions at scale: a search for the nearest tagged object, called directly,
 * and 1,000 eased moves advanced by world frames. Each benchmark builds its own world and takes
 * one untimed step, so the loop meets a scene that is already running. The search repeats over an
 * unchanged scene, while the moves carry on from frame to frame and are checked at the end.
 */
#include <memory>
#include <string>

#include <benchmark/benchmark.h>

#include "engine/log/Log.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/SphereCollider.h"
#include "engine/world/World.h"
#include "loomwork/core/actions/ActionNearestTag.h"
#include "loomwork/core/actions/ActionTransformMove.h"
#include "loomwork/core/actions/Actions.h"
#include "loomwork/variables/LocalVariables.h"
#include "loomwork/variables/MBVariable.h"

namespace
{

using namespace Loomwork;
using namespace Loomwork::Core;

// ActionNearestTag among 1,000 tagged objects, every one within the radius (a 10 × 10 × 10 grid
// half a metre apart round the searcher), plus (the argument) untagged ones in range that the
// filter turns down. The result goes into a local variable of the searcher.
void BM_NearestTagAmongThousand(benchmark::State& state)
{
    Engine::Log::SetConsoleEnabled(false);
    auto world = std::make_unique<Engine::World>();
    world->AddSystem<Engine::PhysicsSystem>();
    const int untagged = static_cast<int>(state.range(0));
    // Object 234 is a coin at (-0.25, -0.75, -1.25); object 1234 falls in the same cell as a
    // stone, shifted by 0.1 along z so the two do not coincide.
    for (int i = 0; i < 1000 + untagged; ++i)
    {
        Engine::GameObject* object = world->CreateGameObject(i < 1000 ? "Coin" : "Stone");
        const int cell = i % 1000;
        object->GetTransform().SetPosition(
            {0.5f * static_cast<float>(cell % 10) - 2.25f,
             0.5f * static_cast<float>((cell / 10) % 10) - 2.25f,
             0.5f * static_cast<float>(cell / 100) - 2.25f + (i < 1000 ? 0.0f : 0.1f)});
        if (i < 1000)
            object->SetTag("Coin");
        object->AddComponent<Engine::SphereCollider>()->radius = 0.1f;
    }
    Engine::GameObject* searcher = world->CreateGameObject("Searcher");
    // Inactive while the variable is filled in and listed, so the local variables become active
    // with "found" already among them. The action looks it up by that same name.
    searcher->SetActive(false);
    auto* locals = searcher->AddComponent<Variables::LocalVariables>();
    auto* holder = searcher->AddComponent<Variables::MBVariable>();
    holder->variable = Variables::Variable("found", Variables::DataType::GameObject,
                                           Variables::VariableValue(Engine::Ref<Engine::GameObject>()));
    locals->references.emplace_back(holder);
    searcher->SetActive(true);
    // Off the grid's centre on purpose of a single answer: the coin at (0.25, 0.25, 0.25) is
    // nearest, about 0.26 away, with no tie. The farthest corner is about 4.1 away, well inside
    // the radius of 10.
    searcher->GetTransform().SetPosition({0.1f, 0.1f, 0.1f});

    auto* nearest = world->CreateGameObject("Action")->AddComponent<ActionNearestTag>();
    // The search centre and the variable's owner are both taken from the invoker, so the searcher
    // passed to InstantExecute serves as both.
    nearest->origin.target = TargetGameObject::Target::Invoker;
    nearest->radius = 10.0f;
    nearest->tagName = "Coin";
    nearest->storeInVariable = Variables::VariableProperty(Variables::VarType::LocalVariable);
    nearest->storeInVariable.local.targetType = Variables::HelperLocalVariable::Target::Invoker;
    nearest->storeInVariable.local.name = "found";
    world->Step();

    const IAction::Target invoker(searcher);
    // One search before the loop keeps any first-call cost out of the timing.
    nearest->InstantExecute(invoker, {}, 0);
    for (auto _ : state)
        nearest->InstantExecute(invoker, {}, 0);

    benchmark::DoNotOptimize(holder->variable);
}
// The second run doubles the objects in range but not the coins, so the difference between the two
// is the price of turning down the stones.
BENCHMARK(BM_NearestTagAmongThousand)->Arg(0)->Arg(1000)->Unit(benchmark::kMicrosecond);

// One frame with 1,000 objects each moved by its own running ActionTransformMove (an eased move
// that lasts far longer than the run); compare with BM_EmptyFrame for the frame's fixed cost.
void BM_FrameWithThousandMoves(benchmark::State& state)
{
    Engine::Log::SetConsoleEnabled(false);
    auto world = std::make_unique<Engine::World>();
    const int movers = static_cast<int>(state.range(0));
    Engine::GameObject* first = nullptr;
    for (int i = 0; i < movers; ++i)
    {
        Engine::GameObject* object = world->CreateGameObject("Mover");
        if (first == nullptr)
            first = object;
        auto* move = object->AddComponent<ActionTransformMove>();
        // Each action names its own object as the one to move, so no two moves share a transform.
        move->target.target = TargetGameObject::Target::GameObject;
        move->target.gameObject = object;
        move->moveTo.targetPosition = {static_cast<float>(i), 10.0f, 0.0f};
        move->rotate = true;
        move->lookAt = TargetPosition(TargetPosition::Target::Invoker);
        move->duration = Variables::NumberProperty(1.0e6f);
        move->easing = EaseType::QuadInOut;
        auto* actions = object->AddComponent<Actions>();
        actions->GetActionsList()->actions.emplace_back(move);
        actions->Execute();
    }
    world->Step();

    for (auto _ : state)
        world->Step();

    // The first mover's target is (0, 10, 0), so height is the only axis that shows its progress.
    // The test is for anything above zero because the ease starts so slowly: a millionth of the
    // way through the duration, a quadratic ease has covered about 2e-12 of the path. An argument
    // of 0 leaves no first mover and also reports the error.
    if (first == nullptr || first->GetTransform().GetPosition().y <= 0.0f)
        state.SkipWithError("the movers did not move");
    state.counters["movers"] = static_cast<double>(movers);
}
BENCHMARK(BM_FrameWithThousandMoves)->Arg(1000)->Unit(benchmark::kMicrosecond);

} // namespace
