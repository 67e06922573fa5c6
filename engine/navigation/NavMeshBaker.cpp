/*
 * Turns triangles into Detour navigation data and keeps the result on disk under a name made from
 * a hash of the input. Build drives the work: Hash gives the key, ReadCache tries the stored
 * bytes, and if they are missing or do not load, Bake runs the Recast steps and WriteCache stores
 * what it made. Bake refines the data stage by stage, from voxels to regions, contours, polygons
 * and finally Detour bytes, so its steps cannot be reordered. A failure inside Bake comes back as
 * an empty vector with the reason in error.
 */
#include "engine/navigation/NavMeshBaker.h"

#include <DetourAlloc.h>
#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "engine/log/Log.h"

namespace Engine
{

namespace
{

constexpr char MAGIC[4] = {'Q', 'N', 'A', 'V'};
// Must equal the constant of the same name in NavigationMesh.cpp: queries there accept only
// polygons carrying this bit, so changing one alone leaves nothing to find.
constexpr unsigned short WALKABLE_FLAG = 1;

// FNV-1a in its 64-bit form. The state carries over between calls, so hashing two pieces in turn
// gives the same value as hashing them joined.
class Fnv1a
{
public:
    void Bytes(const void* data, std::size_t size)
    {
        const auto* p = static_cast<const unsigned char*>(data);
        for (std::size_t i = 0; i < size; ++i)
        {
            value ^= p[i];
            value *= 1099511628211ULL;
        }
    }
    // Hashes the object's raw bytes, so T must have no padding: padding bytes are unspecified and
    // could give equal values different hashes.
    template <class T> void Value(const T& v) { Bytes(&v, sizeof(T)); }
    std::uint64_t value = 14695981039346656037ULL;
};

// Holds one Recast object and frees it on every way out of Bake. Copying is deleted because two
// owners would free the same pointer twice. A failed allocation is held as null, so test the
// holder before using * or ->.
template <class T, void (*Free)(T*)> struct Owned
{
    explicit Owned(T* p) : ptr(p) {}
    ~Owned() { Free(ptr); }
    Owned(const Owned&) = delete;
    Owned& operator=(const Owned&) = delete;
    T* operator->() const { return ptr; }
    T& operator*() const { return *ptr; }
    explicit operator bool() const { return ptr != nullptr; }
    T* ptr;
};

// Recast's log goes nowhere; failures are reported by their step.
class QuietContext : public rcContext
{
public:
    QuietContext() : rcContext(false) {}
};

// Reads the layout WriteCache writes: 4 bytes of magic, 4 of version, 8 of hash, 8 of size, then
// the data, with the numbers in the machine's own byte order. On false, data may already be
// resized or partly filled and must not be used.
bool ReadCache(const std::string& path, std::uint64_t hash, std::vector<unsigned char>& data)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    char magic[4];
    std::uint32_t version = 0;
    std::uint64_t storedHash = 0;
    std::uint64_t size = 0;
    in.read(magic, 4);
    in.read(reinterpret_cast<char*>(&version), sizeof(version));
    in.read(reinterpret_cast<char*>(&storedHash), sizeof(storedHash));
    in.read(reinterpret_cast<char*>(&size), sizeof(size));
    // The stream is tested first, so a file shorter than the 24-byte header is refused before its
    // fields are looked at. The size is bounded before the resize below, which would otherwise
    // trust whatever number the file holds.
    if (!in || std::memcmp(magic, MAGIC, 4) != 0 || version != NavMeshBaker::FORMAT_VERSION ||
        storedHash != hash || size == 0 || size > (1ULL << 31))
    {
        return false;
    }
    data.resize(static_cast<std::size_t>(size));
    in.read(reinterpret_cast<char*>(data.data()), static_cast<std::streamsize>(size));
    if (!in || in.gcount() != static_cast<std::streamsize>(size))
        return false;
    // Nothing may follow: a longer file is not one we wrote.
    return in.peek() == std::char_traits<char>::eof();
}

// Failures end in a warning and a return, because the caller already has its mesh and loses only
// the cached copy.
void WriteCache(const std::string& directory, const std::string& path, std::uint64_t hash,
                const std::vector<unsigned char>& data)
{
    std::error_code ec;
    std::filesystem::create_directories(directory, ec);
    if (ec)
    {
        Log::Warning("Navigation mesh cache directory cannot be created: " + directory + " (" + ec.message() +
                     ")");
        return;
    }
    // Written beside and renamed into place, so a crash never leaves a torn file under the name.
    const std::string temporary = path + ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        const std::uint32_t version = NavMeshBaker::FORMAT_VERSION;
        const std::uint64_t size = data.size();
        out.write(MAGIC, 4);
        out.write(reinterpret_cast<const char*>(&version), sizeof(version));
        out.write(reinterpret_cast<const char*>(&hash), sizeof(hash));
        out.write(reinterpret_cast<const char*>(&size), sizeof(size));
        out.write(reinterpret_cast<const char*>(data.data()), static_cast<std::streamsize>(data.size()));
        if (!out)
        {
            Log::Warning("Navigation mesh cache file cannot be written: " + temporary);
            std::filesystem::remove(temporary, ec);
            return;
        }
    }
    // The stream went out of scope above, so the file is closed before it is renamed. An existing
    // file under the final name is replaced.
    std::filesystem::rename(temporary, path, ec);
    if (ec)
    {
        Log::Warning("Navigation mesh cache file cannot be written: " + path + " (" + ec.message() + ")");
        std::filesystem::remove(temporary, ec);
    }
}

} // namespace

