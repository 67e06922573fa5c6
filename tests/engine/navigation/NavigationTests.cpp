/*
 * Tests path finding from baked triangles up to agents that walk and avoid each other. Geometry
 * helpers fill vertex and index lists that NavMeshBaker turns into data and NavigationMesh into
 * something to query; the agent tests instead let the world's NavigationSystem bake from static
 * colliders. AgentTest builds the scene and places agents, and AvoidanceTest adds a corridor and a
 * recorder of two walks. Agent worlds share a cache directory named by process and emptied before
 * each test, so a second world in the same test finds what the first one baked.
 */
#include <gtest/gtest.h>

#include <DetourNavMeshQuery.h>
#include <DetourPathCorridor.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavMeshBaker.h"
#include "engine/navigation/NavigationSystem.h"
#include "tests/engine/physics/PhysicsTestSupport.h"

namespace Engine::Testing
{
namespace
{

// Triangles for a flat quad at height y from (x0, z0) to (x1, z1), facing up.
void Quad(std::vector<Vector3>& v, std::vector<std::int32_t>& i, float x0, float z0, float x1, float z1,
          float y)
{
    // Taken before the insert, so the indices point at this quad's own four vertices when the
    // lists already hold others. The winding gives an upward normal while x0 < x1 and z0 < z1;
    // swapping one pair turns the quad face down.
    const auto base = static_cast<std::int32_t>(v.size());
    v.insert(v.end(), {{x0, y, z0}, {x0, y, z1}, {x1, y, z1}, {x1, y, z0}});
    i.insert(i.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

// A box's side walls and top (bottom left out), outward.
void Block(std::vector<Vector3>& v, std::vector<std::int32_t>& i, float x0, float z0, float x1, float z1,
           float h)
{
    Quad(v, i, x0, z0, x1, z1, h);
    // A wall runs from a to b at y = 0 and up to h. The four calls below go round the box in one
    // sense, which is what makes the normals point outward: the first, along +x at z0, faces -z.
    auto wall = [&](Vector3 a, Vector3 b)
    {
        const auto base = static_cast<std::int32_t>(v.size());
        v.insert(v.end(), {a, {a.x, h, a.z}, {b.x, h, b.z}, b});
        i.insert(i.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    };
    wall({x0, 0, z0}, {x1, 0, z0});
    wall({x1, 0, z0}, {x1, 0, z1});
    wall({x1, 0, z1}, {x0, 0, z1});
    wall({x0, 0, z1}, {x0, 0, z0});
}

// The process id keeps test processes running side by side out of each other's directories; within
// a process the same name gives the same path.
std::string CacheFor(const std::string& name)
{
    return (std::filesystem::temp_directory_path() /
            ("quill-nav-" + name + "-" + std::to_string(static_cast<long>(::getpid()))))
        .string();
}

// Clears what an earlier run may have left and returns the path; nothing is created here, so the
// builder has to make the directory.
std::string TempDirectory(const std::string& name)
{
    const std::string dir = CacheFor(name);
    std::filesystem::remove_all(dir);
    return dir;
}

class NavigationMeshTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A 20 x 20 floor, a wall across most of it at z = 0 (open at x > 6), and a raised
        // island (3 up, not reachable) at the far corner.
        Quad(vertices, indices, -10, -10, 10, 10, 0);
        Block(vertices, indices, -10, -0.5F, 6, 0.5F, 3);
        Quad(vertices, indices, 14, 14, 18, 18, 3);
        std::string error;
        const auto data = NavMeshBaker::Bake(vertices, indices, settings, error);
        ASSERT_FALSE(data.empty()) << error;
        mesh = NavigationMesh::FromData(data, settings, NavMeshBaker::Hash(vertices, indices, settings));
        ASSERT_NE(mesh, nullptr);
    }

    std::vector<Vector3> vertices;
    std::vector<std::int32_t> indices;
    NavMeshBakeSettings settings;
    std::unique_ptr<NavigationMesh> mesh;
};

// The wall's open end is at x = 6, so a way round from x = -5 takes about 2 * sqrt(11 * 11 + 5 *
// 5) = 24.2 or more, against 10 straight through. Three corners are the fewest it can have: start,
// one bend, end.
TEST_F(NavigationMeshTest, CompletePathGoesAroundTheWall)
{
    NavMeshPath path;
    ASSERT_TRUE(mesh->CalculatePath({-5, 0, -5}, {-5, 0, 5}, NAV_ALL_AREAS, path));
    EXPECT_EQ(path.status, NavMeshPathStatus::PathComplete);
    ASSERT_GE(path.corners.size(), 3U);
    EXPECT_NEAR(path.corners.front().x, -5.0F, 0.05F);
    EXPECT_NEAR(path.corners.back().z, 5.0F, 0.05F);
    // Every corner keeps the agent radius off the wall's open end.
    bool passedTheEnd = false;
    for (const Vector3& c : path.corners)
        passedTheEnd = passedTheEnd || c.x >= 6.0F + settings.agentRadius - 0.2F;
    EXPECT_TRUE(passedTheEnd);
    // Around the end of the wall (at x = 6 plus the radius), not through it.
    EXPECT_GT(path.Length(), 2.0F * std::sqrt(11.0F * 11.0F + 5.0F * 5.0F));
}

// A partial path still counts as found: CalculatePath returns true, and only the status tells that
// the end is short of the target. The floor ends at 10 and the mesh a radius before it, which is
// where the path must stop.
TEST_F(NavigationMeshTest, UnreachableTargetGivesAPartialPathEndingAsNearAsPossible)
{
    NavMeshPath path;
    ASSERT_TRUE(mesh->CalculatePath({-5, 0, 5}, {16, 3, 16}, NAV_ALL_AREAS, path));
    EXPECT_EQ(path.status, NavMeshPathStatus::PathPartial);
    const Vector3 end = path.corners.back();
    EXPECT_NEAR(end.x, 10.0F - settings.agentRadius, 0.3F) << "the floor's corner nearest the island";
    EXPECT_NEAR(end.z, 10.0F - settings.agentRadius, 0.3F);
}

// No path at all, as opposed to a partial one: the call returns false when either end has no mesh
// near it or when the mask leaves no area to walk on.
TEST_F(NavigationMeshTest, PointsFarFromTheMeshGiveInvalidPaths)
{
    NavMeshPath path;
    EXPECT_FALSE(mesh->CalculatePath({-5, 20, 5}, {5, 0, 5}, NAV_ALL_AREAS, path));
    EXPECT_EQ(path.status, NavMeshPathStatus::PathInvalid);
    EXPECT_TRUE(path.corners.empty());
    EXPECT_FALSE(mesh->CalculatePath({-5, 0, 5}, {50, 0, 50}, NAV_ALL_AREAS, path));
    EXPECT_FALSE(mesh->CalculatePath({-5, 0, 5}, {5, 0, 5}, 0, path))
        << "an area mask without the walkable area";
}

TEST_F(NavigationMeshTest, SamplePositionFindsTheNearestPointWithinTheDistance)
{
    NavMeshHit hit;
    ASSERT_TRUE(mesh->SamplePosition({3, 0.8F, -4}, hit, 1.0F));
    EXPECT_TRUE(hit.hit);
    EXPECT_NEAR(hit.position.x, 3.0F, 1e-3F);
    EXPECT_NEAR(hit.position.y, 0.0F, 0.2F);
    EXPECT_NEAR(hit.distance, 0.8F, 0.2F);
    // hit still says true from the call above, so a miss has to reset it.
    EXPECT_FALSE(mesh->SamplePosition({3, 5, -4}, hit, 1.0F));
    EXPECT_FALSE(hit.hit);
    // Inside the wall the nearest walkable point is beside it.
    ASSERT_TRUE(mesh->SamplePosition({0, 0, 0}, hit, 2.0F));
    // z = 0 is the wall's middle, so the nearest mesh lies half its thickness plus the agent
    // radius away; the wall's top, 3 up, is beyond the 2.0 searched.
    EXPECT_GE(std::fabs(hit.position.z), 0.5F + settings.agentRadius - 0.2F);
}

// Agents find the few corners they steer by first and look further only when those do not reach
// the end: a straight path found to its end within a short buffer must be the whole path, the
// same as a long buffer gives, to the bit.
TEST_F(NavigationMeshTest, CornersThatReachTheEndAreAllThereAre)
{
    dtPathCorridor corridor;
    ASSERT_TRUE(corridor.init(NavigationMesh::MAX_PATH_POLYGONS));
    int reached = 0;
    int notReached = 0;
    const float points[][2] = {{-8, -8}, {-5, -5}, {0, -3}, {5, -1.2F}, {9, -9},
                               {8, 0},   {-8, 8},  {0, 4},  {7, 7}};
    for (const auto& from : points)
    {
        for (const auto& to : points)
        {
            NavMeshPath path;
            if (!mesh->CalculatePath({from[0], 0, from[1]}, {to[0], 0, to[1]}, NAV_ALL_AREAS, path))
                continue;
            // The stored polygon numbers are read as Detour's own references, which holds as long
            // as both types have the same size and layout.
            const auto* polys = reinterpret_cast<const dtPolyRef*>(path.polygons.data());
            const Vector3 start = path.corners.front();
            const Vector3 end = path.corners.back();
            const float startAt[3] = {start.x, start.y, start.z};
            const float target[3] = {end.x, end.y, end.z};
            // reset sets the position and a corridor of one polygon; setCorridor then replaces the
            // polygons and the target but leaves the position, so it has to come second.
            corridor.reset(polys[0], startAt);
            corridor.setCorridor(target, polys, static_cast<int>(path.polygons.size()));
            // Along the way in short steps towards the first corner, as an agent goes.
            for (int step = 0; step < 400; ++step)
            {
                float shortVerts[4 * 3];
                unsigned char shortFlags[4];
                dtPolyRef shortPolys[4];
                float longVerts[32 * 3];
                unsigned char longFlags[32];
                dtPolyRef longPolys[32];
                const int few = corridor.findCorners(shortVerts, shortFlags, shortPolys, 4, mesh->Query(),
                                                     &NavigationMesh::Filter());
                const int all = corridor.findCorners(longVerts, longFlags, longPolys, 32, mesh->Query(),
                                                     &NavigationMesh::Filter());
                // findCorners drops leading corners within 0.01 of the position across the ground,
                // so none left means the walk is at its end. It also keeps the first corner from
                // being at zero distance, which the division by length below relies on.
                if (few == 0)
                    break;
                // Without the end flag on its last corner the short buffer ran out before the
                // target; an agent has to look further then, and the two answers may differ in
                // length.
                if ((shortFlags[few - 1] & DT_STRAIGHTPATH_END) == 0)
                {
                    ++notReached;
                }
                else
                {
                    ++reached;
                    ASSERT_EQ(all, few);
                    for (int i = 0; i < few * 3; ++i)
                        ASSERT_EQ(std::bit_cast<std::uint32_t>(longVerts[i]),
                                  std::bit_cast<std::uint32_t>(shortVerts[i]));
                    for (int i = 0; i < few; ++i)
                    {
                        ASSERT_EQ(longFlags[i], shortFlags[i]);
                        ASSERT_EQ(longPolys[i], shortPolys[i]);
                    }
                }
                const float* at = corridor.getPos();
                const float dx = shortVerts[0] - at[0];
                const float dz = shortVerts[2] - at[2];
                const float length = std::hypot(dx, dz);
                // No step goes past the corner, as the last one is cut to the distance left; 400
                // of them reach 400 * 0.137 = 54.8 at most.
                const float stride = std::min(length, 0.137F);
                const float next[3] = {at[0] + dx / length * stride, at[1], at[2] + dz / length * stride};
                // Keeps the position on the mesh and drops polygons walked past, so the next
                // findCorners starts from the new place.
                corridor.movePosition(next, mesh->Query(), &NavigationMesh::Filter());
            }
        }
    }
    EXPECT_GT(reached, 100);
    EXPECT_GT(notReached, 100) << "round the wall, more corners than four";
}

TEST(NavMeshBakerTest, ASecondBuildOfTheSameInputLoadsTheCacheAndChangedInputBakesAgain)
{
    std::vector<Vector3> v;
    std::vector<std::int32_t> i;
    Quad(v, i, -5, -5, 5, 5, 0);
    const NavMeshBakeSettings settings;
    const std::string dir = TempDirectory("cache");
    NavMeshBuildResult first = NavMeshBaker::Build(v, i, settings, dir);
    ASSERT_NE(first.mesh, nullptr) << first.error;
    EXPECT_EQ(first.source, NavMeshSource::Baked);
    EXPECT_TRUE(std::filesystem::exists(NavMeshBaker::CachePath(dir, first.hash)));
    NavMeshBuildResult second = NavMeshBaker::Build(v, i, settings, dir);
    ASSERT_NE(second.mesh, nullptr);
    EXPECT_EQ(second.source, NavMeshSource::Cache);
    EXPECT_EQ(second.mesh->PolygonCount(), first.mesh->PolygonCount());

    // A damaged file is not trusted: it is baked again (and rewritten).
    {
        // The inner block closes the stream at its end, so the damage is on disk before the next
        // Build opens the file.
        std::ofstream damage(NavMeshBaker::CachePath(dir, first.hash), std::ios::binary | std::ios::trunc);
        damage << "QNAVgarbage";
    }
    EXPECT_EQ(NavMeshBaker::Build(v, i, settings, dir).source, NavMeshSource::Baked);
    EXPECT_EQ(NavMeshBaker::Build(v, i, settings, dir).source, NavMeshSource::Cache);

    // Other settings or geometry: another hash, another bake.
    NavMeshBakeSettings wider = settings;
    // A change must reach the hash: the file name is made from it, so a setting left out of it
    // would load a mesh baked for another radius.
    wider.agentRadius = 0.8F;
    EXPECT_NE(NavMeshBaker::Hash(v, i, wider), first.hash);
    EXPECT_EQ(NavMeshBaker::Build(v, i, wider, dir).source, NavMeshSource::Baked);
    v[0].x -= 1.0F;
    EXPECT_NE(NavMeshBaker::Hash(v, i, settings), first.hash);
    std::filesystem::remove_all(dir);
}

// Bad input is answered with empty data and, for the wall, an error text. Index 7 has no vertex
// among the three, so it must be refused before it is used to read one.
TEST(NavMeshBakerTest, NothingWalkableIsReportedNotCrashed)
{
    std::vector<Vector3> v{{0, 0, 0}, {0, 5, 0}, {0, 5, 5}};
    std::vector<std::int32_t> i{0, 1, 2};
    std::string error;
    EXPECT_TRUE(NavMeshBaker::Bake(v, i, NavMeshBakeSettings{}, error).empty()) << "a vertical wall only";
    EXPECT_FALSE(error.empty());
    i = {0, 1, 7};
    EXPECT_TRUE(NavMeshBaker::Bake(v, i, NavMeshBakeSettings{}, error).empty()) << "indices out of range";
    v[1].y = NAN;
    i = {0, 1, 2};
    EXPECT_TRUE(NavMeshBaker::Bake(v, i, NavMeshBakeSettings{}, error).empty());
}

// Agents in a scene whose mesh is baked from its static colliders.
class AgentTest : public PhysicsFixture
{
protected:
    // Emptied before the base sets up, so the first bake of a test is a real one. AddSystems goes
    // through CacheFor, which leaves the directory alone; clearing it there would take the cache
    // away from a second world.
    void SetUp() override
    {
        TempDirectory("agents");
        PhysicsFixture::SetUp();
    }
    void AddSystems(World& world) override
    {
        PhysicsFixture::AddSystems(world);
        world.AddSystem<NavigationSystem>().cacheDirectory = CacheFor("agents");
    }
    void TearDown() override
    {
        PhysicsFixture::TearDown();
        std::filesystem::remove_all(CacheFor("agents"));
    }
    // Sizes are full lengths: the wall spans x from -20 to 10, so there is a way round beyond x =
    // -20 too. The island's top is at 3 + 0.5 = 3.5, the pillar's at 2.
    void Scene()
    {
        Ground();                                // 100 x 100 at y = 0
        BoxAt("Wall", {-5, 1, 0}, {30, 2, 1});   // across, open at x > 10
        BoxAt("Island", {40, 3, 40}, {6, 1, 6}); // on top of a pillar, not reachable
        BoxAt("Pillar", {40, 1, 40}, {2, 2, 2});
    }
    NavMeshAgent* AgentAt(const Vector3& position)
    {
        // The object is placed first, so the agent component finds it at its start and not at the
        // origin.
        GameObject* object = Create("Agent");
        object->GetTransform().SetPosition(position);
        return object->AddComponent<NavMeshAgent>();
    }
};

// The wall's end at x = 10 makes the way at least 2 * sqrt(10 * 10 + 4.5 * 4.5) + 1, about 22.9,
// hence more than 20 left at the start. The path is there as soon as SetDestination returns, so
// nothing is pending after it.
TEST_F(AgentTest, AnAgentWalksAroundTheWallArrivesAndStops)
{
    Scene();
    NavMeshAgent* agent = AgentAt({0, 0, -5});
    ASSERT_TRUE(agent->SetDestination({0, 0, 5}));
    EXPECT_TRUE(agent->HasPath());
    EXPECT_FALSE(agent->IsPathPending());
    EXPECT_EQ(agent->GetPathStatus(), NavMeshPathStatus::PathComplete);
    EXPECT_GT(agent->GetRemainingDistance(), 20.0F);
    Step(30);
    EXPECT_GT(agent->GetVelocity().Magnitude(), 1.0F);
    EXPECT_LE(agent->GetVelocity().Magnitude(), agent->speed + 1e-3F);
    EXPECT_GT(agent->GetTransform().Forward().x, 0.5F) << "turned towards the open end";
    Advance(20.0);
    EXPECT_FALSE(agent->HasPath()) << "arrived";
    EXPECT_EQ(agent->GetVelocity(), Vector3::Zero());
    const Vector3 at = agent->GetTransform().GetPosition();
    EXPECT_NEAR(at.x, 0.0F, 0.05F);
    EXPECT_NEAR(at.z, 5.0F, 0.05F);
    EXPECT_LT(agent->GetRemainingDistance(), 0.05F);
    // It stays put.
    Step(30);
    EXPECT_TRUE(Vector3::Approximately(agent->GetTransform().GetPosition(), at, 1e-4F));
}

TEST_F(AgentTest, AnAgentAtTheEndOfAPartialPathHasArrivedAndHasNoPath)
{
    Scene();
    NavMeshAgent* agent = AgentAt({20, 0, 20});
    ASSERT_TRUE(agent->SetDestination({40, 3.5F, 40}));
    EXPECT_EQ(agent->GetPathStatus(), NavMeshPathStatus::PathPartial);
    // Read before walking, since arriving ends the path. The status outlives it: HasPath turns
    // false while PathPartial stays, which is how a caller can tell an arrival short of the
    // target.
    const Vector3 end = agent->GetPathEndPosition();
    EXPECT_LT(Vector3::Distance(end, {40, 0, 40}), 2.5F) << "beside the pillar";
    Advance(20.0);
    EXPECT_FALSE(agent->HasPath());
    EXPECT_EQ(agent->GetPathStatus(), NavMeshPathStatus::PathPartial);
    EXPECT_LT(Vector3::Distance(agent->GetTransform().GetPosition(), end), 0.05F);
    EXPECT_EQ(agent->GetVelocity(), Vector3::Zero());
}

TEST_F(AgentTest, StoppingDistanceAndStoppedAgents)
{
    Scene();
    NavMeshAgent* agent = AgentAt({20, 0, -20});
    agent->stoppingDistance = 2.0F;
    ASSERT_TRUE(agent->SetDestination({20, 0, -10}));
    Advance(10.0);
    EXPECT_FALSE(agent->HasPath());
    // The way is along z, so a stopping distance of 2 before -10 leaves it at -12.
    EXPECT_NEAR(agent->GetTransform().GetPosition().z, -12.0F, 0.1F);

    ASSERT_TRUE(agent->SetDestination({20, 0, 0}));
    // Stopping keeps the path, so clearing the flag later goes on without a new SetDestination;
    // until then the transform must hold its place.
    agent->isStopped = true;
    const Vector3 held = agent->GetTransform().GetPosition();
    Step(30);
    EXPECT_TRUE(agent->HasPath()) << "stopped, not arrived";
    EXPECT_EQ(agent->GetTransform().GetPosition(), held);
    agent->isStopped = false;
    Step(30);
    EXPECT_GT(agent->GetTransform().GetPosition().z, held.z + 0.5F);
}

TEST_F(AgentTest, WithoutUpdatePositionTheTransformStaysAndWarpMovesBoth)
{
    Scene();
    NavMeshAgent* agent = AgentAt({20, 0, -20});
    // The agent keeps a position of its own; with the flag off it walks on there and leaves the
    // transform where it is.
    agent->updatePosition = false;
    agent->updateRotation = false;
    ASSERT_TRUE(agent->SetDestination({20, 0, -10}));
    Step(60);
    EXPECT_EQ(agent->GetTransform().GetPosition(), (Vector3{20, 0, -20}));
    EXPECT_GT(agent->GetNextPosition().z, -19.0F) << "its own position moves on";
    EXPECT_GT(agent->GetVelocity().Magnitude(), 1.0F);

    // Back on before Warp, so that the jump moves the transform as well. Warp drops the path, and
    // one that finds no mesh returns false and leaves the agent on the mesh.
    agent->updatePosition = true;
    EXPECT_TRUE(agent->Warp({-20, 0, -20}));
    EXPECT_FALSE(agent->HasPath());
    EXPECT_NEAR(agent->GetTransform().GetPosition().x, -20.0F, 1e-3F);
    EXPECT_FALSE(agent->Warp({-20, 50, -20})) << "no mesh near";
    EXPECT_TRUE(agent->IsOnNavMesh());
}

// An agent steers by the corners it found when it last measured how far it has to go, while
// nothing changed since; whatever changes its way (a new destination or path, a jump, a move, a
// stop, being switched off and on) makes it look again. Every frame, the corner it steers for is
// the first of its path as it stood before the step, and the distance left is the length of its
// path as it stands after.
TEST_F(AgentTest, TheCornersAnAgentSteersByAreThoseOfItsPathAsItIsNow)
{
    Scene();
    NavMeshAgent* agent = AgentAt({0, 0, -5});
    ASSERT_TRUE(agent->SetDestination({0, 0, 5}));
    int checked = 0;
    for (int frame = 0; frame < 1500; ++frame)
    {
        switch (frame)
        {
        case 120:
            ASSERT_TRUE(agent->SetDestination({-8, 0, -8})); // back the way it came
            break;
        case 200:
            agent->Move({0.4F, 0, 0.3F});
            break;
        case 260:
            agent->isStopped = true;
            break;
        case 270:
            agent->isStopped = false;
            break;
        case 330:
            ASSERT_TRUE(agent->Warp({15, 0, -6}));
            ASSERT_TRUE(agent->SetDestination({-3, 0, 6}));
            break;
        case 420:
        {
            NavMeshPath path;
            ASSERT_TRUE(agent->CalculatePath({14, 0, 8}, path));
            ASSERT_TRUE(agent->SetPath(path));
            break;
        }
        case 480:
            agent->ResetPath();
            ASSERT_TRUE(agent->SetDestination({-6, 0, 4}));
            break;
        case 560:
            agent->SetEnabled(false);
            agent->SetEnabled(true);
            ASSERT_TRUE(agent->SetDestination({12, 0, -12}));
            break;
        case 700:
            ASSERT_TRUE(agent->SetDestination({-12, 0, 9}));
            break;
        default:
            break;
        }
        // Taken after the event and before the step, as the step moves the agent on and with it
        // the start of its path.
        const bool walking = agent->HasPath();
        const NavMeshPath before = agent->GetPath();
        Step(1);
        // An arrival leaves nothing to compare. A stopped agent keeps its path, so it is still
        // compared.
        if (!walking || !agent->HasPath())
            continue;
        // corners[0] is where the path starts, at the agent, so corners[1] is the first one to
        // steer for.
        ASSERT_GE(before.corners.size(), 2U);
        ASSERT_EQ(agent->GetSteeringTarget(), before.corners[1]) << "frame " << frame;
        ASSERT_EQ(agent->GetRemainingDistance(), agent->GetPath().Length()) << "frame " << frame;
        ++checked;
    }
    EXPECT_GT(checked, 600);
    EXPECT_FALSE(agent->HasPath()) << "the last walk ended";
}

// Moved by someone else or put on a new mesh (a wall appeared across its way), an agent finds its
// way again from where it stands and steers by the corners of that new way.
TEST_F(AgentTest, AnAgentMovedAwayOrOnANewMeshSteersByItsNewWay)
{
    Scene();
    NavMeshAgent* agent = AgentAt({20, 0, -10});
    ASSERT_TRUE(agent->SetDestination({20, 0, 10}));
    Step(20);
    ASSERT_TRUE(agent->HasPath());
    EXPECT_NEAR(agent->GetSteeringTarget().x, 20.0F, 1e-3F) << "straight on";

    // A wall across the open end, in front of it.
    BoxAt("Gate", {30, 1, 0}, {41, 2, 1});
    // The gate runs from 30 - 20.5 = 9.5 to 50.5 and overlaps the old wall's end at 10, so the way
    // left is round x = -20. One step has to be enough for the agent to take up the new mesh and
    // find its path again.
    Step(1);
    ASSERT_TRUE(agent->HasPath());
    EXPECT_GT(agent->GetPath().corners.size(), 2U);
    EXPECT_GT(std::fabs(agent->GetSteeringTarget().x - 20.0F), 1.0F) << "round the new wall";
    EXPECT_EQ(agent->GetRemainingDistance(), agent->GetPath().Length());

    // Carried off to the other side of the old wall.
    agent->GetTransform().SetPosition({-20, 0, -8});
    // The way worked out on the side from the same spot, to compare with. The agent is not told of
    // the move and has to see for itself that its transform jumped.
    NavMeshPath expected;
    ASSERT_TRUE(NavMesh::CalculatePath({-20, 0, -8}, agent->GetDestination(), NAV_ALL_AREAS, expected));
    ASSERT_GE(expected.corners.size(), 2U);
    Step(1);
    ASSERT_TRUE(agent->HasPath());
    EXPECT_TRUE(Vector3::Approximately(agent->GetSteeringTarget(), expected.corners[1], 1e-3F));
    EXPECT_EQ(agent->GetRemainingDistance(), agent->GetPath().Length());
}

TEST_F(AgentTest, TheMeshFollowsTheStaticCollidersAndASecondWorldLoadsItFromTheCache)
{
    Scene();
    NavigationSystem& navigation = NavigationSystem::Of(GetWorld());
    NavMeshPath path;
    // The test takes no step before this query, so asking has to be enough to get a mesh. Two
    // corners are just the start and the end.
    ASSERT_TRUE(NavMesh::CalculatePath({20, 0, -5}, {20, 0, 5}, NAV_ALL_AREAS, path));
    EXPECT_EQ(path.corners.size(), 2U) << "straight";
    EXPECT_EQ(navigation.LastBuild().source, NavMeshSource::Baked);
    const std::uint64_t before = navigation.LastBuild().hash;

    // A new wall across the open end: the next query bakes again and goes another way.
    BoxAt("Gate", {30, 1, 0}, {41, 2, 1});
    Step(1);
    ASSERT_TRUE(NavMesh::CalculatePath({20, 0, -5}, {20, 0, 5}, NAV_ALL_AREAS, path));
    EXPECT_NE(navigation.LastBuild().hash, before);
    EXPECT_GT(path.corners.size(), 2U);

    NavMeshHit hit;
    EXPECT_TRUE(NavMesh::SamplePosition({20, 0.5F, 20}, hit, 1.0F));
    EXPECT_FALSE(NavMesh::SamplePosition({20, 5, 20}, hit, 1.0F));

    // The same scene in a fresh world (as on the next start) is not baked again.
    RecreateWorld();
    // Built just as before, gate included: the same colliders give the same hash and so the same
    // cache file.
    Scene();
    BoxAt("Gate", {30, 1, 0}, {41, 2, 1});
    Step(1);
    ASSERT_NE(NavigationSystem::Of(GetWorld()).GetMesh(), nullptr);
    EXPECT_EQ(NavigationSystem::Of(GetWorld()).LastBuild().source, NavMeshSource::Cache);
}

// Across the ground: heights on the mesh are only as exact as its cells.
float Flat(const Vector3& a, const Vector3& b)
{
    return std::hypot(a.x - b.x, a.z - b.z);
}

// Agents meeting each other: a 4 m wide corridor along x (walkable 3 m across, the walls' radius
// kept off), frame by frame.
class AvoidanceTest : public AgentTest
{
protected:
    // The inner faces lie at 2.5 - 0.5 = 2, and with a radius of 0.5 kept off, an agent's centre
    // can go as far as z = 1.5 either way.
    void Corridor()
    {
        Ground();
        BoxAt("North", {0, 1, 2.5F}, {30, 2, 1});
        BoxAt("South", {0, 1, -2.5F}, {30, 2, 1});
    }
    NavMeshAgent* Walker(const Vector3& from, const Vector3& to, ObstacleAvoidanceType quality)
    {
        NavMeshAgent* agent = AgentAt(from);
        agent->obstacleAvoidanceType = quality;
        // EXPECT and not ASSERT, as a failing ASSERT returns nothing and so needs a void function.
        EXPECT_TRUE(agent->SetDestination(to));
        return agent;
    }

    // Runs until neither has a path (or `frames` frames), recording both positions every frame.
    struct Run
    {
        std::vector<Vector3> first;
        std::vector<Vector3> second;
        float closest = 1e9F;
        float widest = 0.0F; // furthest from the line z = 0
    };
    Run Walk(NavMeshAgent& a, NavMeshAgent& b, int frames = 900)
    {
        Run run;
        // Goes on while either still walks, so both lists get one entry a frame and stay equally
        // long, and an agent that arrived early is recorded standing.
        for (int i = 0; i < frames && (a.HasPath() || b.HasPath()); ++i)
        {
            Step(1);
            const Vector3 pa = a.GetTransform().GetPosition();
            const Vector3 pb = b.GetTransform().GetPosition();
            run.first.push_back(pa);
            run.second.push_back(pb);
            run.closest = std::min(run.closest, Flat(pa, pb));
            run.widest = std::max({run.widest, std::fabs(pa.z), std::fabs(pb.z)});
        }
        return run;
    }
};

TEST_F(AvoidanceTest, HeadOnAgentsInACorridorPassWithoutTouchingAtEveryLevel)
{
    for (const auto quality : {ObstacleAvoidanceType::LowQualityObstacleAvoidance,
                               ObstacleAvoidanceType::MedQualityObstacleAvoidance,
                               ObstacleAvoidanceType::GoodQualityObstacleAvoidance,
                               ObstacleAvoidanceType::HighQualityObstacleAvoidance})
    {
        SCOPED_TRACE(static_cast<int>(quality));
        RecreateWorld();
        Corridor();
        NavMeshAgent* east = Walker({-10, 0, 0}, {10, 0, 0}, quality);
        NavMeshAgent* west = Walker({10, 0, 0}, {-10, 0, 0}, quality);
        const Run run = Walk(*east, *west);
        EXPECT_GE(run.closest, east->radius + west->radius - 0.02F);
        EXPECT_LE(run.widest, 1.5F + 0.05F) << "kept to the mesh between the walls";
        EXPECT_FALSE(east->HasPath());
        EXPECT_FALSE(west->HasPath());
        EXPECT_LT(Flat(east->GetTransform().GetPosition(), {10, 0, 0}), 0.05F);
        EXPECT_LT(Flat(west->GetTransform().GetPosition(), {-10, 0, 0}), 0.05F);
        EXPECT_EQ(east->GetVelocity(), Vector3::Zero());
    }
}

TEST_F(AvoidanceTest, WithoutAvoidanceAgentsWalkThroughEachOtherAsIfAlone)
{
    Corridor();
    NavMeshAgent* east = Walker({-10, 0, 0}, {10, 0, 0}, ObstacleAvoidanceType::NoObstacleAvoidance);
    NavMeshAgent* west = Walker({10, 0, 0}, {-10, 0, 0}, ObstacleAvoidanceType::NoObstacleAvoidance);
    const Run together = Walk(*east, *west);
    // Positions are read once a frame, so the closest seen is near 0 rather than exactly 0.
    EXPECT_LT(together.closest, 0.1F);
    EXPECT_LT(together.widest, 1e-3F) << "straight along the line";

    // The same walk with the other one not avoiding either, but never there: the same steps.
    RecreateWorld();
    Corridor();
    NavMeshAgent* alone = Walker({-10, 0, 0}, {10, 0, 0}, ObstacleAvoidanceType::NoObstacleAvoidance);
    NavMeshAgent* far = Walker({10, 0, 40}, {-10, 0, 40}, ObstacleAvoidanceType::NoObstacleAvoidance);
    const Run apart = Walk(*alone, *far);
    EXPECT_EQ(apart.first, together.first);
}

TEST_F(AvoidanceTest, AnAgentSteersAroundAnArrivedAgentStandingOnItsPath)
{
    Scene();
    NavMeshAgent* standing =
        Walker({20, 0, -2}, {20, 0, 0}, ObstacleAvoidanceType::HighQualityObstacleAvoidance);
    // It has to arrive first: standing without a path it does not give way, so the walker must do
    // all the dodging.
    Advance(3.0);
    ASSERT_FALSE(standing->HasPath()) << "arrived";
    const Vector3 stand = standing->GetTransform().GetPosition();
    NavMeshAgent* walker =
        Walker({20, 0, -10}, {20, 0, 10}, ObstacleAvoidanceType::LowQualityObstacleAvoidance);
    walker->stoppingDistance = 0.5F;
    float closest = 1e9F;
    float aside = 0.0F;
    for (int i = 0; i < 900 && walker->HasPath(); ++i)
    {
        Step(1);
        const Vector3 p = walker->GetTransform().GetPosition();
        closest = std::min(closest, Flat(p, stand));
        aside = std::max(aside, std::fabs(p.x - 20.0F));
    }
    EXPECT_GE(closest, walker->radius + standing->radius - 0.02F);
    EXPECT_GT(aside, 0.9F) << "went round it";
    EXPECT_FALSE(walker->HasPath());
    EXPECT_NEAR(Flat(walker->GetTransform().GetPosition(), {20, 0, 10}), 0.5F, 0.05F)
        << "stopping distance kept";
    EXPECT_TRUE(Vector3::Approximately(standing->GetTransform().GetPosition(), stand, 1e-5F)) << "not pushed";
}

TEST_F(AvoidanceTest, TheOutcomeDoesNotDependOnTheOrderAgentsAreSteeredIn)
{
    // Plays the same meeting in a fresh world. The offsets of 0.3 and -0.2 and the two quality
    // levels make the agents unlike, so an effect of who is steered first would not cancel out by
    // symmetry.
    auto walk = [&](bool reorder)
    {
        RecreateWorld();
        Corridor();
        NavMeshAgent* east =
            Walker({-10, 0, 0.3F}, {10, 0, 0}, ObstacleAvoidanceType::GoodQualityObstacleAvoidance);
        NavMeshAgent* west =
            Walker({10, 0, 0}, {-10, 0, -0.2F}, ObstacleAvoidanceType::MedQualityObstacleAvoidance);
        if (reorder)
        {
            // Disabled and enabled again, the first agent is steered last from then on.
            east->SetEnabled(false);
            east->SetEnabled(true);
            EXPECT_TRUE(east->SetDestination({10, 0, 0}));
        }
        return Walk(*east, *west);
    };
    const Run first = walk(false);
    const Run second = walk(true);
    // Compared frame by frame: the agents must choose from where the others stood before the
    // frame, since places already updated within it would make the order show.
    EXPECT_EQ(first.first, second.first);
    EXPECT_EQ(first.second, second.second);
    EXPECT_GE(first.closest, 1.0F - 0.02F);
}

} // namespace
} // namespace Engine::Testing
