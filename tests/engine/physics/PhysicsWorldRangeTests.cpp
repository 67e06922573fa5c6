/*
 * Checks that colliders with extreme sizes or positions are brought within the limits of the
 * physics world and reported once, and that ordinary ones are not altered. The first test builds
 * one oversized or far-away object at a time, lets the simulation run and then inspects the
 * resulting physics shape and the captured log. It ends with a plain raycast to show that the
 * world still works. The second test places a box close to the limit and expects its exact values
 * back without a warning.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorldRange.h"
#include "tests/engine/physics/PhysicsTestSupport.h"

namespace Engine::Testing
{
namespace
{

constexpr float LIMIT = PhysicsWorldRange::LIMIT;

// The bound is inclusive, because a clamped value may lie exactly on the limit. Taking absolute
// values covers both ends of each axis.
bool WithinRange(const Vector3& v)
{
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z) && std::fabs(v.x) <= LIMIT &&
           std::fabs(v.y) <= LIMIT && std::fabs(v.z) <= LIMIT;
}

// Covers the shape's own geometry only. The body's position is separate and needs its own check,
// since either can be out of range alone.
bool WithinRange(const ColliderShape& s)
{
    return WithinRange(s.center) && WithinRange(s.halfExtents) && std::fabs(s.radius) <= LIMIT &&
           std::fabs(s.height) <= LIMIT;
}

class PhysicsWorldRangeTest : public PhysicsFixture
{
};

// Sizes and positions far outside what single precision can simulate are clamped before they reach
// Bullet, with one warning naming the object; the world keeps working around them.
TEST_F(PhysicsWorldRangeTest, HugeSizesAndPositionsAreClampedWithAWarningNamingTheObject)
{
    // The name is used both for the object and as the context the warning must carry. The build
    // function receives a new object that has only what it adds itself.
    struct Case
    {
        const char* name;
        std::function<void(GameObject&)> build;
    };
    const Case cases[] = {
        {"HugeSphere", [](GameObject& o) { o.AddComponent<SphereCollider>()->radius = 1e30F; }},
        {"HugeBox",
         [](GameObject& o) {
             // The negative size checks that the magnitude is limited on both sides of zero.
             o.AddComponent<BoxCollider>()->size = {1e30F, 1, -1e30F};
         }},
        {"FarBox",
         [](GameObject& o)
         {
             // These values are still finite floats, with -3e38 close to the lowest one. The
             // collider keeps its default size, so the position alone is out of range.
             o.GetTransform().SetPosition({1e30F, 0, -3e38F});
             o.AddComponent<BoxCollider>();
         }},
        {"FarCentre",
         [](GameObject& o) {
             o.AddComponent<SphereCollider>()->center = {0, 1e20F, 0};
         }},
        {"HugeCapsule",
         [](GameObject& o)
         {
             auto* capsule = o.AddComponent<CapsuleCollider>();
             capsule->radius = 1e30F;
             capsule->height = 1e35F;
         }},
        {"HugeBall",
         [](GameObject& o)
         {
             o.GetTransform().SetPosition({0, 50, 0});
             o.AddComponent<SphereCollider>()->radius = 1e30F;
             // The Rigidbody makes this the simulated variant of the huge sphere, so a moving body
             // goes through the same limits.
             o.AddComponent<Rigidbody>();
         }},
        {"HugeHero",
         [](GameObject& o)
         {
             auto* controller = o.AddComponent<CharacterController>();
             controller->radius = 1e30F;
             controller->height = 1e30F;
         }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Clearing the log for each case keeps an earlier warning from satisfying the checks or
        // adding to the count.
        CapturedLog().Clear();
        GameObject* object = Create(c.name);
        c.build(*object);
        // A CharacterController is found here as well, because it is itself a collider. That lets
        // the same checks serve every case.
        auto* collider = object->GetComponent<Collider>();
        ASSERT_NE(collider, nullptr);
        // A tenth of a second holds several fixed steps, which gives a repeated warning the chance
        // to show up in the count below.
        Advance(0.1);

        const LogEntry* warning = CapturedLog().Find("outside the physics world's range");
        ASSERT_NE(warning, nullptr);
        EXPECT_EQ(warning->level, LogLevel::Warning);
        EXPECT_EQ(warning->contextName, c.name);
        EXPECT_EQ(CapturedLog().CountContaining("outside the physics world's range"), 1U) << "told once";
        const PhysicsShape* shape = System().GetPhysicsWorld().FindShape(collider->GetPhysicsShape());
        ASSERT_NE(shape, nullptr);
        EXPECT_TRUE(WithinRange(shape->Geometry()));
        EXPECT_TRUE(WithinRange(shape->Body().Position()));
        if (auto* controller = object->GetComponent<CharacterController>())
            controller->Move({1, 0, 0}); // sweeps with the clamped capsule
        // Removed at once, so that a shape of this size neither touches the next case's object nor
        // blocks the ray at the end.
        GetWorld().DestroyImmediate(object);
    }
    // The world still answers queries sensibly afterwards.
    Ground();
    Advance(0.1);
    RaycastHit hit;
    // The ground's top is at y = 0, so the ray from y = 10 must travel exactly 10. A huge shape
    // left behind could stop it sooner.
    ASSERT_TRUE(Physics::Raycast({0, 10, 0}, Vector3::Down(), hit));
    EXPECT_NEAR(hit.distance, 10.0F, 1e-3F);
}

TEST_F(PhysicsWorldRangeTest, CollidersInsideTheRangeAreLeftAlone)
{
    // The centre is 10 units inside the limit and the box extends 5 from it, so even the outer
    // faces stay 5 units within range.
    GameObject* edge = BoxAt("Edge", {LIMIT - 10.0F, 0, -LIMIT + 10.0F}, {10, 10, 10});
    BallAt("Ball", {0, 5, 0}, 2.0F);
    Advance(0.5);
    EXPECT_FALSE(CapturedLog().Contains("outside the physics world's range"));
    const PhysicsShape* shape =
        System().GetPhysicsWorld().FindShape(edge->GetComponent<Collider>()->GetPhysicsShape());
    ASSERT_NE(shape, nullptr);
    // Exact equality is intended here: half of the size 10 is 5, and nothing may round or adjust
    // values that are in range.
    EXPECT_EQ(shape->Geometry().halfExtents, Vector3(5, 5, 5));
    EXPECT_EQ(shape->Body().Position(), Vector3(LIMIT - 10.0F, 0, -LIMIT + 10.0F));
}

} // namespace
} // namespace Engine::Testing