// The cache key, covering everything Bake reads. A new setting that affects the bake must be added
// here, or a mesh baked with its old value would be taken from the cache.
std::uint64_t NavMeshBaker::Hash(std::span<const Vector3> vertices, std::span<const std::int32_t> indices,
                                 const NavMeshBakeSettings& settings)
{
    Fnv1a h;
    h.Value(FORMAT_VERSION);
    h.Value(settings.agentRadius);
    h.Value(settings.agentHeight);
    h.Value(settings.agentClimb);
    h.Value(settings.agentSlope);
    // Resolved sizes are hashed, not the raw fields, so equal bakes share a key: a radius of 0.75
    // with cellSize 0 resolves to 0.25, the same as an explicit 0.25.
    h.Value(settings.ResolvedCellSize());
    h.Value(settings.ResolvedCellHeight());
    h.Value(settings.minRegionArea);
    h.Value(settings.maxEdgeLength);
    h.Value(settings.maxSimplificationError);
    // The counts mark where the vertices end and the indices begin; without them, different splits
    // of the same bytes would collide.
    const std::uint64_t vertexCount = vertices.size();
    const std::uint64_t indexCount = indices.size();
    h.Value(vertexCount);
    h.Value(indexCount);
    for (const Vector3& v : vertices)
    {
        h.Value(v.x);
        h.Value(v.y);
        h.Value(v.z);
    }
    if (!indices.empty())
        h.Bytes(indices.data(), indices.size_bytes());
    return h.value;
}

