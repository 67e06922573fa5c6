#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/log/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody.h"
#include "engine/world/World.h"
#include "loomwork/core/actions/ActionComment.h"
#include "loomwork/core/actions/Actions.h"
#include "loomwork/core/actions/IActionsList.h"
#include "loomwork/core/hooks/HookPlayer.h"
#include "loomwork/core/igniters/IgniterPlayerEnter.h"
#include "loomwork/core/igniters/IgniterPlayerExit.h"
#include "loomwork/core/igniters/IgniterPlayerStayTimeout.h"
#include "loomwork/core/igniters/IgniterTriggerEnter.h"
#include "loomwork/core/igniters/IgniterTriggerExitTag.h"
#include "loomwork/core/triggers/Trigger.h"

namespace
{

using namespace Loomwork::Core;

constexpr int COLUMNS = 50;
constexpr int ROWS = 20;
constexpr float SPACING = 2.0F;
constexpr float SPEED = 6.0F; // metres per second: a volume entered and left about every 20 frames

// 1,000 trigger volumes 1.5 m wide on a 2 m grid, and the player's capsule walking up and down the
// rows through them at 60 frames a second (one physics step per frame). With `ignite`, each volume
// carries a trigger (running a one-action list) and one of five igniters in turn: player enter,
// player exit, any collider entering, a tagged collider leaving and a player stay timeout; without
// it the volumes are bare (with the kinematic body the volume igniters would give them), so the
// difference is the trigger and igniter work.
struct Field
{
    explicit Field(bool ignite)
    {
        Engine::Log::SetConsoleEnabled(false);
        Engine::WorldSettings settings;
        settings.frameDelta = 1.0F / 60.0F;
        settings.fixedStep = settings.frameDelta;
        world = std::make_unique<Engine::World>(settings);
        world->AddSystem<Engine::PhysicsSystem>();
        for (int row = 0; row < ROWS; ++row)
        {
            for (int column = 0; column < COLUMNS; ++column)
                Volume(row, column, ignite);
        }
        Engine::GameObject* player = world->CreateGameObject("Player");
        player->SetTag("Player");
        player->GetTransform().SetPosition({-SPACING, 0.0F, 0.0F});
        capsule = player->AddComponent<Engine::CharacterController>();
        capsule->radius = 0.3F;
        capsule->height = 1.6F;
        capsule->center = {0, 0.8F, 0};
        capsule->Refresh();
        player->AddComponent<Hooks::HookPlayer>();
        world->Step();
    }

    void Volume(int row, int column, bool ignite)
    {
        Engine::GameObject* object = world->CreateGameObject("Volume");
        object->SetActive(false);
        object->GetTransform().SetPosition(
            {static_cast<float>(column) * SPACING, 0.75F, static_cast<float>(row) * SPACING});
        auto* box = object->AddComponent<Engine::BoxCollider>();
        box->size = {1.5F, 1.5F, 1.5F};
        box->SetTrigger(true);
        if (!ignite)
        {
            object->AddComponent<Engine::Rigidbody>()->isKinematic = true;
            object->SetActive(true);
            return;
        }
        auto* note = object->AddComponent<ActionComment>();
        auto* list = object->AddComponent<IActionsList>();
        list->actions.push_back(Engine::Ref<IAction>(note));
        auto* actions = object->AddComponent<Actions>();
        actions->actionsList = list;
        auto* trigger = object->AddComponent<Trigger>();
        trigger->items = {Trigger::Item(actions)};
        trigger->onExecute.AddListener([this](Engine::GameObject*) { ++fired; });
        Igniter* igniter = nullptr;
        switch ((row * COLUMNS + column) % 5)
        {
        case 0:
            igniter = object->AddComponent<IgniterPlayerEnter>();
            break;
        case 1:
            igniter = object->AddComponent<IgniterPlayerExit>();
            break;
        case 2:
            igniter = object->AddComponent<IgniterTriggerEnter>();
            break;
        case 3:
            igniter = object->AddComponent<IgniterTriggerExitTag>();
            static_cast<IgniterTriggerExitTag*>(igniter)->objectWithTag = "Player";
            break;
        default:
            igniter = object->AddComponent<IgniterPlayerStayTimeout>();
            static_cast<IgniterPlayerStayTimeout*>(igniter)->duration = 0.1F;
            break;
        }
        igniter->Setup(trigger);
        trigger->igniters.insert_or_assign(Trigger::ALL_PLATFORMS_KEY, Engine::Ref<Igniter>(igniter));
        object->SetActive(true);
    }

    // One frame: the capsule walks along its row, turning into the next row at either end.
    void Frame()
    {
        const float delta = 1.0F / 60.0F;
        const Engine::Vector3 at = capsule->GetTransform().GetPosition();
        const float end = static_cast<float>(COLUMNS) * SPACING;
        if ((heading > 0.0F && at.x > end) || (heading < 0.0F && at.x < -SPACING))
        {
            heading = -heading;
            const float nextRow =
                at.z + SPACING > static_cast<float>(ROWS - 1) * SPACING ? 0.0F : at.z + SPACING;
            capsule->GetTransform().SetPosition({at.x, at.y, nextRow});
        }
        capsule->Move({heading * SPEED * delta, 0.0F, 0.0F});
        world->Step();
    }

    std::unique_ptr<Engine::World> world;
    Engine::CharacterController* capsule = nullptr;
    float heading = 1.0F;
    long fired = 0;
};

void RunFrames(benchmark::State& state, bool ignite)
{
    Field field(ignite);
    for (auto _ : state)
        field.Frame();
    state.counters["fired/s"] =
        benchmark::Counter(static_cast<double>(field.fired) * 60.0 / static_cast<double>(state.iterations()));
}

// A whole frame: the capsule's move, the physics step with its trigger events and every igniter.
void BM_ThousandTriggerVolumesFrame(benchmark::State& state)
{
    RunFrames(state, true);
}
BENCHMARK(BM_ThousandTriggerVolumesFrame)->Unit(benchmark::kMicrosecond);

// The same frame over bare volumes: what the physics costs without triggers or igniters.
void BM_ThousandBareVolumesFrame(benchmark::State& state)
{
    RunFrames(state, false);
}
BENCHMARK(BM_ThousandBareVolumesFrame)->Unit(benchmark::kMicrosecond);

} // namespace
