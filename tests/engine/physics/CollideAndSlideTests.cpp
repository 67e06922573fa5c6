#include <gtest/gtest.h>

#include <array>
#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/CollideAndSlide.h"
#include "engine/physics/PhysicsWorld.h"

namespace Engine
{
namespace
{

// The controller's movement on its own: a capsule object in a bare world, moved frame by frame
// with a walking motion and gravity.
class CollideAndSlideTest : public ::testing::Test
{
protected:
    static constexpr float DT = 1.0F / 60.0F;
    static constexpr float FALL = 9.8F * DT; // the motor keeps grounded characters falling this fast

    void SetUp() override
    {
        Box({0, -0.5F, 0}, {50, 0.5F, 50}, 1); // ground, top at y = 0
        PhysicsObjectDesc desc;
        desc.controller = true;
        desc.motion = PhysicsMotion::Kinematic;
        self = world.CreateObject(desc);
        world.AddShape(self, ColliderShape::Capsule({}, settings.radius, settings.height), 1000);
        Place({0, StandingHeight(0), 0});
    }

    float StandingHeight(float floor) const { return floor + settings.height * 0.5F + settings.skinWidth; }

    void Box(const Vector3& center, const Vector3& half, std::int64_t id,
             const Quaternion& rotation = Quaternion::Identity())
    {
        PhysicsObjectDesc desc;
        desc.position = center;
        desc.rotation = rotation;
        world.AddShape(world.CreateObject(desc), ColliderShape::Box({}, half), id);
    }

    void Place(const Vector3& center)
    {
        position = center;
        world.SetPose(self, center, Quaternion::Identity());
    }

    CharacterMoveResult Move(const Vector3& motion)
    {
        last = CollideAndSlide::Move(world, self, ALL_LAYERS, position, settings, motion, grounded, contacts);
        if (last.moved)
        {
            position += last.displacement;
            world.SetPose(self, position, Quaternion::Identity());
            grounded = HasFlag(last.flags, CollisionFlags::Below);
        }
        return last;
    }

    // Walks for `frames` frames at `speed` along `direction` with gravity.
    void Walk(const Vector3& direction, float speed, int frames)
    {
        for (int i = 0; i < frames; ++i)
            Move(direction.Normalized() * (speed * DT) + Vector3::Down() * FALL);
    }