// Vertices that are not finite fail the whole bake, even if no triangle uses them, while a
// triangle with an index out of range is merely dropped.
std::vector<unsigned char> NavMeshBaker::Bake(std::span<const Vector3> vertices,
                                              std::span<const std::int32_t> indices,
                                              const NavMeshBakeSettings& settings, std::string& error)
{
    error.clear();
    std::vector<float> verts;
    verts.reserve(vertices.size() * 3);
    for (const Vector3& v : vertices)
    {
        if (!std::isfinite(v.x) || !std::isfinite(v.y) || !std::isfinite(v.z))
        {
            error = "a vertex is not a finite number";
            return {};
        }
        verts.insert(verts.end(), {v.x, v.y, v.z});
    }
    std::vector<int> tris;
    tris.reserve(indices.size());
    const auto count = static_cast<std::int64_t>(vertices.size());
    // One or two leftover indices are ignored: with 7 indices the loop runs for i = 0 and 3, then
    // stops because 6 + 2 is not below 7.
    for (std::size_t i = 0; i + 2 < indices.size(); i += 3)
    {
        const std::int32_t a = indices[i];
        const std::int32_t b = indices[i + 1];
        const std::int32_t c = indices[i + 2];
        if (a < 0 || b < 0 || c < 0 || a >= count || b >= count || c >= count)
            continue;
        tris.insert(tris.end(), {a, b, c});
    }
    const int nverts = static_cast<int>(vertices.size());
    const int ntris = static_cast<int>(tris.size() / 3);
    if (ntris == 0)
    {
        error = "there are no triangles";
        return {};
    }
    // Written as negated comparisons so that NaN, which fails every comparison, is rejected too.
    if (!(settings.agentRadius >= 0.0F) || !(settings.agentHeight > 0.0F) || !(settings.agentClimb >= 0.0F))
    {
        error = "the agent settings are out of range";
        return {};
    }

    rcConfig cfg{};
    cfg.cs = settings.ResolvedCellSize();
    cfg.ch = settings.ResolvedCellHeight();
    cfg.walkableSlopeAngle = std::clamp(settings.agentSlope, 0.0F, 89.9F);
    // World lengths become whole cells, rounded to the strict side: height and radius up, climb
    // down. With the default settings a cell is about 0.167 across and 0.083 high, giving a height
    // of 24 cells, a climb of 4 (from 4.8) and a radius of 3. Recast needs a height of at least 3
    // cells.
    cfg.walkableHeight = std::max(3, static_cast<int>(std::ceil(settings.agentHeight / cfg.ch)));
    cfg.walkableClimb = static_cast<int>(std::floor(settings.agentClimb / cfg.ch));
    cfg.walkableRadius = static_cast<int>(std::ceil(settings.agentRadius / cfg.cs));
    cfg.maxEdgeLen = static_cast<int>(settings.maxEdgeLength / cfg.cs);
    cfg.maxSimplificationError = settings.maxSimplificationError;
    // Areas are counted in cells, hence the squared cell size: at a size of 0.5, an area of 2
    // becomes 8 cells and the merge limit of 20 becomes 80.
    cfg.minRegionArea = static_cast<int>(std::max(0.0F, settings.minRegionArea) / (cfg.cs * cfg.cs));
    cfg.mergeRegionArea = static_cast<int>(20.0F / (cfg.cs * cfg.cs));
    cfg.maxVertsPerPoly = 6;
    cfg.detailSampleDist = cfg.cs * 6.0F;
    cfg.detailSampleMaxError = cfg.ch;
    // All vertices count here, even those no kept triangle uses, so a stray far vertex enlarges
    // the grid.
    rcCalcBounds(verts.data(), nverts, cfg.bmin, cfg.bmax);
    // Room above the highest floor for the agent to stand.
    cfg.bmax[1] += settings.agentHeight;
    rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);
    // The product is taken in 64 bits so it cannot overflow before the comparison. The limit of
    // 25,165,824 cells admits a square of 5016 cells a side, about 836 units at the default cell
    // size. It is checked before the height field is allocated.
    if (static_cast<long long>(cfg.width) * cfg.height > MAX_CELLS || cfg.width <= 0 || cfg.height <= 0)
    {
        error = "the area is too large for the cell size";
        return {};
    }

    QuietContext ctx;
    Owned<rcHeightfield, rcFreeHeightField> solid(rcAllocHeightfield());
    if (!solid ||
        !rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch))
    {
        error = "out of memory for the height field";
        return {};
    }
    // Triangles within the slope limit get Recast's walkable area; the rest keep 0 but are still
    // rasterized, so walls and steep faces block the way.
    std::vector<unsigned char> areas(static_cast<std::size_t>(ntris), 0);
    rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, verts.data(), nverts, tris.data(), ntris,
                            areas.data());
    if (!rcRasterizeTriangles(&ctx, verts.data(), nverts, tris.data(), areas.data(), ntris, *solid,
                              cfg.walkableClimb))
    {
        error = "rasterizing the triangles failed";
        return {};
    }
    // This filter goes first: it marks low obstacles such as kerbs walkable again, and run later
    // it would undo what the ledge filter removed.
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid);
    rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid);
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);

    Owned<rcCompactHeightfield, rcFreeCompactHeightfield> chf(rcAllocCompactHeightfield());
    // The || chain stops at the first failure and fixes the order: erosion by the agent radius
    // must come before the distance field, and the regions are grown from that field. The border
    // size is 0 because the whole mesh is one tile.
    if (!chf || !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *chf) ||
        !rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf) || !rcBuildDistanceField(&ctx, *chf) ||
        !rcBuildRegions(&ctx, *chf, 0, cfg.minRegionArea, cfg.mergeRegionArea))
    {
        error = "building the walkable regions failed";
        return {};
    }
    Owned<rcContourSet, rcFreeContourSet> contours(rcAllocContourSet());
    if (!contours || !rcBuildContours(&ctx, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *contours))
    {
        error = "building the contours failed";
        return {};
    }
    Owned<rcPolyMesh, rcFreePolyMesh> polys(rcAllocPolyMesh());
    if (!polys || !rcBuildPolyMesh(&ctx, *contours, cfg.maxVertsPerPoly, *polys))
    {
        error = "building the polygons failed";
        return {};
    }
    if (polys->npolys == 0)
    {
        error = "nothing is walkable";
        return {};
    }
    // Detour indexes vertices with 16 bits and keeps 0xffff as a marker, so a larger mesh cannot
    // be stored as one tile.
    if (polys->nverts >= 0xffff)
    {
        error = "too many vertices for one mesh; use a larger cell size";
        return {};
    }
    Owned<rcPolyMeshDetail, rcFreePolyMeshDetail> detail(rcAllocPolyMeshDetail());
    if (!detail ||
        !rcBuildPolyMeshDetail(&ctx, *polys, *chf, cfg.detailSampleDist, cfg.detailSampleMaxError, *detail))
    {
        error = "building the height detail failed";
        return {};
    }
    // Recast's walkable number is replaced by the engine's area 0, which the area masks test as
    // bit 0. The flag is what lets the query filter accept the polygon.
    for (int i = 0; i < polys->npolys; ++i)
    {
        if (polys->areas[i] == RC_WALKABLE_AREA)
            polys->areas[i] = NAV_WALKABLE_AREA;
        polys->flags[i] = WALKABLE_FLAG;
    }

    // The pointers only borrow from polys and detail, which must stay alive until
    // dtCreateNavMeshData returns. Agent sizes are given in world units here, not in cells.
    dtNavMeshCreateParams params{};
    params.verts = polys->verts;
    params.vertCount = polys->nverts;
    params.polys = polys->polys;
    params.polyAreas = polys->areas;
    params.polyFlags = polys->flags;
    params.polyCount = polys->npolys;
    params.nvp = polys->nvp;
    params.detailMeshes = detail->meshes;
    params.detailVerts = detail->verts;
    params.detailVertsCount = detail->nverts;
    params.detailTris = detail->tris;
    params.detailTriCount = detail->ntris;
    params.walkableHeight = settings.agentHeight;
    params.walkableRadius = settings.agentRadius;
    params.walkableClimb = settings.agentClimb;
    std::memcpy(params.bmin, polys->bmin, sizeof(params.bmin));
    std::memcpy(params.bmax, polys->bmax, sizeof(params.bmax));
    params.cs = cfg.cs;
    params.ch = cfg.ch;
    params.buildBvTree = true;
    unsigned char* data = nullptr;
    int size = 0;
    if (!dtCreateNavMeshData(&params, &data, &size) || data == nullptr)
    {
        error = "the polygons do not fit a navigation mesh";
        return {};
    }
    // The buffer comes from Detour's allocator, so it is copied out and returned with dtFree, not
    // delete.
    std::vector<unsigned char> result(data, data + size);
    dtFree(data);
    return result;
}

