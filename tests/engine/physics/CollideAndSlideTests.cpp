/*
 * Drives CollideAndSlide::Move with a capsule against boxes, ramps, triggers and other capsules,
 * and checks where it ends, which sides it reports touching and which contacts it lists. The
 * fixture holds the capsule's upright-frame position and its grounded flag; a frame turns the
 * request into world space, applies the returned displacement, and hands the Below flag to the
 * next frame as wasGrounded. Since the position is kept both in the fixture and as a pose in the
 * world, tests reposition the capsule through Place. The last cases call the world's gather and
 * sweep directly, or change the world from inside a listener, to pin down when gathered shapes may
 * be used.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>
#include <map>
#include <ostream>
#include <string>

#include "engine/log/LogCapture.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/CapsuleMoveContext.h"
#include "engine/physics/CollideAndSlide.h"
#include "engine/physics/ICharacterContactListener.h"
#include "engine/physics/PhysicsWorld.h"

namespace Engine
{

// Test names show the frame's rotation, not its bytes.
inline void PrintTo(const Quaternion& rotation, std::ostream* out)
{
    *out << "rotation " << rotation.x << ' ' << rotation.y << ' ' << rotation.z << ' ' << rotation.w;
}

namespace
{

// The controller's movement on its own: a capsule object in a bare world, moved frame by frame
// with a walking motion and gravity. Each case runs twice: upright, and with the whole world and
// the move's up vector turned (positions and directions are read back in the upright frame), so
// "up" means the request's up vector and nothing else.
class CollideAndSlideTest : public ::testing::TestWithParam<Quaternion>
{
protected:
    static constexpr float DT = 1.0F / 60.0F;
    // Added to a frame's motion as it stands, so it is a distance per move: 9.8 / 60, about 0.163
    // down each frame.
    static constexpr float FALL = 9.8F * DT; // the motor keeps grounded characters falling this fast

    // The frame has to be read first, because Box and Place both turn their arguments by it. The
    // mover's own shape gets id 1000, apart from the small ids the cases give to obstacles.
    void SetUp() override
    {
        frame = GetParam();
        Box({0, -0.5F, 0}, {50, 0.5F, 50}, 1); // ground, top at y = 0
        PhysicsObjectDesc desc;
        desc.controller = true;
        desc.motion = PhysicsMotion::Kinematic;
        self = world.CreateObject(desc);
        world.AddShape(self, ColliderShape::Capsule({}, settings.radius, settings.height), 1000);
        Place({0, StandingHeight(0), 0});
    }

    // Adds a second controller capsule of radius 0.5 and height 2, turned with the frame so that
    // its axis stays parallel to the mover's.
    PhysicsObjectId OtherCapsule(const Vector3& center, std::int64_t id)
    {
        PhysicsObjectDesc other;
        other.controller = true;
        other.motion = PhysicsMotion::Kinematic;
        other.position = frame * center;
        other.rotation = frame;
        const PhysicsObjectId object = world.CreateObject(other);
        world.AddShape(object, ColliderShape::Capsule({}, 0.5F, 2.0F), id);
        return object;
    }

    // Height of the capsule's centre, not its foot: half the capsule plus the skin gap that a
    // resting capsule keeps from the floor.
    float StandingHeight(float floor) const { return floor + settings.height * 0.5F + settings.skinWidth; }

    // Takes half extents, so a box centred at x = 3 with half width 0.5 has its near face at x =
    // 2.5. The box's own rotation is applied first and the frame's second; the other order would
    // tilt ramps about the wrong axis in the turned run.
    void Box(const Vector3& center, const Vector3& half, std::int64_t id,
             const Quaternion& rotation = Quaternion::Identity())
    {
        PhysicsObjectDesc desc;
        desc.position = frame * center;
        desc.rotation = frame * rotation;
        world.AddShape(world.CreateObject(desc), ColliderShape::Box({}, half), id);
    }

    // World to the upright frame the cases are written in.
    Vector3 Local(const Vector3& v) const { return Quaternion::Inverse(frame) * v; }

    // Leaves the grounded flag alone, so a test that starts a second run sets the flag itself.
    void Place(const Vector3& center)
    {
        position = center;
        world.SetPose(self, frame * center, frame);
    }

    // Runs one frame. The centre, motion and up vector all go through the frame, and the
    // displacement comes back through Local before it is added. A refused move changes neither the
    // position nor the grounded flag, but its result is still stored in last.
    CharacterMoveResult Move(const Vector3& motion)
    {
        CharacterMoveRequest request;
        request.center = frame * position;
        request.motion = frame * motion;
        request.up = frame * Vector3::Up();
        request.self = self;
        request.wasGrounded = grounded;
        request.listener = listener;
        last = CollideAndSlide::Move(world, context, settings, request, contacts);
        if (last.moved)
        {
            position += Local(last.displacement);
            world.SetPose(self, frame * position, frame);
            grounded = HasFlag(last.flags, CollisionFlags::Below);
        }
        return last;
    }

    // Walks for `frames` frames at `speed` along `direction` with gravity.
    void Walk(const Vector3& direction, float speed, int frames)
    {
        // The direction is normalised, so a diagonal covers the same ground distance as a straight
        // walk: at speed 6 each frame adds 0.1 sideways, and 60 frames add 6.
        for (int i = 0; i < frames; ++i)
            Move(direction.Normalized() * (speed * DT) + Vector3::Down() * FALL);
    }

    Quaternion frame;
    PhysicsWorld world;
    PhysicsObjectId self;
    CapsuleMoveContext context;
    // Null unless a test sets it; it is passed on with every request, so a listener must outlive
    // the moves made with it.
    ICharacterContactListener* listener = nullptr;
    CharacterMoveSettings settings;
    // Reused by every move without being cleared, so only the first last.contactCount entries
    // belong to the latest one.
    std::array<CharacterContact, 8> contacts{};
    CharacterMoveResult last;
    // Centre of the capsule in the upright frame; the world holds the same point turned by the
    // frame.
    Vector3 position;
    bool grounded = false;
};

TEST_P(CollideAndSlideTest, WalksOnFlatGroundGroundedAtSkinHeight)
{
    Walk({1, 0, 0}, 6.0F, 60);
    EXPECT_TRUE(grounded);
    EXPECT_EQ(last.flags, CollisionFlags::Below);
    EXPECT_NEAR(position.x, 6.0F, 1e-3F);
    EXPECT_NEAR(position.y, StandingHeight(0), 2e-3F);
    ASSERT_EQ(last.contactCount, 1);
    EXPECT_EQ(contacts[0].colliderId, 1);
    EXPECT_NEAR(Local(contacts[0].normal).y, 1.0F, 1e-3F);
    // The request was diagonal, 0.1 forward and 0.163 down, yet the ground contact must carry a
    // purely downward direction: the contact names the part of the move that met the ground.
    EXPECT_TRUE(Vector3::Approximately(Local(contacts[0].moveDirection), Vector3::Down(), 1e-5F));
}

TEST_P(CollideAndSlideTest, SlidesAlongAWallWithoutPassingIt)
{
    Box({3, 1, 0}, {0.5F, 1.5F, 20}, 2); // wall face at x = 2.5
    // The diagonal gives each axis 6 × 0.707, so about 4.24 along z in one second. The bound of
    // 3.5 below leaves room for small losses but fails if the wall stops the whole motion.
    Walk({1, 0, 1}, 6.0F, 60);
    EXPECT_TRUE(HasFlag(last.flags, CollisionFlags::Sides));
    EXPECT_TRUE(HasFlag(last.flags, CollisionFlags::Below));
    // The hard limit is the radius alone, which would mean touching the wall; the check after it
    // expects the skin gap as well.
    EXPECT_LE(position.x, 2.5F - settings.radius);
    EXPECT_NEAR(position.x, 2.5F - settings.radius - settings.skinWidth, 5e-3F);
    // Sliding keeps the part of the motion along the wall.
    EXPECT_GT(position.z, 3.5F);
    EXPECT_NEAR(position.y, StandingHeight(0), 2e-3F);
}

TEST_P(CollideAndSlideTest, StepsOntoLedgesWithinTheStepOffsetOnly)
{
    Box({5, 0.1F, 0}, {2, 0.1F, 5}, 2);    // 0.2 high, from x = 3
    Box({5, 0.25F, 10}, {2, 0.25F, 5}, 3); // 0.5 high, at z = 10
    // 90 frames at speed 3 cover 4.5, enough to pass the ledge's edge at x = 3 and stand on top of
    // it.
    Walk({1, 0, 0}, 3.0F, 90);
    EXPECT_GT(position.x, 3.5F);
    EXPECT_NEAR(position.y, StandingHeight(0.2F), 5e-3F);
    EXPECT_TRUE(grounded);

    // The second lane at z = 10 meets only the 0.5 ledge, since the low one ends at z = 5.
    // Clearing the grounded flag keeps the first walk's last state out of this one.
    Place({0, StandingHeight(0), 10});
    grounded = false;
    Walk({1, 0, 0}, 3.0F, 90);
    EXPECT_LE(position.x, 3.0F - settings.radius);
    EXPECT_NEAR(position.y, StandingHeight(0), 5e-3F);
    EXPECT_TRUE(HasFlag(last.flags, CollisionFlags::Sides));
}

TEST_P(CollideAndSlideTest, ClimbsWalkableSlopesButNotSteepOnes)
{
    // Ramps rising towards +x: 30 degrees at z = 0, 60 degrees at z = 10.
    // A positive turn about Forward lifts the +x end.
    Box({4, 0, 0}, {4, 0.1F, 3}, 2, Quaternion::AngleAxis(30.0F, Vector3::Forward()));
    // The top face of this ramp meets the ground near x = 3.88, so a capsule held back by it stays
    // short of the 3.7 checked below, although the walk of 120 frames would otherwise reach x = 6.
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

// Builds a world with only a ramp through the origin, because the fixture's flat ground would
// catch the capsule. The motion is straight down throughout, so a sideways displacement can come
// only from sliding along the slope.
TEST_P(CollideAndSlideTest, StandsOnAWalkableSlopeAndSlidesDownASteepOneWhileGrounded)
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
        // Rising towards +x.
        rampDesc.rotation = frame * Quaternion::AngleAxis(c.degrees, Vector3::Forward());
        local.AddShape(local.CreateObject(rampDesc), ColliderShape::Box({}, {20, 0.5F, 20}), 1);
        PhysicsObjectDesc desc;
        desc.controller = true;
        desc.motion = PhysicsMotion::Kinematic;
        const PhysicsObjectId capsule = local.CreateObject(desc);
        local.AddShape(capsule, ColliderShape::Capsule({}, 0.5F, 2.0F), 1000);
        CharacterMoveRequest request;
        // Starts clear of both ramps, whose surfaces at x = 0 lie at 0.5 / cos 30° = 0.58 and 0.5
        // / cos 60° = 1. Sixty steps of 0.163 allow 9.8 of fall, so the capsule lands early and
        // spends the remaining steps on the slope.
        request.center = frame * Vector3{0, 4, 0};
        request.motion = frame * (Vector3::Down() * FALL);
        request.up = frame * Vector3::Up();
        request.self = capsule;
        CharacterMoveResult result;
        for (int step = 0; step < 60; ++step)
        {
            result = CollideAndSlide::Move(local, context, settings, request, contacts);
            // Request and displacement are both in world space here, so nothing is turned; Local
            // is used only for the checks.
            request.center += result.displacement;
            local.SetPose(capsule, request.center, frame);
            request.wasGrounded = HasFlag(result.flags, CollisionFlags::Below);
        }
        const Vector3 before = Local(request.center);
        // One more move from the settled state, measured but not applied: its displacement shows
        // what a single grounded frame does.
        result = CollideAndSlide::Move(local, context, settings, request, contacts);
        const Vector3 after = Local(request.center + result.displacement);
        EXPECT_TRUE(HasFlag(result.flags, CollisionFlags::Below)) << c.degrees;
        if (c.slides)
        {
            EXPECT_LT(Local(result.displacement).x, -0.01F) << "slides down towards -x";
            EXPECT_LT(after.x, -1.0F);
        }
        else
        {
            EXPECT_NEAR(Local(result.displacement).x, 0.0F, 1e-4F) << "stands still";
            EXPECT_NEAR(before.x, 0.0F, 1e-3F);
        }
    }
}

TEST_P(CollideAndSlideTest, HitsTheCeilingWhenRising)
{
    Box({0, 3.5F, 0}, {3, 0.5F, 3}, 2); // ceiling underside at y = 3
    // Settles on the ground first, so that the rise starts grounded and has to clear the Below
    // flag.
    Move(Vector3::Down() * FALL);
    const CharacterMoveResult rise = Move({0, 2.0F, 0});
    EXPECT_TRUE(HasFlag(rise.flags, CollisionFlags::Above));
    EXPECT_FALSE(HasFlag(rise.flags, CollisionFlags::Below));
    EXPECT_NEAR(position.y + settings.height * 0.5F, 3.0F - settings.skinWidth, 5e-3F);
    ASSERT_GE(rise.contactCount, 1);
    EXPECT_EQ(contacts[0].colliderId, 2);
    EXPECT_NEAR(Local(contacts[0].normal).y, -1.0F, 1e-3F);
    EXPECT_FALSE(grounded);
}

TEST_P(CollideAndSlideTest, IgnoresMovesBelowTheMinimumDistanceAndBadMotion)
{
    const Vector3 start = position;
    EXPECT_FALSE(Move({0.0005F, 0, 0}).moved);
    EXPECT_FALSE(Move({NAN, 0, 0}).moved);
    // Exact equality holds because a refused move never touches the position.
    EXPECT_EQ(position, start);
    // The same 0.0005 step now goes through, which shows that the threshold alone had refused it.
    settings.minMoveDistance = 0.0F;
    EXPECT_TRUE(Move({0.0005F, 0, 0}).moved);
}

TEST_P(CollideAndSlideTest, OtherCapsulesBlockAndTriggersDoNot)
{
    OtherCapsule({3, StandingHeight(0), 0}, 5);
    PhysicsObjectDesc volume;
    volume.trigger = true;
    // The trigger spans x = 1 to 2, across the path, so the walker must enter it to reach its
    // stop. That stop is the other capsule's centre at 3 less two radii of 0.5 and the skin;
    // unblocked, 60 frames would reach x = 3.
    volume.position = frame * Vector3{1.5F, 1, 0};
    volume.rotation = frame;
    world.AddShape(world.CreateObject(volume), ColliderShape::Box({}, {0.5F, 1, 1}), 6);
    Walk({1, 0, 0}, 3.0F, 60);
    EXPECT_NEAR(position.x, 3.0F - 1.0F - settings.skinWidth, 5e-3F);
    EXPECT_TRUE(HasFlag(last.flags, CollisionFlags::Sides));
}

// Answers from a table by collider id (Block for the rest) and counts the questions.
class TableListener : public ICharacterContactListener
{
public:
    CharacterContactResponse OnCharacterContact(const PhysicsShape& shape,
                                                const CharacterContact& contact) override
    {
        // The id is copied before onAsked runs, so the lookup after the callback does not read a
        // shape that may be gone.
        const std::int64_t id = shape.Id();
        ++asked[id];
        EXPECT_EQ(contact.colliderId, id);
        if (onAsked)
            onAsked(shape); // may destroy it
        const auto it = answers.find(id);
        return it != answers.end() ? it->second : CharacterContactResponse::Block;
    }

    std::map<std::int64_t, CharacterContactResponse> answers;
    std::map<std::int64_t, int> asked;
    std::function<void(const PhysicsShape&)> onAsked;
};

// Looks only at the first count entries, as later ones can be left from an earlier move. The
// result points into the caller's array, or is null when no contact has that id.
const CharacterContact* ContactWith(std::span<const CharacterContact> contacts, int count, std::int64_t id)
{
    for (int i = 0; i < count; ++i)
    {
        if (contacts[static_cast<std::size_t>(i)].colliderId == id)
            return &contacts[static_cast<std::size_t>(i)];
    }
    return nullptr;
}

TEST_P(CollideAndSlideTest, TheListenerBlocksLetsThroughOrHasThingsPushedOncePerShapeAndMove)
{
    Box({3, 1, 0}, {0.5F, 1.5F, 20}, 2); // wall face at x = 2.5
    TableListener table;
    listener = &table;
    const float stopAt = 2.5F - settings.radius - settings.skinWidth;
    struct Case
    {
        CharacterContactResponse answer;
        bool passes;
    };
    for (const Case c :
         {Case{CharacterContactResponse::Block, false}, Case{CharacterContactResponse::Ignore, true},
          Case{CharacterContactResponse::Push, false}})
    {
        SCOPED_TRACE(static_cast<int>(c.answer));
        Place({0, StandingHeight(0), 0});
        grounded = true;
        table.answers[2] = c.answer;
        // The counters start again for each answer, so the expected 1 means one question per move,
        // even where several passes meet the same shape.
        table.asked.clear();
        // One long move into the wall: the side pass and the step up both meet it.
        Move({6, -FALL, 0});
        EXPECT_EQ(table.asked[2], 1);
        EXPECT_EQ(table.asked[1], 1);
        const CharacterContact* wall = ContactWith(contacts, last.contactCount, 2);
        if (c.passes)
        {
            EXPECT_NEAR(position.x, 6.0F, 1e-3F);
            EXPECT_EQ(wall, nullptr) << "what is let through is not reported";
            EXPECT_FALSE(HasFlag(last.flags, CollisionFlags::Sides));
            continue;
        }
        EXPECT_NEAR(position.x, stopAt, 5e-3F);
        ASSERT_NE(wall, nullptr);
        EXPECT_EQ(wall->response, c.answer);
        const Vector3 push = Local(wall->push);
        if (c.answer == CharacterContactResponse::Push)
        {
            // The move asks for 6 along x and stops at stopAt, so the push is the rest, 6 -
            // stopAt.
            EXPECT_NEAR(push.x, 6.0F - stopAt, 5e-3F) << "what the move gave up, into the wall";
            EXPECT_NEAR(push.y, 0.0F, 1e-4F);
        }
        else
        {
            EXPECT_EQ(push, Vector3::Zero());
        }
        // The ground has no entry in the table and so gets the default answer, whatever the wall
        // was given.
        EXPECT_EQ(ContactWith(contacts, last.contactCount, 1)->response, CharacterContactResponse::Block);
    }
}

TEST_P(CollideAndSlideTest, AListenerThatChangesTheWorldStopsTheMoveWhereItWas)
{
    Box({3, 1, 0}, {0.5F, 1.5F, 20}, 2);
    const PhysicsObjectId other = OtherCapsule({1.0F, StandingHeight(0), 5}, 5);
    TableListener table;
    table.onAsked = [&](const PhysicsShape& shape)
    {
        // Only the wall's question triggers the destruction. With the wall gone the hook cannot
        // fire again, so the second move runs undisturbed to x = 6.
        if (shape.Id() == 2)
            world.DestroyObject(shape.Body().Handle()); // not allowed during a move
    };
    listener = &table;
    LogCapture log;
    Move({6, 0, 0});
    EXPECT_TRUE(log.Contains(LogLevel::Error, "changed the physics world during a move"));
    // The whole move is dropped, including the free stretch in front of the wall.
    EXPECT_NEAR(position.x, 0.0F, 1e-4F);
    EXPECT_NE(world.FindObject(other), nullptr);
    // The next move gathers afresh: the wall is gone.
    log.Clear();
    Move({6, 0, 0});
    EXPECT_FALSE(log.Contains(LogLevel::Error, "changed the physics world"));
    EXPECT_NEAR(position.x, 6.0F, 1e-3F);
}

// The shapes a move gathered belong to its mover: another mover's move leaves them alone, and
// once the world changes they are refused instead of read.
TEST_P(CollideAndSlideTest, EachMoverKeepsItsOwnScratchState)
{
    Box({100, 1, 0}, {0.5F, 1.5F, 5}, 7); // a wall far away (beyond the ground), face at x = 99.5
    const Vector3 up = frame * Vector3::Up();
    const Vector3 nearHere = frame * Vector3{0, StandingHeight(0), 0};
    const Vector3 nearWall = frame * Vector3{97, StandingHeight(0), 0};
    const Vector3 ahead = frame * Vector3{5, 0, 0};
    CapsuleMoveContext other;
    // Passing self leaves the mover's own capsule out of its gathered shapes, hence the count of
    // 1. The other context starts at x = 97 with a reach of 6, well past the ground's edge at x =
    // 50, so it finds the wall alone.
    world.BeginCapsuleMove(context, self, nearHere, settings.radius, settings.height, up, 6.0F, ALL_LAYERS);
    world.BeginCapsuleMove(other, PhysicsObjectId(), nearWall, settings.radius, settings.height, up, 6.0F,
                           ALL_LAYERS);
    EXPECT_EQ(context.ShapeCount(), 1U) << "the ground";
    EXPECT_EQ(other.ShapeCount(), 1U) << "the wall";
    SweepHit hit;
    EXPECT_FALSE(world.SweepCapsule(context, nearHere, settings.radius, settings.height, up, ahead, hit));
    ASSERT_TRUE(world.SweepCapsule(other, nearWall, settings.radius, settings.height, up, ahead, hit));
    EXPECT_EQ(hit.colliderId, 7);
    // From the centre at x = 97 to the face at 99.5 is 2.5, less the radius of 0.5.
    EXPECT_NEAR(hit.distance, 2.0F, 1e-3F);
    // Repeats the first sweep after the other context has gathered and swept; a hit here would
    // mean that the two share state.
    EXPECT_FALSE(world.SweepCapsule(context, nearHere, settings.radius, settings.height, up, ahead, hit));

    LogCapture log;
    // Moving the mover's pose is enough to outdate the other context, although that capsule is not
    // among its shapes.
    Place({0, StandingHeight(0), 1});
    EXPECT_FALSE(other.IsCurrent(world));
    EXPECT_FALSE(world.SweepCapsule(other, nearWall, settings.radius, settings.height, up, ahead, hit));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "gathered before the physics world changed"));
}

// The turned run uses a skew axis, so up has a part along all three world axes and code that
// assumes world y fails. The names become part of the test names, which may hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Frames, CollideAndSlideTest,
                         ::testing::Values(Quaternion::Identity(),
                                           Quaternion::AngleAxis(70.0F, Vector3{1, 0.3F, 0.6F}.Normalized())),
                         [](const ::testing::TestParamInfo<Quaternion>& info)
                         { return info.index == 0 ? std::string("Upright") : std::string("Turned"); });

} // namespace
} // namespace Engine
