#include "app/Application.h"
#include "engine/content/Resources.h"
#include "engine/content/SceneContent.h"
#include "engine/input/InputSystem.h"
#include "engine/log/Log.h"
#include "engine/math/Random.h"
#include "engine/navigation/NavigationSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/routines/Waits.h"
#include "engine/scene/Scene.h"
#include "engine/time/Time.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"
#include "engine/world/World.h"
#include "loomwork/core/actions/Actions.h"
#include "loomwork/core/services/CoroutinesManager.h"

#include <gtest/gtest.h>

#include <barrier>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

namespace Quillmark
{
namespace
{

// Pushes its body around at moments and with forces drawn from its world's random stream, and
// sums the fixed steps it saw through Time: both only agree between runs when every world reads
// its own stream and clock.
class Jostler : public Engine::Component
{
    ENGINE_COMPONENT(Jostler, Engine::Component)

public:
    int pushes = 0;
    double fixedSeconds = 0.0;

    void OnFirstFrame() override { StartRoutine(Push()); }
    void OnPhysicsStep() override { fixedSeconds += Engine::Time::DeltaTime(); }

private:
    Engine::Routine Push()
    {
        while (true)
        {
            Engine::WaitSeconds wait{Engine::Random::Range(0.05F, 0.4F)};
            co_yield std::move(wait);
            if (auto* body = GetGameObject().GetComponent<Engine::Rigidbody>())
            {
                const Engine::Vector3 push = Engine::Random::InsideUnitSphere() * 6.0F;
                body->AddForce(push + Engine::Vector3(0, 4, 0), Engine::ForceMode::Impulse);
            }
            ++pushes;
        }
    }
};

std::filesystem::path ShippedContent()
{
    const char* source = std::getenv("QUILLMARK_SOURCE_DIR");
    return std::filesystem::path(source != nullptr ? source : ".") / "content";
}

// What a run ends with: every number that differs when two worlds share any state.
struct Outcome
{
    std::vector<double> values;
    std::string status;
    std::size_t errors = 0;
};

// Plays the shipped demo scene with a dozen jostled bodies for a few seconds of game time.
Outcome Play(std::uint64_t seed)
{
    Outcome outcome;
    Engine::WorldSettings settings;
    settings.randomSeed = seed;
    Engine::World world(settings);
    world.AddSystem<Engine::InputSystem>();
    world.AddSystem<Engine::PhysicsSystem>();
    world.AddSystem<Engine::NavigationSystem>();
    world.AddSystem<Engine::UISystem>();
    Engine::Resources::SetContentRoot(Engine::ContentRoot(ShippedContent(), "content"));
    Engine::SceneContent::InstallSceneProvider(world);
    Engine::Scene* scene = world.GetSceneManager().LoadScene("Demo");
    if (scene == nullptr)
        return outcome;

    Engine::GameObject* floor = world.CreateGameObject("Floor");
    floor->GetTransform().SetPosition({0, -0.5F, 0});
    floor->AddComponent<Engine::BoxCollider>()->size = {30, 1, 30};
    std::vector<Engine::GameObject*> bodies;
    for (int i = 0; i < 12; ++i)
    {
        Engine::GameObject* ball = world.CreateGameObject("Ball " + std::to_string(i));
        ball->GetTransform().SetPosition({Engine::Random::Range(-5.0F, 5.0F),
                                          Engine::Random::Range(1.0F, 6.0F),
                                          Engine::Random::Range(-5.0F, 5.0F)});
        ball->AddComponent<Engine::SphereCollider>()->radius = 0.4F;
        ball->AddComponent<Engine::Rigidbody>();
        ball->AddComponent<Jostler>();
        bodies.push_back(ball);
    }

    world.RunForGameSeconds(3.0, 1000);
    // The foreground list of the intro and the framework's routine host are the world's own.
    outcome.values.push_back(Loomwork::Core::Actions::IS_BLOCKING_ACTION_RUNNING ? 1.0 : 0.0);
    outcome.values.push_back(Loomwork::Core::CoroutinesManager::Instance() != nullptr ? 1.0 : 0.0);
    for (Engine::GameObject* ball : bodies)
    {
        const Engine::Vector3 position = ball->GetTransform().GetPosition();
        const auto* jostler = ball->GetComponent<Jostler>();
        outcome.values.insert(outcome.values.end(),
                              {position.x, position.y, position.z, static_cast<double>(jostler->pushes),
                               jostler->fixedSeconds});
    }
    outcome.values.push_back(Engine::Random::Value());
    outcome.values.push_back(static_cast<double>(Engine::Time::FrameCount()));
    outcome.values.push_back(Engine::Time::GameTime());
    if (Engine::GameObject* hud = world.FindGameObject("Status"))
    {
        if (auto* text = hud->GetComponent<Engine::Text>())
            outcome.status = text->GetText();
    }
    return outcome;
}

class TwoWorldsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        RegisterGameTypes(); // the shared registries are filled before any second thread starts
        consoleWasEnabled = Engine::Log::IsConsoleEnabled();
        Engine::Log::SetConsoleEnabled(false);
        listener = Engine::Log::AddListener(
            [this](const Engine::LogEntry& entry)
            {
                if (entry.level >= Engine::LogLevel::Warning)
                    ++problems;
            });
    }
    void TearDown() override
    {
        Engine::Log::RemoveListener(listener);
        Engine::Log::SetConsoleEnabled(consoleWasEnabled);
    }

    // Plays the seeds side by side, one world per thread, all starting at the same moment.
    static std::vector<Outcome> PlayTogether(const std::vector<std::uint64_t>& seeds)
    {
        std::vector<Outcome> outcomes(seeds.size());
        std::barrier start(static_cast<std::ptrdiff_t>(seeds.size()));
        std::vector<std::thread> threads;
        for (std::size_t i = 0; i < seeds.size(); ++i)
        {
            threads.emplace_back(
                [&, i]
                {
                    start.arrive_and_wait();
                    outcomes[i] = Play(seeds[i]);
                });
        }
        for (std::thread& thread : threads)
            thread.join();
        return outcomes;
    }

    std::atomic<int> problems{0};
    int listener = -1;
    bool consoleWasEnabled = true;
};

TEST_F(TwoWorldsTest, WorldsOfOneSeedOnTwoThreadsEndAlike)
{
    const Outcome alone = Play(42);
    ASSERT_FALSE(alone.values.empty()) << "the demo scene loads";
    EXPECT_EQ(alone.status, "Ready") << "the intro list ran to its end";

    const std::vector<Outcome> together = PlayTogether({42, 42});
    EXPECT_EQ(together[0].values, alone.values);
    EXPECT_EQ(together[1].values, alone.values);
    EXPECT_EQ(together[0].status, alone.status);
    EXPECT_EQ(together[1].status, alone.status);
    EXPECT_EQ(problems.load(), 0);
}

// A world beside one of another seed ends as it does alone: nothing of one leaks into the other.
TEST_F(TwoWorldsTest, AWorldIsUntouchedByItsNeighbour)
{
    const Outcome alone = Play(7);
    const std::vector<Outcome> together = PlayTogether({7, 8});
    EXPECT_EQ(together[0].values, alone.values);
    EXPECT_NE(together[1].values, alone.values) << "another seed, another run";
    EXPECT_EQ(Engine::World::Current(), nullptr) << "no world is left current on the test's thread";
}

} // namespace
} // namespace Quillmark
