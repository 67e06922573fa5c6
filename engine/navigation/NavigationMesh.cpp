/*
 * Wraps a Detour mesh and its query object, and answers nearest-point and path requests on them.
 * FromData is the way to get an instance: it loads the baked bytes, binds the query to the mesh
 * and sizes the scratch buffers, so an instance it returns is ready for use. CalculatePath first
 * snaps both ends to polygons, then finds a corridor of polygons, then pulls that corridor into
 * corners. The query object and buffers are shared by calls that are const, so calls on one mesh
 * must not overlap across threads.
 */
#include "engine/navigation/NavigationMesh.h"

#include <DetourAlloc.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>
#include <DetourStatus.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace Engine
{

static_assert(sizeof(dtPolyRef) == sizeof(std::uint32_t), "navigation paths store 32-bit polygon references");

namespace
{

// Bounds how much of the mesh one search may explore. A search that runs out of nodes ends at the
// nearest polygon it reached, which CalculatePath reports as partial.
constexpr int MAX_SEARCH_NODES = 8192;
constexpr unsigned short WALKABLE_FLAG = 1;

class WalkableFilter : public dtQueryFilter
{
public:
    WalkableFilter()
    {
        setIncludeFlags(WALKABLE_FLAG);
        setExcludeFlags(0);
    }
};

} // namespace

void NavigationMesh::DetourMeshDeleter::operator()(dtNavMesh* value) const
{
    dtFreeNavMesh(value);
}
void NavigationMesh::DetourQueryDeleter::operator()(dtNavMeshQuery* value) const
{
    dtFreeNavMeshQuery(value);
}

NavigationMesh::NavigationMesh() = default;
NavigationMesh::~NavigationMesh() = default;

const dtQueryFilter& NavigationMesh::Filter()
{
    static const WalkableFilter filter;
    return filter;
}

// The settings should be those of the bake, since QueryExtents derives its search box from them.
// Each failure returns null, and the half-built object frees what it holds.
std::unique_ptr<NavigationMesh> NavigationMesh::FromData(const std::vector<unsigned char>& data,
                                                         const NavMeshBakeSettings& settings,
                                                         std::uint64_t hash)
{
    if (data.empty())
        return nullptr;
    auto result = std::unique_ptr<NavigationMesh>(new NavigationMesh());
    result->settings = settings;
    result->hash = hash;
    result->mesh.reset(dtAllocNavMesh());
    if (!result->mesh)
        return nullptr;
    // Detour keeps (and frees) its own copy of the tile.
    auto* copy = static_cast<unsigned char*>(dtAlloc(static_cast<int>(data.size()), DT_ALLOC_PERM));
    // dtAlloc is required: DT_TILE_FREE_DATA makes Detour release this block with dtFree.
    if (copy == nullptr)
        return nullptr;
    std::memcpy(copy, data.data(), data.size());
    if (dtStatusFailed(result->mesh->init(copy, static_cast<int>(data.size()), DT_TILE_FREE_DATA)))
    {
        // A failed init has not taken the block over, so it is still ours to free.
        dtFree(copy);
        return nullptr;
    }
    // The query keeps a pointer to the mesh. In the class, mesh is declared before query, so the
    // query is destroyed first; keep that order.
    result->query.reset(dtAllocNavMeshQuery());
    if (!result->query || dtStatusFailed(result->query->init(result->mesh.get(), MAX_SEARCH_NODES)))
        return nullptr;
    result->polygonBuffer.resize(MAX_PATH_POLYGONS);
    result->cornerBuffer.resize(static_cast<std::size_t>(MAX_CORNERS) * 3);
    return result;
}

int NavigationMesh::PolygonCount() const
{
    int count = 0;
    const dtNavMesh* nav = mesh.get();
    for (int i = 0; i < nav->getMaxTiles(); ++i)
    {
        const dtMeshTile* tile = nav->getTile(i);
        if (tile != nullptr && tile->header != nullptr)
            count += tile->header->polyCount;
    }
    return count;
}

// Half sizes of the search box around a point, with a floor for small agents. The default radius
// 0.5 and height 2 give 1, 2 and 1.
Vector3 NavigationMesh::QueryExtents() const
{
    const float across = std::max(2.0F * settings.agentRadius, 1.0F);
    return {across, std::max(settings.agentHeight, 2.0F), across};
}

bool NavigationMesh::SamplePosition(const Vector3& source, NavMeshHit& hit, float maxDistance,
                                    int areaMask) const
{
    // Reset before the checks, so a failed call leaves no old result in hit.
    hit = NavMeshHit{};
    if (!AreaMaskAllowsWalkable(areaMask) || !(maxDistance >= 0.0F) || !std::isfinite(source.x) ||
        !std::isfinite(source.y) || !std::isfinite(source.z))
    {
        return false;
    }
    // Caps the search box at 10000 units each way, so a huge or infinite maxDistance still makes a
    // usable box.
    const float reach = std::min(maxDistance, 1.0e4F);
    const float center[3] = {source.x, source.y, source.z};
    const float extents[3] = {reach, reach, reach};
    dtPolyRef ref = 0;
    float nearest[3] = {0, 0, 0};
    if (dtStatusFailed(query->findNearestPoly(center, extents, &Filter(), &ref, nearest)) || ref == 0)
        return false;
    const Vector3 point{nearest[0], nearest[1], nearest[2]};
    const float distance = Vector3::Distance(point, source);
    // The search covers a box, whose corners lie farther out than maxDistance. With a limit of 1,
    // a point offset by 1 on two axes is inside the box but 1.41 away, and is refused.
    if (distance > maxDistance)
        return false;
    hit.position = point;
    hit.distance = distance;
    hit.hit = true;
    hit.mask = 1 << NAV_WALKABLE_AREA;
    return true;
}

bool NavigationMesh::CalculatePath(const Vector3& source, const Vector3& target, int areaMask,
                                   NavMeshPath& path) const
{
    // Clear leaves the status at PathInvalid, so the early returns below need not set it.
    path.Clear();
    path.meshId = hash;
    if (!AreaMaskAllowsWalkable(areaMask))
        return false;
    const Vector3 e = QueryExtents();
    const float extents[3] = {e.x, e.y, e.z};
    const float start[3] = {source.x, source.y, source.z};
    const float goal[3] = {target.x, target.y, target.z};
    dtPolyRef startRef = 0;
    dtPolyRef endRef = 0;
    float startPoint[3];
    float endPoint[3];
    if (dtStatusFailed(query->findNearestPoly(start, extents, &Filter(), &startRef, startPoint)) ||
        startRef == 0)
        return false;
    if (dtStatusFailed(query->findNearestPoly(goal, extents, &Filter(), &endRef, endPoint)) || endRef == 0)
        return false;

    int count = 0;
    // The buffer holds 32-bit numbers and is used directly as Detour references, which the
    // static_assert at the top makes possible.
    auto* polys = reinterpret_cast<dtPolyRef*>(polygonBuffer.data());
    const dtStatus status =
        query->findPath(startRef, endRef, startPoint, endPoint, &Filter(), polys, &count, MAX_PATH_POLYGONS);
    if (dtStatusFailed(status) || count == 0)
        return false;
    // The second test also catches a corridor cut off at MAX_PATH_POLYGONS, whose last polygon is
    // not the goal's.
    const bool partial = dtStatusDetail(status, DT_PARTIAL_RESULT) || polys[count - 1] != endRef;
    float end[3] = {endPoint[0], endPoint[1], endPoint[2]};
    // The goal lies outside a partial corridor, so the end is moved to the nearest point on the
    // last polygon reached.
    if (partial)
        query->closestPointOnPoly(polys[count - 1], endPoint, end, nullptr);

    int corners = 0;
    if (dtStatusFailed(query->findStraightPath(startPoint, end, polys, count, cornerBuffer.data(), nullptr,
                                               nullptr, &corners, MAX_CORNERS)) ||
        corners == 0)
    {
        return false;
    }
    path.corners.reserve(static_cast<std::size_t>(corners));
    for (int i = 0; i < corners; ++i)
    {
        const float* c = &cornerBuffer[static_cast<std::size_t>(i) * 3];
        path.corners.push_back({c[0], c[1], c[2]});
    }
    path.polygons.assign(polygonBuffer.begin(), polygonBuffer.begin() + count);
    path.status = partial ? NavMeshPathStatus::PathPartial : NavMeshPathStatus::PathComplete;
    return true;
}

} // namespace Engine
