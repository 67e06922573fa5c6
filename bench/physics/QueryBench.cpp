/*
 * Measures four kinds of physics query against one scene of 1,000 colliders. StaticScene also
 * draws 1,024 origins and directions up front, so the timed loops draw no random numbers. Scene
 * builds it once, and the benchmarks change nothing in it, so they all query the same colliders,
 * and the two raycasts use the same rays.
 */
#include <benchmark/benchmark.h>

#include <array>
#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/math/RandomStream.h"
#include "engine/physics/PhysicsWorld.h"

namespace
{

using namespace Engine;

// 1,000 static colliders (boxes, spheres and capsules) scattered over a 200 x 200 area.
struct StaticScene
{
    StaticScene()
    {
        // The fixed seed gives the same scene and rays on each run, which keeps results
        // comparable.
        RandomStream random(7);
        for (int i = 0; i < 1000; ++i)
        {
            PhysicsObjectDesc desc;
            desc.position = {random.Range(-100.0F, 100.0F), random.Range(0.0F, 4.0F),
                             random.Range(-100.0F, 100.0F)};
            desc.rotation = Quaternion::Euler(0.0F, random.Range(0.0F, 360.0F), 0.0F);
            const PhysicsObjectId object = world.CreateObject(desc);
            // Cycles through the shapes, giving 334 boxes, 333 spheres and 333 capsules.
            switch (i % 3)
            {
            case 0:
                // The ids run from 1 to 1,000, so none is zero.
                world.AddShape(object, ColliderShape::Box({}, {0.5F, 1.0F, 0.5F}), i + 1);
                break;
            case 1:
                world.AddShape(object, ColliderShape::Sphere({}, 0.6F), i + 1);
                break;
            default:
                world.AddShape(object, ColliderShape::Capsule({}, 0.4F, 2.0F), i + 1);
                break;
            }
        }
        for (int i = 0; i < 1024; ++i)
        {
            origins.push_back(
                {random.Range(-100.0F, 100.0F), random.Range(0.5F, 3.5F), random.Range(-100.0F, 100.0F)});
            // The small vertical range keeps most rays nearly level, so they travel through the
            // layer of colliders. Normalising makes the distance limits below plain lengths.
            directions.push_back(
                Vector3{random.Range(-1.0F, 1.0F), random.Range(-0.2F, 0.2F), random.Range(-1.0F, 1.0F)}
                    .Normalized());
        }
    }

    PhysicsWorld world;
    std::vector<Vector3> origins;
    std::vector<Vector3> directions;
};

StaticScene& Scene()
{
    static StaticScene scene;
    return scene;
}

void BM_RaycastNearest(benchmark::State& state)
{
    StaticScene& scene = Scene();
    std::size_t i = 0;
    int hits = 0;
    for (auto _ : state)
    {
        RaycastHit hit;
        // The mask wraps the index at 1,024, which must stay equal to the number of origins and
        // directions.
        hits += scene.world.Raycast(scene.origins[i & 1023], scene.directions[i & 1023], hit, 50.0F) ? 1 : 0;
        ++i;
    }
    state.counters["hit rate"] =
        benchmark::Counter(static_cast<double>(hits) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_RaycastNearest);

// Same rays as BM_RaycastNearest but without the limit of 50, so the difference in time is the
// cost of looking further.
void BM_RaycastNearestUnbounded(benchmark::State& state)
{
    StaticScene& scene = Scene();
    std::size_t i = 0;
    for (auto _ : state)
    {
        RaycastHit hit;
        benchmark::DoNotOptimize(
            scene.world.Raycast(scene.origins[i & 1023], scene.directions[i & 1023], hit));
        ++i;
    }
}
BENCHMARK(BM_RaycastNearestUnbounded);

void BM_OverlapSphere(benchmark::State& state)
{
    StaticScene& scene = Scene();
    // Room for 32 results, reused by each query so that no iteration allocates it.
    std::array<Collider*, 32> results{};
    std::size_t i = 0;
    int found = 0;
    for (auto _ : state)
    {
        found += scene.world.OverlapSphere(scene.origins[i & 1023], 3.0F, std::span<Collider*>(results));
        ++i;
    }
    // Mean number of colliders found per query.
    state.counters["found"] =
        benchmark::Counter(static_cast<double>(found) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_OverlapSphere);

void BM_SphereCastAll(benchmark::State& state)
{
    StaticScene& scene = Scene();
    std::array<RaycastHit, 50> hits{};
    std::size_t i = 0;
    for (auto _ : state)
    {
        // Sweeps a ball of radius 0.4 over a distance of 10; the result is passed on so that the
        // call is not optimised away.
        benchmark::DoNotOptimize(scene.world.SphereCastAll(scene.origins[i & 1023], 0.4F,
                                                           scene.directions[i & 1023], hits, 10.0F));
        ++i;
    }
}
BENCHMARK(BM_SphereCastAll);

} // namespace
