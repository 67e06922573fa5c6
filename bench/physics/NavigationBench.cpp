/*
 * Measures baking a navigation mesh, starting from a cached one, finding paths and snapping points
 * to the mesh. ObstacleField supplies the triangles, and Field and Mesh build their objects on
 * first use and share them between benchmarks. Each benchmark fetches what it needs before its
 * timed loop, so that first build stays out of the measured time.
 */
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

#include "engine/math/RandomStream.h"
#include "engine/navigation/NavMeshBaker.h"
#include "engine/navigation/NavigationMesh.h"
#include "engine/physics/PhysicsWorld.h"

namespace
{

using namespace Engine;

// The triangles of a 200 x 200 ground with 200 box obstacles, gathered from a physics world the
// way the navigation system gathers a scene's static colliders.
struct ObstacleField
{
    ObstacleField()
    {
        // The physics world lasts only for this constructor; the collected triangles are what
        // remains.
        PhysicsWorld world;
        // Takes half sizes: the ground's 0.5 around y = -0.5 puts its top at 0, and the obstacles
        // reach from 0 to 2.
        auto box = [&](const Vector3& c, const Vector3& half, std::int64_t id)
        {
            PhysicsObjectDesc desc;
            desc.position = c;
            world.AddShape(world.CreateObject(desc), ColliderShape::Box({}, half), id);
        };
        box({0, -0.5F, 0}, {100, 0.5F, 100}, 1);
        RandomStream random(11);
        for (int i = 0; i < 200; ++i)
        {
            box({random.Range(-94.0F, 94.0F), 1.0F, random.Range(-94.0F, 94.0F)},
                {random.Range(0.5F, 2.0F), 1.0F, random.Range(0.5F, 2.0F)}, 10 + i);
        }
        world.CollectStaticTriangles(vertices, indices);
    }

    std::vector<Vector3> vertices;
    std::vector<std::int32_t> indices;
    NavMeshBakeSettings settings;
};

ObstacleField& Field()
{
    static ObstacleField field;
    return field;
}

NavigationMesh& Mesh()
{
    // The lambda runs once, on the first call, and keeps just the mesh from the build result.
    static std::unique_ptr<NavigationMesh> mesh = []
    {
        NavMeshBuildResult result =
            NavMeshBaker::Build(Field().vertices, Field().indices, Field().settings, "");
        // The move is needed: a member of a local is not moved implicitly on return, and a
        // unique_ptr cannot be copied.
        return std::move(result.mesh);
    }();
    return *mesh;
}

// The process id keeps two runs at the same time from sharing, and deleting, one directory.
std::string CacheDirectory()
{
    return (std::filesystem::temp_directory_path() / ("quill-nav-bench-" + std::to_string(::getpid())))
        .string();
}

void BM_NavMeshBake(benchmark::State& state)
{
    ObstacleField& field = Field();
    int polygons = 0;
    for (auto _ : state)
    {
        std::string error;
        const auto data = NavMeshBaker::Bake(field.vertices, field.indices, field.settings, error);
        benchmark::DoNotOptimize(data.data());
        // Inside the timed loop, so the figure covers turning the data into a mesh as well as
        // baking it.
        polygons = NavigationMesh::FromData(data, field.settings, 0)->PolygonCount();
    }
    state.counters["polygons"] = polygons;
    state.counters["triangles"] = static_cast<double>(field.indices.size() / 3);
}
// The count is fixed at three bakes instead of being grown to fill a minimum time.
BENCHMARK(BM_NavMeshBake)->Unit(benchmark::kMillisecond)->Iterations(3);

// A start whose mesh is already in the cache: hashing the input and loading the file.
void BM_NavMeshCachedStart(benchmark::State& state)
{
    ObstacleField& field = Field();
    const std::string dir = CacheDirectory();
    NavMeshBaker::Build(field.vertices, field.indices, field.settings, dir); // fills the cache
    int fromCache = 0;
    for (auto _ : state)
    {
        NavMeshBuildResult result = NavMeshBaker::Build(field.vertices, field.indices, field.settings, dir);
        fromCache += result.source == NavMeshSource::Cache ? 1 : 0;
    }
    // Averaged over the iterations: 1 means each start was served from the cache, 0.5 that half
    // were baked again.
    state.counters["from_cache"] = benchmark::Counter(fromCache, benchmark::Counter::kAvgIterations);
    // The library may call this function several times to settle the iteration count, so each call
    // fills its own cache and clears it.
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_NavMeshCachedStart)->Unit(benchmark::kMillisecond);

// Paths from one side of the field to the other, around the obstacles.
void BM_NavPathAcross(benchmark::State& state)
{
    NavigationMesh& mesh = Mesh();
    RandomStream random(5);
    std::vector<std::pair<Vector3, Vector3>> trips;
    // Draws until 256 pairs of ends lie on the mesh. If either end finds no mesh within 3, the
    // whole pair is drawn again.
    while (trips.size() < 256)
    {
        NavMeshHit a;
        NavMeshHit b;
        if (!mesh.SamplePosition({-95.0F, 0, random.Range(-95.0F, 95.0F)}, a, 3.0F))
            continue;
        if (!mesh.SamplePosition({95.0F, 0, random.Range(-95.0F, 95.0F)}, b, 3.0F))
            continue;
        trips.push_back({a.position, b.position});
    }
    NavMeshPath path;
    std::size_t i = 0;
    double corners = 0;
    int complete = 0;
    for (auto _ : state)
    {
        // The mask works because 256 is a power of two: after trip 255 the index wraps to 0.
        const auto& [from, to] = trips[i++ & 255];
        mesh.CalculatePath(from, to, NAV_ALL_AREAS, path);
        corners += static_cast<double>(path.corners.size());
        complete += path.status == NavMeshPathStatus::PathComplete ? 1 : 0;
    }
    state.counters["corners"] = corners / static_cast<double>(state.iterations());
    // A share from 0 to 1, where 1 means each path reached its goal.
    state.counters["complete"] = static_cast<double>(complete) / static_cast<double>(state.iterations());
    state.counters["polygons"] = mesh.PolygonCount();
}
BENCHMARK(BM_NavPathAcross)->Unit(benchmark::kMicrosecond);

void BM_NavSamplePosition(benchmark::State& state)
{
    NavigationMesh& mesh = Mesh();
    RandomStream random(6);
    std::vector<Vector3> points;
    // Points are placed without regard to the obstacles, and their height of 0.5 is within the
    // search distance of 1 from the ground.
    for (int i = 0; i < 256; ++i)
        points.push_back({random.Range(-95.0F, 95.0F), 0.5F, random.Range(-95.0F, 95.0F)});
    std::size_t i = 0;
    for (auto _ : state)
    {
        NavMeshHit hit;
        benchmark::DoNotOptimize(mesh.SamplePosition(points[i++ & 255], hit, 1.0F));
    }
}
BENCHMARK(BM_NavSamplePosition);

} // namespace
