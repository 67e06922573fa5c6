/*
 * Checks how collider friction and restitution shape the motion of bodies, by stepping the physics
 * system directly and measuring how high things rebound or how far they slide. Tests set materials
 * on the collider components; stepping or syncing carries them to the shapes in the physics world.
 * Cases within a test share one world, so each destroys its objects before the next builds its
 * own.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/physics/PhysicsWorld.h"
#include "engine/time/Time.h"
#include "tests/engine/physics/PhysicsTestSupport.h"

namespace Engine::Testing
{
namespace
{

// Friction and restitution come from the colliders that touch (the ground keeps the defaults).
class PhysicsMaterialTest : public PhysicsFixture
{
protected:
    // The highest the object's origin rises after it has first come down to `touch` or below.
    float ReboundHeight(GameObject& object, float touch, int steps)
    {
        // Heights before the first touch are ignored, or the drop height itself would be the
        // maximum. If the object never comes down to touch, the result stays at -1000.
        bool landed = false;
        float highest = -1000.0F;
        for (int i = 0; i < steps; ++i)
        {
            System().FixedStep(Time::FixedDeltaTime());
            const float y = object.GetTransform().GetPosition().y;
            landed = landed || y <= touch;
            if (landed)
                highest = std::max(highest, y);
        }
        return highest;
    }
};

TEST_F(PhysicsMaterialTest, RestitutionMakesABallBounceAndTheBouncierSurfaceCounts)
{
    struct Case
    {
        float ball;
        float ground;
        bool bounces;
    };
    // A rebound returns the square of the restitution: 0.8² = 0.64 of the drop. Averaging 0.8 with
    // 0 would return only 0.4² = 0.16, under 0.5 for a drop of less than 3, so the bound of 1.2
    // tells the larger value from the mean.
    for (const Case c : {Case{0.0F, 0.0F, false}, Case{0.8F, 0.0F, true}, Case{0.0F, 0.8F, true}})
    {
        SCOPED_TRACE(std::to_string(c.ball) + " on " + std::to_string(c.ground));
        GameObject* ground = Ground();
        ground->GetComponent<Collider>()->material.restitution = c.ground;
        GameObject* ball = BallAt("Ball", {0, 3, 0});
        ball->GetComponent<Collider>()->material.restitution = c.ball;
        const float rebound = ReboundHeight(*ball, 0.6F, 100);
        if (c.bounces)
        {
            EXPECT_GT(rebound, 1.2F);
        }
        else
        {
            EXPECT_LT(rebound, 0.6F);
        }
        // Without this the next case would drop its ball onto the old one and onto two overlapping
        // grounds with different materials.
        GetWorld().DestroyImmediate(ball);
        GetWorld().DestroyImmediate(ground);
    }
}

TEST_F(PhysicsMaterialTest, FrictionSlowsASlidingBoxAndNoneLetsItGlide)
{
    struct Case
    {
        float friction;
        // The limits bracket the worked distances: 5² / (2 × 0.36 × 9.8) is about 3.5 with
        // friction, and 5 × 2 s = 10 without. A crate friction of 0 makes the product 0, whatever
        // the ground has.
        float minDistance;
        float maxDistance;
    };
    // 5 m/s against 0.6 × 0.6 of gravity stops within about 3.5 m; without friction it keeps going.
    for (const Case c : {Case{0.6F, 3.0F, 3.8F}, Case{0.0F, 9.5F, 10.5F}})
    {
        SCOPED_TRACE(c.friction);
        GameObject* ground = Ground();
        GameObject* crate = BoxAt("Crate", {0, 0.5F, 0}, {1, 1, 1});
        crate->GetComponent<Collider>()->material.friction = c.friction;
        auto* body = crate->AddComponent<Rigidbody>();
        body->angularDrag = 0.0F;
        System().FixedStep(Time::FixedDeltaTime());
        // VelocityChange ignores mass, so the crate starts at 5 m/s however heavy it is.
        body->AddForce({5, 0, 0}, ForceMode::VelocityChange);
        for (int i = 0; i < 100; ++i) // two seconds
            System().FixedStep(Time::FixedDeltaTime());
        const float slid = crate->GetTransform().GetPosition().x;
        EXPECT_GE(slid, c.minDistance);
        EXPECT_LE(slid, c.maxDistance);
        GetWorld().DestroyImmediate(crate);
        GetWorld().DestroyImmediate(ground);
    }
}

// A body of several colliders takes each contact's material from the collider that touches.
TEST_F(PhysicsMaterialTest, EachColliderOfABodyBringsItsOwnMaterial)
{
    // Both arrangements are needed: the bouncy bottom shows that the touching collider counts, the
    // bouncy top that the other one does not.
    for (const bool bouncyBottom : {true, false})
    {
        SCOPED_TRACE(bouncyBottom ? "bouncy bottom" : "bouncy top");
        GameObject* ground = Ground();
        GameObject* toy = Create("Toy");
        toy->GetTransform().SetPosition({0, 3, 0});
        // The top first, so that the object's first shape is not the one touching the ground.
        auto* top = toy->AddComponent<SphereCollider>();
        top->center = {0, 1, 0};
        top->radius = 0.5F;
        auto* bottom = toy->AddComponent<BoxCollider>();
        (bouncyBottom ? static_cast<Collider*>(bottom) : top)->material.restitution = 0.9F;
        toy->AddComponent<Rigidbody>();
        // Confirms before any step that the world's shape already carries its own collider's
        // value, so a wrong rebound later points to the contact and not to the set-up.
        ASSERT_EQ(System().GetPhysicsWorld().FindShape(bottom->GetPhysicsShape())->Material().restitution,
                  bouncyBottom ? 0.9F : 0.0F);
        const float rebound = ReboundHeight(*toy, 0.6F, 100);
        if (bouncyBottom)
        {
            EXPECT_GT(rebound, 1.2F);
        }
        else
        {
            EXPECT_LT(rebound, 0.7F);
        }
        GetWorld().DestroyImmediate(toy);
        GetWorld().DestroyImmediate(ground);
    }
}

TEST_F(PhysicsMaterialTest, ValuesOutOfRangeAreBroughtIntoItAndChangesArePickedUp)
{
    GameObject* ground = Ground();
    auto* collider = ground->GetComponent<Collider>();
    collider->material = {-2.0F, 7.0F};
    collider->Refresh();
    const PhysicsShape* shape = System().GetPhysicsWorld().FindShape(collider->GetPhysicsShape());
    ASSERT_NE(shape, nullptr);
    // Each value is clamped to the nearer end: friction -2 becomes 0 and restitution 7 becomes 1.
    EXPECT_EQ(shape->Material(), (PhysicsMaterial{0.0F, 1.0F}));
    collider->material = {0.25F, 0.5F};
    // No Refresh this time: the sync has to notice the changed material by itself. The shape
    // pointer from before is read again, so the update must happen in place and not by replacing
    // the shape.
    System().SyncTransforms();
    EXPECT_EQ(shape->Material(), (PhysicsMaterial{0.25F, 0.5F}));
}

} // namespace
} // namespace Engine::Testing
