#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/navigation/NavMeshBakeSettings.h"
#include "engine/navigation/NavigationMesh.h"

namespace Engine
{

enum class NavMeshSource : int
{
    None = 0,  // nothing was built (no input, or nothing walkable)
    Baked = 1, // baked now
    Cache = 2, // loaded from the cache, no bake
};

struct NavMeshBuildResult
{
    std::unique_ptr<NavigationMesh> mesh;
    NavMeshSource source = NavMeshSource::None;
    std::uint64_t hash = 0;
    double milliseconds = 0.0;
    std::string error; // why nothing was built
};

// Bakes navigation meshes from triangles (Recast) and keeps them on disk by a hash of the input,
// so the same input is baked once. Triangles face up when their corners run clockwise seen from
// above (their front normal is Cross(b - a, c - a)); only up-facing ones within the slope limit
// are walkable.
class NavMeshBaker
{
public:
    // Changes with the input, the settings and the baking code's format version.
    static std::uint64_t Hash(std::span<const Vector3> vertices, std::span<const std::int32_t> indices,
                              const NavMeshBakeSettings& settings);

    // The Detour data for the triangles; empty (with the reason in `error`) when there is nothing to
    // walk on or the input cannot be baked.
    static std::vector<unsigned char> Bake(std::span<const Vector3> vertices,
                                           std::span<const std::int32_t> indices,
                                           const NavMeshBakeSettings& settings, std::string& error);

    // Loads the mesh for this input from `cacheDirectory` when it is there and intact; otherwise
    // bakes it and stores it there (an empty directory: no cache). A cache that cannot be written
    // costs a warning, not the mesh.
    static NavMeshBuildResult Build(std::span<const Vector3> vertices, std::span<const std::int32_t> indices,
                                    const NavMeshBakeSettings& settings, const std::string& cacheDirectory);

    // Where a mesh of this hash is kept.
    static std::string CachePath(const std::string& cacheDirectory, std::uint64_t hash);

    static constexpr std::uint32_t FORMAT_VERSION = 1;
    // Bigger inputs need a larger cell size.
    static constexpr long long MAX_CELLS = 24LL * 1024 * 1024;
};

} // namespace Engine
