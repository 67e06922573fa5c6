#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/navigation/AgentAvoidance.h"
#include "engine/navigation/NavMeshBakeSettings.h"
#include "engine/navigation/NavMeshBaker.h"
#include "engine/navigation/NavigationMesh.h"
#include "engine/physics/PhysicsLayers.h"
#include "engine/world/WorldSystem.h"

namespace Engine
{

class NavMeshAgent;
class PhysicsSystem;
class World;

struct NavMeshBuildInfo
{
    NavMeshSource source = NavMeshSource::None;
    std::uint64_t hash = 0;
    double milliseconds = 0.0;
    int polygons = 0;
    int triangles = 0; // of the input
    std::string error;
};

// The navigation of one world: the mesh baked from the static solid colliders of its scenes
// (loaded from the on-disk cache when the same geometry was baked before), the path queries on
// it, and the agents, which it steers once per frame after the frame callbacks (each against
// where all of them stood before any moved). With autoBuild
// the mesh is (re)built when first needed after the static geometry changed.
class NavigationSystem final : public WorldSystem
{
public:
    NavigationSystem();
    ~NavigationSystem() override;

    static NavigationSystem& Of(World& world);
    static NavigationSystem* Current();
    // $XDG_CACHE_HOME/quillmark/navmesh, else ~/.cache/quillmark/navmesh, else none.
    static std::string DefaultCacheDirectory();

    NavMeshBakeSettings bakeSettings;
    std::string cacheDirectory = DefaultCacheDirectory(); // empty: no cache
    std::uint32_t bakeLayerMask = ALL_LAYERS;
    bool autoBuild = true;

    // Builds the mesh from the static colliders now (loading it from the cache when it is
    // there). False when nothing is walkable; the reason goes to the log and LastBuild().
    bool Build();
    // The current mesh, built first when autoBuild and the static geometry changed; null when
    // there is nothing to walk on.
    NavigationMesh* GetMesh();
    // Uses a mesh made elsewhere (and stops building from colliders).
    void SetMesh(std::unique_ptr<NavigationMesh> mesh);
    const NavMeshBuildInfo& LastBuild() const { return lastBuild; }

    void Animation() override;
    void OnTeardown() override;

    void Register(NavMeshAgent& agent);
    void Unregister(NavMeshAgent& agent);
    std::size_t AgentCount() const { return agents.size(); }
    // The agents as they stood at the start of this frame's steering.
    const AgentAvoidance& Avoidance() const { return avoidance; }

private:
    // The world's physics, found once: a world's systems stay until it is torn down.
    const PhysicsSystem* Physics();

    const PhysicsSystem* physicsSystem = nullptr;
    std::unique_ptr<NavigationMesh> mesh;
    std::uint64_t builtVersion = 0;
    bool built = false;
    NavMeshBuildInfo lastBuild;
    std::vector<NavMeshAgent*> agents;
    AgentAvoidance avoidance;
    std::vector<Vector3> vertices;
    std::vector<std::int32_t> indices;
};

} // namespace Engine
