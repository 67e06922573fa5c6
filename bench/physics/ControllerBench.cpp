/*
 * Times a crowd of 1,000 character controllers walking among boxes and checks the result of each
 * step. Crowd builds the walled ground, the obstacles and the walkers from one fixed random seed,
 * then advances them with Step. The benchmark lets the crowd settle, then records positions,
 * clocks one step and, off the clock, counts walkers inside obstacles and walkers that moved too
 * far. Those counts are reported beside the time, so a faster step that breaks collision shows up.
 */
#include <benchmark/benchmark.h>

#include <array>
#include <chrono>
#include <cmath>
#include <memory>
#include <vector>

#include "engine/log/Log.h"
#include "engine/math/RandomStream.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/world/World.h"

namespace
{

using namespace Engine;

constexpr float STEP = 0.02F;
constexpr float SPEED = 3.0F;

// A 200 x 200 ground walled in, 200 box obstacles and 1,000 character controllers walking in
// straight lines (a new heading every two seconds), sliding along obstacles, walls and each other.
struct Crowd
{
    Crowd()
    {
        Log::SetConsoleEnabled(false);
        world = std::make_unique<World>();
        physics = &PhysicsSystem::Of(*world);
        // The ground is 1 thick and centred at -0.5, which puts its top at y = 0. The walls' inner
        // faces lie at 100, and their length of 202 closes the corners.
        Box({0, -0.5F, 0}, {200, 1, 200});
        Box({100.5F, 1, 0}, {1, 2, 202});
        Box({-100.5F, 1, 0}, {1, 2, 202});
        Box({0, 1, 100.5F}, {202, 2, 1});
        Box({0, 1, -100.5F}, {202, 2, 1});
        RandomStream random(11);
        for (int i = 0; i < 200; ++i)
        {
            const Vector3 c{random.Range(-94.0F, 94.0F), 1.0F, random.Range(-94.0F, 94.0F)};
            const Vector3 size{random.Range(1.0F, 4.0F), 2.0F, random.Range(1.0F, 4.0F)};
            // Stored as centre and half size, whereas Box takes the full size.
            obstacles.push_back({c, size * 0.5F});
            Box(c, size);
        }
        // Draws again until 1,000 places are found; a place too near an obstacle is dropped
        // without adding a walker.
        while (walkers.size() < 1000)
        {
            const Vector3 feet{random.Range(-98.0F, 98.0F), 0.08F, random.Range(-98.0F, 98.0F)};
            if (InsideObstacle(feet, 0.6F))
                continue;
            GameObject* object = world->CreateGameObject("Walker");
            object->GetTransform().SetPosition(feet);
            auto* controller = object->AddComponent<CharacterController>();
            controller->center = {0, 1, 0};
            controller->Refresh();
            walkers.push_back({controller, Heading(random)});
        }
        // Hands the advanced local stream to the member of the same name, so later headings
        // continue the sequence instead of starting from the member's own seed.
        this->random = random;
        physics->SyncTransforms();
    }

    static Vector3 Heading(RandomStream& random)
    {
        const float angle = random.Range(0.0F, 6.2831853F);
        return {std::cos(angle), 0.0F, std::sin(angle)};
    }

    void Box(const Vector3& center, const Vector3& size)
    {
        GameObject* object = world->CreateGameObject("Box");
        object->GetTransform().SetPosition(center);
        object->AddComponent<BoxCollider>()->size = size;
        object->GetComponent<BoxCollider>()->Refresh();
    }

    // Tests the footprint widened by the margin and ignores height: a half width of 2 with margin
    // 0.6 rejects points less than 2.6 from the centre on x, if z is as close.
    bool InsideObstacle(const Vector3& p, float margin) const
    {
        for (const auto& [c, h] : obstacles)
        {
            if (std::fabs(p.x - c.x) < h.x + margin && std::fabs(p.z - c.z) < h.z + margin)
                return true;
        }
        return false;
    }

    // One physics step: every controller moves once, then the world steps.
    void Step()
    {
        ++steps;
        // The count is raised first, so the first turn comes on step 100, after 100 x 0.02 = 2
        // seconds.
        const bool turn = steps % 100 == 0;
        for (auto& [controller, heading] : walkers)
        {
            if (turn)
                heading = Heading(random);
            // Each step asks for 0.06 along the heading and 0.196 down. The drop is a fixed amount
            // that does not build up from step to step.
            controller->Move(heading * (SPEED * STEP) + Vector3::Down() * (9.8F * STEP));
        }
        physics->FixedStep(STEP);
    }

    // Controllers whose capsule reaches more than 5 cm into an obstacle (its axis nearer to the
    // box than the radius less that).
    int PassedThrough() const
    {
        int count = 0;
        for (const auto& walker : walkers)
        {
            const Vector3 p = walker.first->GetTransform().GetPosition();
            for (const auto& [c, h] : obstacles)
            {
                // Distance from the axis to the box's side on x, zero while the axis is within the
                // box's width. With dx and dz both 0.3 the sum is 0.18, below 0.2025, so the pair
                // counts.
                const float dx = std::max(0.0F, std::fabs(p.x - c.x) - h.x);
                const float dz = std::max(0.0F, std::fabs(p.z - c.z) - h.z);
                if (dx * dx + dz * dz < 0.45F * 0.45F)
                    ++count;
            }
        }
        return count;
    }

    std::unique_ptr<World> world;
    PhysicsSystem* physics = nullptr;
    // Holds the 200 boxes but not the ground or walls, so PassedThrough does not look at those.
    std::vector<std::pair<Vector3, Vector3>> obstacles;
    std::vector<std::pair<CharacterController*, Vector3>> walkers;
    RandomStream random{0};
    long steps = 0;
};

// Times the step alone; after every step (untimed) no capsule may be inside an obstacle and none
// may have moved further than it walked.
void BM_ThousandControllersStep(benchmark::State& state)
{
    Crowd crowd;
    for (int i = 0; i < 50; ++i)
        crowd.Step(); // settle on the ground
    std::vector<Vector3> before(crowd.walkers.size());
    int inside = 0;
    int jumps = 0;
    for (auto _ : state)
    {
        for (std::size_t i = 0; i < before.size(); ++i)
            before[i] = crowd.walkers[i].first->GetTransform().GetPosition();
        const auto start = std::chrono::steady_clock::now();
        crowd.Step();
        state.SetIterationTime(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        inside += crowd.PassedThrough();
        for (std::size_t i = 0; i < before.size(); ++i)
        {
            const Vector3 now = crowd.walkers[i].first->GetTransform().GetPosition();
            // The limit is 0.41. Walking and falling freely for one step covers about 0.2, which
            // stays below it.
            if (Vector3::Distance(now, before[i]) > SPEED * STEP + 0.35F)
                ++jumps;
        }
    }
    int grounded = 0;
    for (const auto& walker : crowd.walkers)
        grounded += walker.first->IsGrounded() ? 1 : 0;
    state.counters["inside_obstacle"] = inside;
    state.counters["jumps"] = jumps;
    state.counters["grounded_at_end"] = grounded;
    // Includes the 50 settling steps.
    state.counters["steps"] = static_cast<double>(crowd.steps);
}
BENCHMARK(BM_ThousandControllersStep)->Unit(benchmark::kMillisecond)->UseManualTime()->MinTime(3.0);

} // namespace