    PhysicsWorld world;
    PhysicsObjectId self;
    CharacterMoveSettings settings;
    std::array<CharacterContact, 8> contacts{};
    CharacterMoveResult last;
    Vector3 position;
    bool grounded = false;
};

TEST_F(CollideAndSlideTest, WalksOnFlatGroundGroundedAtSkinHeight)
{
    Walk({1, 0, 0}, 6.0F, 60);
    EXPECT_TRUE(grounded);
    EXPECT_EQ(last.flags, CollisionFlags::Below);
    EXPECT_NEAR(position.x, 6.0F, 1e-3F);
    EXPECT_NEAR(position.y, StandingHeight(0), 2e-3F);
    ASSERT_EQ(last.contactCount, 1);
    EXPECT_EQ(contacts[0].colliderId, 1);
    EXPECT_NEAR(contacts[0].normal.y, 1.0F, 1e-3F);
    EXPECT_TRUE(Vector3::Approximately(contacts[0].moveDirection, Vector3::Down(), 1e-5F));
}

TEST_F(CollideAndSlideTest, SlidesAlongAWallWithoutPassingIt)
{
    Box({3, 1, 0}, {0.5F, 1.5F, 20}, 2); // wall face at x = 2.5
    Walk({1, 0, 1}, 6.0F, 60);
    EXPECT_TRUE(HasFlag(last.flags, CollisionFlags::Sides));
    EXPECT_TRUE(HasFlag(last.flags, CollisionFlags::Below));
    EXPECT_LE(position.x, 2.5F - settings.radius);
    EXPECT_NEAR(position.x, 2.5F - settings.radius - settings.skinWidth, 5e-3F);
    // Sliding keeps the part of the motion along the wall.
    EXPECT_GT(position.z, 3.5F);
    EXPECT_NEAR(position.y, StandingHeight(0), 2e-3F);
}

TEST_F(CollideAndSlideTest, StepsOntoLedgesWithinTheStepOffsetOnly)
{
    Box({5, 0.1F, 0}, {2, 0.1F, 5}, 2);    // 0.2 high, from x = 3
    Box({5, 0.25F, 10}, {2, 0.25F, 5}, 3); // 0.5 high, at z = 10
    Walk({1, 0, 0}, 3.0F, 90);
    EXPECT_GT(position.x, 3.5F);
    EXPECT_NEAR(position.y, StandingHeight(0.2F), 5e-3F);
    EXPECT_TRUE(grounded);

    Place({0, StandingHeight(0), 10});
    grounded = false;
    Walk({1, 0, 0}, 3.0F, 90);
    EXPECT_LE(position.x, 3.0F - settings.radius);
    EXPECT_NEAR(position.y, StandingHeight(0), 5e-3F);
    EXPECT_TRUE(HasFlag(last.flags, CollisionFlags::Sides));
}

TEST_F(CollideAndSlideTest, ClimbsWalkableSlopesButNotSteepOnes)
{
    // Ramps rising towards +x: 30 degrees at z = 0, 60 degrees at z = 10.
    // A positive turn about Forward lifts the +x end.
    Box({4, 0, 0}, {4, 0.1F, 3}, 2, Quaternion::AngleAxis(30.0F, Vector3::Forward()));
    Box({4, 0, 10}, {4, 0.1F, 3}, 3, Quaternion::AngleAxis(60.0F, Vector3::Forward()));
    Walk({1, 0, 0}, 3.0F, 120);
    EXPECT_GT(position.y, StandingHeight(0) + 0.5F) << "climbed the 30 degree ramp";
    EXPECT_TRUE(grounded);

    Place({0, StandingHeight(0), 10});
    grounded = false;
    Walk({1, 0, 0}, 3.0F, 120);
    EXPECT_NEAR(position.y, StandingHeight(0), 0.02F) << "stays on the ground in front of the steep ramp";
    EXPECT_LT(position.x, 3.7F);
    EXPECT_TRUE(HasFlag(last.flags, CollisionFlags::Sides));
}

TEST_F(CollideAndSlideTest, StandsOnAWalkableSlopeAndSlidesDownASteepOneWhileGrounded)
{
    struct Case
    {
        float degrees;
        bool slides;
    };
    for (const Case c : {Case{30.0F, false}, Case{60.0F, true}})
    {
        PhysicsWorld local;
        PhysicsObjectDesc rampDesc;
        rampDesc.rotation = Quaternion::AngleAxis(c.degrees, Vector3::Forward()); // rising towards +x
        local.AddShape(local.CreateObject(rampDesc), ColliderShape::Box({}, {20, 0.5F, 20}), 1);
        PhysicsObjectDesc desc;
        desc.controller = true;
        desc.motion = PhysicsMotion::Kinematic;
        const PhysicsObjectId capsule = local.CreateObject(desc);
        local.AddShape(capsule, ColliderShape::Capsule({}, 0.5F, 2.0F), 1000);
        Vector3 center{0, 4, 0};
        bool onGround = false;
        CharacterMoveResult result;
        for (int frame = 0; frame < 60; ++frame)
        {
            result = CollideAndSlide::Move(local, capsule, ALL_LAYERS, center, settings,
                                           Vector3::Down() * FALL, onGround, contacts);
            center += result.displacement;
            local.SetPose(capsule, center, Quaternion::Identity());
            onGround = HasFlag(result.flags, CollisionFlags::Below);
        }
        const Vector3 before = center;
        result = CollideAndSlide::Move(local, capsule, ALL_LAYERS, center, settings, Vector3::Down() * FALL,
                                       onGround, contacts);
        EXPECT_TRUE(HasFlag(result.flags, CollisionFlags::Below)) << c.degrees;
        if (c.slides)
        {
            EXPECT_LT(result.displacement.x, -0.01F) << "slides down towards -x";
            EXPECT_LT(center.x, -1.0F);
        }
        else
        {
            EXPECT_NEAR(result.displacement.x, 0.0F, 1e-4F) << "stands still";
            EXPECT_NEAR(before.x, 0.0F, 1e-3F);
        }
    }
}

TEST_F(CollideAndSlideTest, HitsTheCeilingWhenRising)
{
    Box({0, 3.5F, 0}, {3, 0.5F, 3}, 2); // ceiling underside at y = 3
    Move(Vector3::Down() * FALL);
    const CharacterMoveResult rise = Move({0, 2.0F, 0});
    EXPECT_TRUE(HasFlag(rise.flags, CollisionFlags::Above));
    EXPECT_FALSE(HasFlag(rise.flags, CollisionFlags::Below));
    EXPECT_NEAR(position.y + settings.height * 0.5F, 3.0F - settings.skinWidth, 5e-3F);
    ASSERT_GE(rise.contactCount, 1);
    EXPECT_EQ(contacts[0].colliderId, 2);
    EXPECT_NEAR(contacts[0].normal.y, -1.0F, 1e-3F);
    EXPECT_FALSE(grounded);
}

TEST_F(CollideAndSlideTest, IgnoresMovesBelowTheMinimumDistanceAndBadMotion)
{
    const Vector3 start = position;
    EXPECT_FALSE(Move({0.0005F, 0, 0}).moved);
    EXPECT_FALSE(Move({NAN, 0, 0}).moved);
    EXPECT_EQ(position, start);
    settings.minMoveDistance = 0.0F;
    EXPECT_TRUE(Move({0.0005F, 0, 0}).moved);
}

TEST_F(CollideAndSlideTest, OtherCapsulesBlockAndTriggersDoNot)
{
    PhysicsObjectDesc other;
    other.controller = true;
    other.motion = PhysicsMotion::Kinematic;
    other.position = {3, StandingHeight(0), 0};
    world.AddShape(world.CreateObject(other), ColliderShape::Capsule({}, 0.5F, 2.0F), 5);
    PhysicsObjectDesc volume;
    volume.trigger = true;
    volume.position = {1.5F, 1, 0};
    world.AddShape(world.CreateObject(volume), ColliderShape::Box({}, {0.5F, 1, 1}), 6);
    Walk({1, 0, 0}, 3.0F, 60);
    EXPECT_NEAR(position.x, 3.0F - 1.0F - settings.skinWidth, 5e-3F);
    EXPECT_TRUE(HasFlag(last.flags, CollisionFlags::Sides));
}

} // namespace
} // namespace Engine
