#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/navigation/NavMeshBakeSettings.h"
#include "engine/navigation/NavMeshHit.h"
#include "engine/navigation/NavMeshPath.h"

class dtNavMesh;
class dtNavMeshQuery;
class dtQueryFilter;

namespace Engine
{

// A baked navigation mesh (Detour) with its queries. Paths are computed at once (there is no
// pending state). Queries find the mesh within QueryExtents() of the given points.
class NavigationMesh
{
public:
    // Null when the data is not a navigation mesh.
    static std::unique_ptr<NavigationMesh> FromData(const std::vector<unsigned char>& data,
                                                    const NavMeshBakeSettings& settings, std::uint64_t hash);
    ~NavigationMesh();
    NavigationMesh(const NavigationMesh&) = delete;
    NavigationMesh& operator=(const NavigationMesh&) = delete;

    // The nearest point on the mesh within maxDistance of source.
    bool SamplePosition(const Vector3& source, NavMeshHit& hit, float maxDistance,
                        int areaMask = NAV_ALL_AREAS) const;
    // Fills path with the corners from source to target. True for complete and partial paths; a
    // source or target with no mesh near it gives an invalid path and false.
    bool CalculatePath(const Vector3& source, const Vector3& target, int areaMask, NavMeshPath& path) const;

    int PolygonCount() const;
    const NavMeshBakeSettings& Settings() const { return settings; }
    std::uint64_t Hash() const { return hash; }
    Vector3 QueryExtents() const;

    // For agents.
    dtNavMeshQuery* Query() const { return query.get(); }
    const dtNavMesh* Detour() const { return mesh.get(); }
    // Whether the filter lets anything through: the mesh has one area, area 0.
    static bool AreaMaskAllowsWalkable(int areaMask) { return (areaMask & (1 << NAV_WALKABLE_AREA)) != 0; }
    static const dtQueryFilter& Filter();

    static constexpr int MAX_PATH_POLYGONS = 2048;
    static constexpr int MAX_CORNERS = 512;

private:
    NavigationMesh();

    struct DetourMeshDeleter
    {
        void operator()(dtNavMesh* mesh) const;
    };
    struct DetourQueryDeleter
    {
        void operator()(dtNavMeshQuery* query) const;
    };

    std::unique_ptr<dtNavMesh, DetourMeshDeleter> mesh;
    std::unique_ptr<dtNavMeshQuery, DetourQueryDeleter> query;
    NavMeshBakeSettings settings;
    std::uint64_t hash = 0;
    // Reused by path queries.
    mutable std::vector<std::uint32_t> polygonBuffer;
    mutable std::vector<float> cornerBuffer;
};

} // namespace Engine
