/*
 * Keeps one world's navigation mesh in step with its static colliders and steers the agents
 * registered with it. GetMesh compares the physics geometry version with the one last built and
 * calls Build when they differ; Build gathers triangles, hashes them and either keeps the current
 * mesh or takes a new one from the baker. Animation snapshots the agents for avoidance, then ticks
 * them. Agents are held by raw pointer and know their index in the list, so both sides must change
 * together.
 */
#include "engine/navigation/NavigationSystem.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "engine/log/Log.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/time/Time.h"
#include "engine/world/World.h"

namespace Engine
{

namespace
{

// World and system form one entry per thread, so a lookup on one thread never evicts another's.
thread_local World* cachedWorld = nullptr;
thread_local NavigationSystem* cachedSystem = nullptr;

} // namespace

NavigationSystem::NavigationSystem() = default;

NavigationSystem::~NavigationSystem()
{
    // Entries match on the world's address alone, so one left behind could return this dead system
    // for a later world at the same address.
    if (cachedSystem == this)
    {
        cachedSystem = nullptr;
        cachedWorld = nullptr;
    }
    for (NavMeshAgent* agent : agents)
        agent->system = nullptr;
}

NavigationSystem& NavigationSystem::Of(World& world)
{
    if (NavigationSystem* existing = world.GetSystem<NavigationSystem>())
        return *existing;
    return world.AddSystem<NavigationSystem>();
}

NavigationSystem* NavigationSystem::Current()
{
    World* world = World::Current();
    if (world == nullptr)
        return nullptr;
    // A null system counts as not cached, so the lookup repeats until the world has one.
    if (world != cachedWorld || cachedSystem == nullptr)
    {
        cachedWorld = world;
        cachedSystem = world->GetSystem<NavigationSystem>();
    }
    return cachedSystem;
}

std::string NavigationSystem::DefaultCacheDirectory()
{
    // A variable that is set but empty is treated as unset.
    if (const char* cache = std::getenv("XDG_CACHE_HOME"); cache != nullptr && *cache != '\0')
    {
        return (std::filesystem::path(cache) / "quillmark" / "navmesh").string();
    }
    if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0')
    {
        return (std::filesystem::path(home) / ".cache" / "quillmark" / "navmesh").string();
    }
    return {};
}

const PhysicsSystem* NavigationSystem::Physics()
{
    if (physicsSystem == nullptr)
        physicsSystem = GetWorld().GetSystem<PhysicsSystem>();
    return physicsSystem;
}

bool NavigationSystem::Build()
{
    // Set before the outcome is known, so GetMesh does not retry a failed build until the geometry
    // version changes.
    built = true;
    const PhysicsSystem* physics = Physics();
    if (physics == nullptr)
    {
        vertices.clear();
        indices.clear();
    }
    else
    {
        builtVersion = physics->GetPhysicsWorld().StaticGeometryVersion();
        physics->GetPhysicsWorld().CollectStaticTriangles(vertices, indices, bakeLayerMask);
    }
    const int triangles = static_cast<int>(indices.size() / 3);
    if (triangles == 0)
    {
        // Read before the old result is wiped. A fresh system has no mesh, source or error, so its
        // first empty build only records the error.
        const bool had =
            mesh != nullptr || lastBuild.source != NavMeshSource::None || !lastBuild.error.empty();
        mesh.reset();
        lastBuild = NavMeshBuildInfo{};
        lastBuild.error = "there are no static colliders to walk on";
        if (had)
            Log::Warning("Navigation mesh not built: there are no static colliders to walk on");
        return false;
    }
    const std::uint64_t hash = NavMeshBaker::Hash(vertices, indices, bakeSettings);
    // Keeps the mesh object itself, so pointers from GetMesh stay valid, and lastBuild still
    // describes the build that made it.
    if (mesh != nullptr && mesh->Hash() == hash)
        return true; // the same geometry as before
    NavMeshBuildResult result = NavMeshBaker::Build(vertices, indices, bakeSettings, cacheDirectory);
    lastBuild = NavMeshBuildInfo{};
    lastBuild.source = result.source;
    lastBuild.hash = result.hash;
    lastBuild.milliseconds = result.milliseconds;
    lastBuild.triangles = triangles;
    lastBuild.error = result.error;
    // Frees the previous mesh even when the new one is null; pointers to it dangle from here on.
    mesh = std::move(result.mesh);
    if (mesh == nullptr)
    {
        Log::Warning("Navigation mesh not built: " + result.error);
        return false;
    }
    lastBuild.polygons = mesh->PolygonCount();
    if (result.source == NavMeshSource::Cache)
    {
        Log::Info(fmt::format("Navigation mesh loaded from the cache ({} polygons)", lastBuild.polygons));
    }
    else
    {
        Log::Info(fmt::format("Navigation mesh baked in {:.0f} ms ({} polygons)", result.milliseconds,
                              lastBuild.polygons));
    }
    return true;
}

NavigationMesh* NavigationSystem::GetMesh()
{
    if (autoBuild)
    {
        const PhysicsSystem* physics = Physics();
        // Without physics the version is 0, which equals the initial builtVersion, so such a world
        // builds once.
        const std::uint64_t version =
            physics != nullptr ? physics->GetPhysicsWorld().StaticGeometryVersion() : 0;
        if (!built || version != builtVersion)
            Build();
    }
    return mesh.get();
}

void NavigationSystem::SetMesh(std::unique_ptr<NavigationMesh> value)
{
    // Otherwise GetMesh could replace the supplied mesh at the next geometry change. An explicit
    // Build still can.
    autoBuild = false;
    built = true;
    mesh = std::move(value);
    lastBuild = NavMeshBuildInfo{};
    if (mesh != nullptr)
    {
        lastBuild.hash = mesh->Hash();
        lastBuild.polygons = mesh->PolygonCount();
    }
}

void NavigationSystem::Animation()
{
    if (agents.empty())
        return;
    const float delta = Time::DeltaTime();
    const bool anyAvoids =
        std::any_of(agents.begin(), agents.end(),
                    [](const NavMeshAgent* agent)
                    { return agent->obstacleAvoidanceType != ObstacleAvoidanceType::NoObstacleAvoidance; });
    if (anyAvoids)
    {
        // Gathering inside the tick loop would make steering depend on the agents' order in the
        // list.
        avoidance.Gather(agents);
    }
    else
    {
        avoidance.Clear();
    }
    for (std::size_t i = 0; i < agents.size(); ++i)
        agents[i]->Tick(delta);
}

void NavigationSystem::OnTeardown()
{
    physicsSystem = nullptr;
    if (cachedSystem == this)
    {
        cachedSystem = nullptr;
        cachedWorld = nullptr;
    }
}

void NavigationSystem::Register(NavMeshAgent& agent)
{
    // A second entry for the same agent would tick it twice a frame.
    if (agent.system == this)
        return;
    agent.system = this;
    agent.slot = agents.size();
    agents.push_back(&agent);
}

void NavigationSystem::Unregister(NavMeshAgent& agent)
{
    if (agent.system != this)
        return;
    const std::size_t slot = agent.slot;
    // Fills the gap with the last agent, so removal takes constant time but does not keep order.
    // Removing B (slot 1) from A, B, C, D moves D to slot 1 and leaves A, D, C.
    if (slot + 1 != agents.size())
    {
        agents[slot] = agents.back();
        agents[slot]->slot = slot;
    }
    agents.pop_back();
    agent.system = nullptr;
}

} // namespace Engine
