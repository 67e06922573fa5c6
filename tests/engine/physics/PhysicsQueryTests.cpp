/*
 * Checks the spatial queries of PhysicsWorld directly, without components or a game loop. The
 * fixture builds one physics object for each shape and reduces query results to lists of collider
 * ids, so a test can compare both content and order. Rays, sphere sweeps and overlaps are then run
 * against small scenes whose distances can be worked out by hand. Many checks come in pairs just
 * inside and just outside a boundary, so a small geometric error makes one of them fail. The last
 * tests cover how changes to objects, and handles kept after destruction, affect later queries.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/physics/PhysicsWorld.h"

namespace Engine
{
namespace
{

// Queries against a bare physics world: shapes carry ids but no components.
class PhysicsQueryTest : public ::testing::Test
{
protected:
    // Gives each shape an object of its own, so a test can move, disable or destroy it alone.
    // Layer and trigger state are set on the object's description, while the id belongs to the
    // shape and is what the queries report.
    PhysicsShapeId Add(const ColliderShape& shape, const Vector3& position, std::int64_t id, int layer = 0,
                       bool trigger = false, const Quaternion& rotation = Quaternion::Identity())
    {
        PhysicsObjectDesc desc;
        desc.position = position;
        desc.rotation = rotation;
        desc.layer = layer;
        desc.trigger = trigger;
        const PhysicsObjectId object = world.CreateObject(desc);
        return world.AddShape(object, shape, id);
    }
    // The second vector holds half extents: {1, 1, 1} makes a box 2 units wide that reaches 1 unit
    // from its centre.
    PhysicsShapeId Box(const Vector3& position, const Vector3& half, std::int64_t id, int layer = 0,
                       bool trigger = false)
    {
        return Add(ColliderShape::Box({}, half), position, id, layer, trigger);
    }
    PhysicsShapeId Sphere(const Vector3& position, float radius, std::int64_t id, int layer = 0,
                          bool trigger = false)
    {
        return Add(ColliderShape::Sphere({}, radius), position, id, layer, trigger);
    }
    // Returns ids in the order the query wrote them, which lets tests check sorting as well as
    // content. The capacity sets the size of the hit buffer, so a small value tests which hits are
    // kept when there is no room for the rest.
    std::vector<std::int64_t> RayIds(const Vector3& origin, const Vector3& dir, int capacity = 16,
                                     std::uint32_t mask = DEFAULT_QUERY_LAYERS,
                                     QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal)
    {
        std::vector<RaycastHit> hits(static_cast<std::size_t>(capacity));
        const int n = world.RaycastAll(origin, dir, hits, PhysicsWorld::INFINITY_DISTANCE, mask, q);
        std::vector<std::int64_t> ids;
        for (int i = 0; i < n; ++i)
            ids.push_back(hits[static_cast<std::size_t>(i)].colliderId);
        return ids;
    }
    // Unlike RayIds, this defaults to ALL_LAYERS. Overlaps report shape handles, so each one is
    // looked up again to get the id the test gave it.
    std::vector<std::int64_t> SphereIds(const Vector3& center, float radius, int capacity = 16,
                                        std::uint32_t mask = ALL_LAYERS)
    {
        std::vector<PhysicsShapeId> found(static_cast<std::size_t>(capacity));
        const int n = world.OverlapSphere(center, radius, std::span<PhysicsShapeId>(found), mask);
        std::vector<std::int64_t> ids;
        for (int i = 0; i < n; ++i)
            ids.push_back(world.FindShape(found[static_cast<std::size_t>(i)])->Id());
        return ids;
    }

    PhysicsWorld world;
};

TEST_F(PhysicsQueryTest, NearestRayHitReportsPointNormalDistanceAndShape)
{
    // The box is added first although it lies farther away, so the expected hit cannot come from
    // creation order. The sphere's front is at z = 5 - 1 = 4 and the box's at z = 10 - 1 = 9.
    Box({0, 0, 10}, {1, 1, 1}, 1);
    Sphere({0, 0, 5}, 1, 2);
    RaycastHit hit;
    ASSERT_TRUE(world.Raycast({0, 0, 0}, {0, 0, 1}, hit));
    EXPECT_EQ(hit.colliderId, 2);
    EXPECT_NEAR(hit.distance, 4.0F, 1e-5F);
    EXPECT_TRUE(Vector3::Approximately(hit.point, {0, 0, 4}, 1e-5F));
    EXPECT_TRUE(Vector3::Approximately(hit.normal, {0, 0, -1}, 1e-5F));

    // A ray that starts inside the sphere passes out of it and meets the box's face exactly.
    ASSERT_TRUE(world.Raycast({0, 0, 5}, {0, 0, 1}, hit));
    // From z = 5 to the box face at z = 9 is again 4 units. The ray starts within the sphere, and
    // its far side at z = 6 is not reported.
    EXPECT_EQ(hit.colliderId, 1);
    EXPECT_NEAR(hit.distance, 4.0F, 1e-5F);
    EXPECT_TRUE(Vector3::Approximately(hit.normal, {0, 0, -1}, 1e-5F));

    // The nearest surface is at 4, so a limit of 3.9 stops the ray just before it.
    EXPECT_FALSE(world.Raycast({0, 0, 0}, {0, 0, 1}, hit, 3.9F)) << "beyond the maximum distance";
    EXPECT_FALSE(world.Raycast({0, 5, 0}, {0, 0, 1}, hit)) << "passes above both";
}

TEST_F(PhysicsQueryTest, AllHitsAreSortedByDistanceWithTiesByColliderId)
{
    // Two colliders at the same distance, made in the opposite order of their ids.
    Box({0, 0, 20}, {1, 1, 1}, 9);
    Box({0, 0, 20}, {1, 1, 1}, 4);
    Sphere({0, 0, 10}, 1, 7);
    // Along the ray the surfaces lie at z = 9 for the sphere, 14.5 for the capsule and 19 for both
    // boxes. That gives 7, 3 and then the tied pair, ordered 4 before 9.
    Add(ColliderShape::Capsule({}, 0.5F, 2.0F, 0), {0, 0, 15}, 3);
    EXPECT_EQ(RayIds({0, 0, 0}, {0, 0, 1}), (std::vector<std::int64_t>{7, 3, 4, 9}));
    // Too small a buffer keeps the nearest.
    EXPECT_EQ(RayIds({0, 0, 0}, {0, 0, 1}, 2), (std::vector<std::int64_t>{7, 3}));
    // Opposite direction sees them in reverse, ties still by id.
    EXPECT_EQ(RayIds({0, 0, 30}, {0, 0, -1}), (std::vector<std::int64_t>{4, 9, 3, 7}));
}

TEST_F(PhysicsQueryTest, LayerMasksAndTheIgnoreRaycastLayer)
{
    // The three spheres stand in line on different layers, so the ids returned show which layers a
    // mask let through.
    Sphere({0, 0, 5}, 1, 1, IGNORE_RAYCAST_LAYER);
    Sphere({0, 0, 10}, 1, 2, 8);
    Sphere({0, 0, 15}, 1, 3, 0);
    EXPECT_EQ(RayIds({0, 0, 0}, {0, 0, 1}), (std::vector<std::int64_t>{2, 3}))
        << "default mask skips layer 2";
    EXPECT_EQ(RayIds({0, 0, 0}, {0, 0, 1}, 16, ALL_LAYERS), (std::vector<std::int64_t>{1, 2, 3}));
    EXPECT_EQ(RayIds({0, 0, 0}, {0, 0, 1}, 16, LayerBit(8)), (std::vector<std::int64_t>{2}));
    // An empty mask matches no layer; it is not taken as a request for the default.
    EXPECT_TRUE(RayIds({0, 0, 0}, {0, 0, 1}, 16, 0).empty());
    // The same sphere is queried twice and only the mask differs, which shows that overlaps follow
    // layer masks just as rays do.
    EXPECT_EQ(SphereIds({0, 0, 5}, 0.5F, 16, DEFAULT_QUERY_LAYERS), std::vector<std::int64_t>{});
    EXPECT_EQ(SphereIds({0, 0, 5}, 0.5F), std::vector<std::int64_t>{1});
}

TEST_F(PhysicsQueryTest, TriggerInteractionFlag)
{
    Sphere({0, 0, 5}, 1, 1, 0, true);
    Sphere({0, 0, 10}, 1, 2);
    const Vector3 o{0, 0, 0};
    const Vector3 f{0, 0, 1};
    // Pairs the world's own setting with the flag passed to the call. UseGlobal follows the world,
    // while Ignore and Collide override it: Ignore drops the trigger with the setting on, and
    // Collide reports it with the setting off.
    struct Case
    {
        bool global;
        QueryTriggerInteraction q;
        std::vector<std::int64_t> expected;
    };
    const Case cases[] = {
        {true, QueryTriggerInteraction::UseGlobal, {1, 2}},
        {false, QueryTriggerInteraction::UseGlobal, {2}},
        {true, QueryTriggerInteraction::Ignore, {2}},
        {false, QueryTriggerInteraction::Collide, {1, 2}},
    };
    for (const Case& c : cases)
    {
        // The setting is changed between queries on the same objects, so it has to be read when
        // the query runs, not when a shape is added.
        world.queriesHitTriggers = c.global;
        EXPECT_EQ(RayIds(o, f, 16, DEFAULT_QUERY_LAYERS, c.q), c.expected);
    }
}

TEST_F(PhysicsQueryTest, ZeroLengthRaysAndSweepsAreHandled)
{
    Sphere({0, 0, 0}, 1, 1);
    Sphere({0, 0, 5}, 1, 2);
    RaycastHit hit;
    // From z = -3 a forward ray would meet the first sphere at z = -1. The misses below therefore
    // come from the zero direction, the zero or negative length or the NaN component, not from the
    // placement.
    EXPECT_FALSE(world.Raycast({0, 0, -3}, Vector3::Zero(), hit));
    EXPECT_FALSE(world.Raycast({0, 0, -3}, {0, 0, 1}, hit, 0.0F));
    EXPECT_FALSE(world.Raycast({0, 0, -3}, {0, 0, 1}, hit, -1.0F));
    std::array<RaycastHit, 4> hits;
    EXPECT_EQ(world.RaycastAll({0, 0, -3}, {0, 0, 1}, hits, 0.0F), 0);
    EXPECT_EQ(world.RaycastAll({0, 0, -3}, {NAN, 0, 1}, hits), 0);

    // A sweep without direction or length is an overlap test at its start.
    ASSERT_EQ(world.SphereCastAll({0, 0, 1.2F}, 0.5F, Vector3::Zero(), hits), 1);
    // The sweep starts at z = 1.2 with radius 0.5 and so reaches back to z = 0.7, inside the first
    // sphere's surface at z = 1. The second sphere begins at z = 4 and stays out of reach.
    EXPECT_EQ(hits[0].colliderId, 1);
    EXPECT_EQ(hits[0].distance, 0.0F);
    EXPECT_EQ(world.SphereCastAll({0, 0, 1.2F}, 0.5F, {0, 0, 1}, hits, 0.0F), 1);
}

TEST_F(PhysicsQueryTest, SphereSweepReportsStartOverlapsFirstThenHitsByDistance)
{
    Box({0, 0, 10}, {2, 2, 0.5F}, 1); // wall facing the sweep, front face at z = 9.5
    Sphere({0, 0, 0}, 0.5F, 2);       // overlapping the start
    Sphere({0.8F, 0, 5}, 0.5F, 3);    // grazed on the way
    Sphere({3, 0, 5}, 0.5F, 4);       // missed
    std::array<RaycastHit, 8> hits;
    // The grazed sphere is 0.8 to the side and the radii add up to 1, so contact comes at z = 5 -
    // sqrt(1 - 0.64) = 4.4. The missed one is 3 to the side, well beyond that sum.
    const int n = world.SphereCastAll({0, 0, 0}, 0.5F, {0, 0, 1}, hits, 20.0F);
    ASSERT_EQ(n, 3);
    EXPECT_EQ(hits[0].colliderId, 2);
    EXPECT_EQ(hits[0].distance, 0.0F);
    // A shape already touched at the start has distance 0, so it sorts ahead of the others. Its
    // normal is the sweep direction reversed, not one derived from the surface.
    EXPECT_TRUE(Vector3::Approximately(hits[0].normal, {0, 0, -1}));
    EXPECT_TRUE(Vector3::Approximately(hits[0].point, {0, 0, 0}));
    EXPECT_EQ(hits[1].colliderId, 3);
    EXPECT_LT(hits[1].distance, 5.0F);
    EXPECT_EQ(hits[2].colliderId, 1);
    EXPECT_NEAR(hits[2].distance, 9.0F, 2e-3F); // face at 9.5 minus the radius
    EXPECT_NEAR(hits[2].normal.z, -1.0F, 1e-3F);
    EXPECT_NEAR(hits[2].point.z, 9.5F, 2e-3F);

    RaycastHit nearest;
    // The wall's top edge is at y = 2. A sphere centred at y = 2.3 passes only 0.3 above it, less
    // than its radius, so the sweep catches the edge although its centre line clears the wall.
    ASSERT_TRUE(world.SphereCast({0, 2.3F, 0}, 0.5F, {0, 0, 1}, nearest, 20.0F));
    EXPECT_EQ(nearest.colliderId, 1);
}

TEST_F(PhysicsQueryTest, OverlapsAreExactWithoutMarginInflation)
{
    Box({0, 0, 0}, {1, 1, 1}, 1);
    // Face: touching counts, a millimetre short does not.
    EXPECT_EQ(SphereIds({0, 0, 3}, 2.0F), std::vector<std::int64_t>{1});
    // The box face is at z = 1, 2 units from the query centre, so a radius of 1.999 leaves a gap
    // of 0.001.
    EXPECT_TRUE(SphereIds({0, 0, 3}, 1.999F).empty());
    // Corner: the box is not rounded (Bullet's default margin would round it by 4 cm).
    const Vector3 corner{1, 1, 1};
    // Moving along the diagonal keeps the corner itself as the nearest point of the box, exactly
    // 0.5 away. An inflated box would be found by the radius 0.499, and one with its corner
    // rounded off would be missed by 0.501.
    const Vector3 out = Vector3{1, 1, 1}.Normalized();
    EXPECT_EQ(SphereIds(corner + out * 0.5F, 0.501F), std::vector<std::int64_t>{1});
    EXPECT_TRUE(SphereIds(corner + out * 0.5F, 0.499F).empty());
    // A box query far enough from the box's face misses it by a hair.
    std::array<PhysicsShapeId, 4> found{};
    // The query box reaches from z = 2 back to z = 1 and just touches the face. With a half extent
    // of 0.999 it ends at z = 1.001 and finds nothing.
    EXPECT_EQ(world.OverlapBox({0, 0, 2.0F}, {0.5F, 0.5F, 1.0F}, Quaternion::Identity(), std::span(found)),
              1);
    EXPECT_EQ(world.OverlapBox({0, 0, 2.0F}, {0.5F, 0.5F, 0.999F}, Quaternion::Identity(), std::span(found)),
              0);
    // Ray onto a box edge region: the hit is on the flat face right up to the corner.
    RaycastHit hit;
    // The ray comes down 0.001 inside two sides of the box and has to travel from y = 5 to the top
    // face at y = 1.
    ASSERT_TRUE(world.Raycast({0.999F, 5, 0.999F}, {0, -1, 0}, hit));
    EXPECT_NEAR(hit.distance, 4.0F, 1e-5F);
}

TEST_F(PhysicsQueryTest, OrientedBoxAndCapsuleOverlaps)
{
    Sphere({0.9F, 0, 0.9F}, 0.05F, 1); // in the corner of the unturned box, outside the turned one
    Sphere({0, 0, 1.3F}, 0.1F, 2);     // inside the turned box only
    Add(ColliderShape::Capsule({}, 0.25F, 3.0F, 1), {5, 0, 0}, 3);
    std::array<PhysicsShapeId, 8> found{};
    const Quaternion turned = Quaternion::AngleAxis(45.0F, Vector3::Up());
    // Turned by 45 degrees, the box reaches sqrt(2), about 1.414, along x and z but covers only
    // points with |x| + |z| up to that value. The sphere at z = 1.3 falls inside, while the one at
    // (0.9, 0.9) adds up to 1.8 and stays outside even with its radius.
    ASSERT_EQ(world.OverlapBox({0, 0, 0}, {1, 1, 1}, turned, std::span(found)), 1);
    EXPECT_EQ(world.FindShape(found[0])->Id(), 2);
    ASSERT_EQ(world.OverlapBox({0, 0, 0}, {1, 1, 1}, Quaternion::Identity(), std::span(found)), 1);
    EXPECT_EQ(world.FindShape(found[0])->Id(), 1);

    // A horizontal capsule query reaching the vertical capsule's side, and the caps' end.
    EXPECT_EQ(world.OverlapCapsule({0, 1.0F, 0}, {4.55F, 1.0F, 0}, 0.25F, std::span(found)), 1);
    // The vertical capsule's core runs from y = -1.25 to 1.25 at x = 5. From (4.5, 1.9) the
    // nearest core point is about 0.82 away, more than the radii's sum of 0.45, so the rounded cap
    // is missed.
    EXPECT_EQ(world.OverlapCapsule({0, 1.9F, 0}, {4.5F, 1.9F, 0}, 0.2F, std::span(found)), 0);
    // The two cores end at y = 1.75 and y = 1.25, so they are 0.5 apart. The radii add up to 0.51
    // here and to 0.49 in the next check, one on each side of the boundary.
    EXPECT_EQ(world.OverlapCapsule({5, 1.75F, 0}, {5, 3.0F, 0}, 0.26F, std::span(found)), 1);
    EXPECT_EQ(world.OverlapCapsule({5, 1.75F, 0}, {5, 3.0F, 0}, 0.24F, std::span(found)), 0);
    // A box query against the capsule (GJK on exact cores).
    EXPECT_EQ(world.OverlapBox({5.74F, 0, 0}, {0.5F, 0.5F, 0.5F}, Quaternion::Identity(), std::span(found)),
              1);
    // The capsule's side is at x = 5.25. A box centred at 5.74 starts at 5.24 and overlaps by
    // 0.01; centred at 5.76 it starts at 5.26 and misses.
    EXPECT_EQ(world.OverlapBox({5.76F, 0, 0}, {0.5F, 0.5F, 0.5F}, Quaternion::Identity(), std::span(found)),
              0);
}

TEST_F(PhysicsQueryTest, OverlapResultsComeInIdOrderAndKeepTheLowestIds)
{
    // The ids are deliberately out of order, so creation order would give 12, 5, 30, 7. The
    // offsets are at most 0.3, which keeps all four spheres within reach of the query.
    for (std::int64_t id : {12, 5, 30, 7})
        Sphere({static_cast<float>(id) * 0.01F, 0, 0}, 0.5F, id);
    EXPECT_EQ(SphereIds({0, 0, 0}, 1.0F), (std::vector<std::int64_t>{5, 7, 12, 30}));
    // With room for two, the lowest ids must remain, not the first two found. This keeps a
    // truncated result independent of creation order.
    EXPECT_EQ(SphereIds({0, 0, 0}, 1.0F, 2), (std::vector<std::int64_t>{5, 7}));
    EXPECT_TRUE(world.CheckSphere({0, 0, 0}, 0.1F));
    EXPECT_FALSE(world.CheckSphere({0, 5, 0}, 0.1F));
}

TEST_F(PhysicsQueryTest, MeshCollidersAreHitFromBothSides)
{
    // A 20 x 20 floor of two triangles at y = 0, facing up.
    const std::vector<Vector3> vertices{{-10, 0, -10}, {-10, 0, 10}, {10, 0, 10}, {10, 0, -10}};
    // Both triangles share the diagonal from vertex 0 to vertex 2. Their winding gives a normal
    // along +y: the edges (0, 0, 20) and (20, 0, 20) have the cross product (0, 400, 0).
    const std::vector<std::int32_t> indices{0, 1, 2, 0, 2, 3};
    // The object is raised by 1, so the surface is at y = 1 in the world. That is why the rays
    // from y = 5 and y = -5 travel 4 and 6 units, and it shows that mesh vertices follow the
    // object's position.
    Add(ColliderShape::Mesh(PhysicsMesh::Create(vertices, indices)), {0, 1, 0}, 1);
    RaycastHit hit;
    ASSERT_TRUE(world.Raycast({2, 5, 3}, {0, -1, 0}, hit));
    EXPECT_NEAR(hit.distance, 4.0F, 1e-5F);
    EXPECT_TRUE(Vector3::Approximately(hit.normal, {0, 1, 0}, 1e-5F));
    // From below, the reported normal points down towards the ray's origin instead of following
    // the triangle's winding.
    ASSERT_TRUE(world.Raycast({2, -5, 3}, {0, 1, 0}, hit));
    EXPECT_NEAR(hit.distance, 6.0F, 1e-5F);
    EXPECT_TRUE(Vector3::Approximately(hit.normal, {0, -1, 0}, 1e-5F));
    EXPECT_FALSE(world.Raycast({12, 5, 0}, {0, -1, 0}, hit));

    // The sphere's lowest point is exactly y = 1, and touching counts for meshes too. A radius of
    // 0.49 ends 0.01 above the floor.
    EXPECT_EQ(SphereIds({0, 1.5F, 0}, 0.5F), std::vector<std::int64_t>{1});
    EXPECT_TRUE(SphereIds({0, 1.5F, 0}, 0.49F).empty());
    std::array<PhysicsShapeId, 2> found{};
    EXPECT_EQ(world.OverlapBox({0, 1.5F, 0}, {1, 0.5F, 1}, Quaternion::Identity(), std::span(found)), 1);
    // The capsule's lower end is at y = 1.6 - 0.5 = 1.1, just above the floor.
    EXPECT_EQ(world.OverlapCapsule({0, 1.6F, 0}, {0, 3, 0}, 0.5F, std::span(found)), 0);

    std::array<RaycastHit, 2> hits;
    // The sweep comes down on the diagonal shared by both triangles, yet the mesh counts as one
    // hit. The distance is 5 - 1 - 0.5 = 3.5, from the start height, the floor and the radius.
    ASSERT_EQ(world.SphereCastAll({0, 5, 0}, 0.5F, {0, -1, 0}, hits, 10.0F), 1);
    EXPECT_NEAR(hits[0].distance, 3.5F, 2e-3F);
}

TEST_F(PhysicsQueryTest, DisabledAndDestroyedObjectsAreInvisible)
{
    const PhysicsObjectId sphere = world.FindShape(Sphere({0, 0, 5}, 1, 1))->Body().Handle();
    RaycastHit hit;
    // Disabling hides the object from queries but keeps it and its handle, so enabling it again
    // brings the same sphere back.
    world.SetEnabled(sphere, false);
    EXPECT_FALSE(world.Raycast({0, 0, 0}, {0, 0, 1}, hit));
    EXPECT_TRUE(SphereIds({0, 0, 5}, 0.5F).empty());
    world.SetEnabled(sphere, true);
    EXPECT_TRUE(world.Raycast({0, 0, 0}, {0, 0, 1}, hit));
    // Moving it takes effect at once.
    world.SetPose(sphere, {0, 10, 5}, Quaternion::Identity());
    // The same ray as before now misses, with no simulation step between the move and the query.
    EXPECT_FALSE(world.Raycast({0, 0, 0}, {0, 0, 1}, hit));
    EXPECT_TRUE(world.Raycast({0, 10, 0}, {0, 0, 1}, hit));
    world.DestroyObject(sphere);
    EXPECT_FALSE(world.Raycast({0, 10, 0}, {0, 0, 1}, hit));
}

// Handles kept past the end of what they named find nothing and change nothing, also once their
// slot holds something new.
TEST_F(PhysicsQueryTest, StaleHandlesNameNothingEvenWhenTheirSlotIsReused)
{
    const PhysicsShapeId oldShape = Sphere({0, 0, 5}, 1, 1);
    const PhysicsObjectId oldObject = world.FindShape(oldShape)->Body().Handle();
    world.DestroyObject(oldObject);
    const PhysicsShapeId newShape = Sphere({0, 0, 5}, 1, 2);
    const PhysicsObjectId newObject = world.FindShape(newShape)->Body().Handle();
    EXPECT_EQ(newObject.Index(), oldObject.Index()) << "the freed slot is reused";
    // Both handles share an index, so the index alone does not identify an object. Code that
    // compares or stores only the index would confuse the two.
    EXPECT_NE(newObject, oldObject);

    EXPECT_EQ(world.FindObject(oldObject), nullptr);
    EXPECT_EQ(world.FindShape(oldShape), nullptr);
    // A default-constructed handle names no object, even while one exists in the world.
    EXPECT_EQ(world.FindObject(PhysicsObjectId()), nullptr);
    // Calls with the old handles leave the new object alone.
    world.SetPose(oldObject, {0, 10, 5}, Quaternion::Identity());
    world.SetEnabled(oldObject, false);
    world.RemoveShape(oldShape);
    world.DestroyObject(oldObject);
    RaycastHit hit;
    // The new sphere has the same place and radius as the old one. This hit fails if any of the
    // stale calls above moved, disabled, stripped or destroyed it.
    ASSERT_TRUE(world.Raycast({0, 0, 0}, {0, 0, 1}, hit));
    EXPECT_EQ(hit.colliderId, 2);
    EXPECT_EQ(hit.shape, newShape);
    EXPECT_EQ(world.ObjectCount(), 1);
    // A shape removed from a living object is gone too; the object stays.
    world.RemoveShape(newShape);
    EXPECT_EQ(world.FindShape(newShape), nullptr);
    ASSERT_NE(world.FindObject(newObject), nullptr);
    // Removing the last shape leaves an empty object behind; it has to be destroyed separately.
    EXPECT_TRUE(world.FindObject(newObject)->Shapes().empty());
    EXPECT_FALSE(world.Raycast({0, 0, 0}, {0, 0, 1}, hit));
}

} // namespace
} // namespace Engine
