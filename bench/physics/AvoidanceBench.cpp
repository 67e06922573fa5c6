/*
 * Measures how long a world step takes while 200 navigation agents cross each other's way, at
 * three avoidance settings. Crossing builds the ground mesh and the ring of agents. The benchmark
 * then steps that world, clocks the step by hand, counts overlapping pairs and sends agents
 * without a path back across. The setting arrives as the benchmark's argument, so step time and
 * overlap can be compared between settings.
 */
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <vector>

#include "engine/log/Log.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavMeshBaker.h"
#include "engine/navigation/NavigationSystem.h"
#include "engine/world/World.h"

namespace
{

using namespace Engine;

constexpr int AGENTS = 200;
// The ring is about 251 m round, so 200 neighbours start some 1.26 m apart.
constexpr float CIRCLE = 40.0F;

// 200 agents on a circle of 40 m on a 100 x 100 ground, each walking to the point opposite: they
// all meet in the middle. Whoever arrives turns round and walks back.
struct Crossing
{
    explicit Crossing(ObstacleAvoidanceType quality)
    {
        Log::SetConsoleEnabled(false);
        world = std::make_unique<World>();
        world->SetFrameDelta(1.0F / 60.0F);
        NavigationSystem& navigation = NavigationSystem::Of(*world);
        // Both triangles share the diagonal from corner 0 to corner 2 and are wound so that their
        // normals point up (+y).
        const std::vector<Vector3> vertices{{-50, 0, -50}, {-50, 0, 50}, {50, 0, 50}, {50, 0, -50}};
        const std::vector<std::int32_t> indices{0, 1, 2, 0, 2, 3};
        navigation.SetMesh(NavMeshBaker::Build(vertices, indices, NavMeshBakeSettings{}, "").mesh);
        for (int i = 0; i < AGENTS; ++i)
        {
            const float angle = 6.2831853F * static_cast<float>(i) / AGENTS;
            GameObject* object = world->CreateGameObject("Agent");
            object->GetTransform().SetPosition({CIRCLE * std::cos(angle), 0, CIRCLE * std::sin(angle)});
            auto* agent = object->AddComponent<NavMeshAgent>();
            agent->obstacleAvoidanceType = quality;
            agents.push_back(agent);
            TurnRound(*agent);
        }
    }

    // Mirrors the agent's present position through the origin, so the straight way leads over the
    // centre: from (38, 0, 3) it is sent to (-38, 0, -3).
    static void TurnRound(NavMeshAgent& agent)
    {
        const Vector3 p = agent.GetTransform().GetPosition();
        agent.SetDestination({-p.x, p.y, -p.z});
    }

    // Pairs whose capsules overlap by more than 5 cm.
    int Overlaps() const
    {
        int count = 0;
        for (std::size_t i = 0; i < agents.size(); ++i)
        {
            const Vector3 a = agents[i]->GetTransform().GetPosition();
            // Starting at i + 1 visits each pair once, 19,900 pairs for 200 agents.
            for (std::size_t j = i + 1; j < agents.size(); ++j)
            {
                const Vector3 b = agents[j]->GetTransform().GetPosition();
                const float reach = agents[i]->radius + agents[j]->radius - 0.05F;
                // Compares squared distances on the ground plane; two radii of 0.5 give a reach of
                // 0.95.
                if ((a.x - b.x) * (a.x - b.x) + (a.z - b.z) * (a.z - b.z) < reach * reach)
                    ++count;
            }
        }
        return count;
    }

    std::unique_ptr<World> world;
    // Borrowed from objects created in the world, so usable only while it lives.
    std::vector<NavMeshAgent*> agents;
};

// Times one frame of steering alone; the overlap check and turning round are untimed.
void BM_AgentAvoidanceStep(benchmark::State& state)
{
    Crossing crossing(static_cast<ObstacleAvoidanceType>(state.range(0)));
    double overlaps = 0;
    long frames = 0;
    for (auto _ : state)
    {
        const auto start = std::chrono::steady_clock::now();
        crossing.world->Step();
        state.SetIterationTime(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        ++frames;
        overlaps += crossing.Overlaps();
        for (NavMeshAgent* agent : crossing.agents)
        {
            if (!agent->HasPath())
                Crossing::TurnRound(*agent);
        }
    }
    state.counters["agents"] = AGENTS;
    // Mean per frame, not a total, so runs of different length compare.
    state.counters["overlapping_pairs"] = overlaps / static_cast<double>(frames);
}
BENCHMARK(BM_AgentAvoidanceStep)
    ->Arg(static_cast<int>(ObstacleAvoidanceType::NoObstacleAvoidance))
    ->Arg(static_cast<int>(ObstacleAvoidanceType::LowQualityObstacleAvoidance))
    ->Arg(static_cast<int>(ObstacleAvoidanceType::HighQualityObstacleAvoidance))
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond)
    ->MinTime(3.0);

} // namespace