std::string NavMeshBaker::CachePath(const std::string& cacheDirectory, std::uint64_t hash)
{
    char name[40];
    // The hash is padded to 16 hex digits, so the name has 28 characters and fits the buffer with
    // its terminator.
    std::snprintf(name, sizeof(name), "navmesh-%016llx.bin", static_cast<unsigned long long>(hash));
    return (std::filesystem::path(cacheDirectory) / name).string();
}

// On failure the mesh is null, the source stays None and error tells why; the hash and the time
// are set either way.
NavMeshBuildResult NavMeshBaker::Build(std::span<const Vector3> vertices,
                                       std::span<const std::int32_t> indices,
                                       const NavMeshBakeSettings& settings, const std::string& cacheDirectory)
{
    const auto started = std::chrono::steady_clock::now();
    NavMeshBuildResult result;
    result.hash = Hash(vertices, indices, settings);
    // Moves the result out, so it may be called only once, as the last act before returning.
    auto finish = [&]()
    {
        result.milliseconds =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
        return std::move(result);
    };
    const std::string path = cacheDirectory.empty() ? std::string() : CachePath(cacheDirectory, result.hash);
    if (!path.empty())
    {
        std::vector<unsigned char> cached;
        if (ReadCache(path, result.hash, cached))
        {
            // A file can pass ReadCache and still not load. Control then falls through to a fresh
            // bake, whose data replaces that file.
            result.mesh = NavigationMesh::FromData(cached, settings, result.hash);
            if (result.mesh)
            {
                result.source = NavMeshSource::Cache;
                return finish();
            }
        }
    }
    std::vector<unsigned char> data = Bake(vertices, indices, settings, result.error);
    if (data.empty())
        return finish();
    result.mesh = NavigationMesh::FromData(data, settings, result.hash);
    if (!result.mesh)
    {
        result.error = "the baked data could not be loaded";
        return finish();
    }
    result.source = NavMeshSource::Baked;
    // Stored only after the data has loaded, so bytes that FromData refuses never reach the cache.
    if (!path.empty())
        WriteCache(cacheDirectory, path, result.hash, data);
    return finish();
}

} // namespace Engine
