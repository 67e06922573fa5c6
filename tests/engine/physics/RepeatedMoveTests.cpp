/*
 * Checks the shortcut a CharacterController may take when the same move is asked again: the last
 * result may be reused, but the outcome has to match a full collide-and-slide bit for bit. The
 * fixture settles a hero on the ground, computes the full move from the present state, lets the
 * hero move and compares position, flags and hits. A table of changes around or to the hero says
 * whether reuse is still expected after each. The last test works on a bare PhysicsWorld and
 * checks the change stamps that tell whether a region stayed unchanged.
 */
#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cctype>
#include <cstdint>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/physics/CapsuleMoveContext.h"
#include "engine/physics/CollideAndSlide.h"
#include "engine/physics/ICharacterContactListener.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/PhysicsWorldRange.h"
#include "tests/engine/physics/PhysicsTestSupport.h"

namespace Engine::Testing
{
namespace
{

// Compares the stored bits instead of using ==: 0.0 and -0.0 count as different here, and a NaN
// equals an identical NaN. A reused move may not differ from the full one by even the last bit.
bool SameBits(const Vector3& a, const Vector3& b)
{
    return std::bit_cast<std::uint32_t>(a.x) == std::bit_cast<std::uint32_t>(b.x) &&
           std::bit_cast<std::uint32_t>(a.y) == std::bit_cast<std::uint32_t>(b.y) &&
           std::bit_cast<std::uint32_t>(a.z) == std::bit_cast<std::uint32_t>(b.z);
}

// Its answer matches how contacts are treated without a listener, so the expected move, which is
// computed without one, still applies. What a test sees is then the effect of merely passing a
// listener.
class EverythingBlocks : public ICharacterContactListener
{
public:
    CharacterContactResponse OnCharacterContact(const PhysicsShape&, const CharacterContact&) override
    {
        return CharacterContactResponse::Block;
    }
};

// What a controller at rest does when its move is asked again after a change: the move must come
// out exactly as a full collide-and-slide from the same state would, and the last move may only
// be reused when nothing it could meet (nor the controller itself) changed.
class RepeatedMoveTest : public PhysicsFixture
{
public:
    // The gravity press of a character standing still, one frame's worth.
    static constexpr Vector3 PRESS{0.0F, -0.163333341F, 0.0F};

    void SetUp() override
    {
        PhysicsFixture::SetUp();
        ground = Ground();
        // The near face is at x 2, out of the hero's way until a row moves or enlarges the crate.
        crate = BoxAt("Crate", {2.5F, 0.5F, 0.0F}, {1, 1, 1});
        far = BoxAt("Far", {30.0F, 0.5F, 30.0F}, {1, 1, 1});
        // The feet start above the resting height, so the presses below have some way to fall.
        hero = ControllerAt("Hero", {0, 0.2F, 0});
        recorder = hero->GetGameObject().AddComponent<PhysicsRecorder>();
        Step(1);
        // Ten presses allow a fall of about 1.6, far more than the 0.2 to the ground. The last
        // ones start from rest, so the next equal press finds a kept move to repeat.
        for (int i = 0; i < 10; ++i)
            hero->Move(PRESS); // settle on the ground
        // A fatal failure in SetUp keeps the test body from running.
        ASSERT_TRUE(hero->IsGrounded());
    }

    PhysicsWorld& World() { return System().GetPhysicsWorld(); }

    // Finds the body through a tiny sphere at the capsule's centre and keeps the shape whose owner
    // is this controller, as others may overlap the same spot. The world has to be in sync with
    // the transforms first. Without a match a default id comes back.
    PhysicsObjectId OwnObject(const CharacterController& controller)
    {
        std::array<PhysicsShapeId, 8> found{};
        const int count = World().OverlapSphere(controller.WorldCenter(), 0.01F, found);
        for (int i = 0; i < count; ++i)
        {
            const PhysicsShape* shape = World().FindShape(found[static_cast<std::size_t>(i)]);
            if (shape != nullptr && shape->Owner() == &controller)
                return shape->Body().Handle();
        }
        return {};
    }

    // The full collide-and-slide the controller's next move stands for, from the state now.
    CharacterMoveResult FullMove(const Vector3& motion, std::array<CharacterContact, 16>& contacts)
    {
        // Takes over transform and field writes that are still pending, so that the full move and
        // the hero's own move start from the same state.
        hero->Refresh();
        System().SyncTransforms();
        ColliderShape capsule = hero->BuildShape(hero->GetTransform().GetLossyScale());
        PhysicsWorldRange::Clamp(capsule);
        CharacterMoveSettings settings;
        settings.radius = capsule.radius;
        settings.height = capsule.height;
        settings.slopeLimit = hero->slopeLimit;
        // Brings the step offset into the range from 0 to the capsule's height: -1 becomes 0, and
        // 5 on a capsule of height 2 becomes 2. The height used is the clamped one, so the range
        // clamp above has to come first.
        settings.stepOffset = std::min(std::max(0.0F, hero->stepOffset), capsule.height);
        settings.skinWidth = std::max(0.0F, hero->skinWidth);
        settings.minMoveDistance = std::max(0.0F, hero->minMoveDistance);
        CharacterMoveRequest request;
        request.center = hero->WorldCenter();
        request.motion = motion;
        // The hero's own capsule is in the world as well and surrounds the start of the move, so
        // the request has to name it.
        request.self = OwnObject(*hero);
        request.layerMask = World().Layers().MaskFor(hero->GetGameObject().GetLayer());
        // The grounded state left by the previous move goes into this one, so it must be read
        // before the hero moves.
        request.wasGrounded = hero->IsGrounded();
        // A new context for each call, so nothing an earlier move left behind can enter the
        // expected result.
        CapsuleMoveContext context;
        return CollideAndSlide::Move(World(), context, settings, request, contacts);
    }

    // Moves the hero and checks the outcome against the full move; returns whether the last move
    // was reused.
    bool MoveAndCompare(const Vector3& motion, ICharacterContactListener* listener = nullptr)
    {
        std::array<CharacterContact, 16> expected{};
        // The order matters: the full move reads the hero's position and grounded state, and Move
        // overwrites both.
        const CharacterMoveResult full = FullMove(motion, expected);
        const Vector3 before = hero->GetTransform().GetPosition();
        // Emptied so that the hits and lines counted afterwards come from this one move.
        recorder->hits.clear();
        recorder->lines.clear();
        const CollisionFlags flags = hero->Move(motion, listener);
        const Vector3 after = hero->GetTransform().GetPosition();
        // The expected place is formed by one float addition, start plus displacement, and
        // compared by bits; working out the displacement from the two positions instead could
        // round differently.
        EXPECT_TRUE(SameBits(after, before + full.displacement))
            << "moved by " << (after - before).y << " instead of " << full.displacement.y;
        EXPECT_EQ(flags, full.flags);
        EXPECT_EQ(hero->IsGrounded(), HasFlag(full.flags, CollisionFlags::Below));
        // A reused move has to report its contacts again, so the count must match on that path
        // too.
        EXPECT_EQ(static_cast<int>(recorder->hits.size()), full.contactCount);
        // A failed count above does not end the function, so both bounds are needed to stay inside
        // the hits and the 16 contacts.
        for (std::size_t i = 0; i < recorder->hits.size() && i < expected.size(); ++i)
        {
            const ControllerColliderHit& hit = recorder->hits[i];
            const PhysicsShape* shape = World().FindShape(expected[i].shape);
            EXPECT_EQ(hit.collider, shape != nullptr ? shape->Owner() : nullptr);
            EXPECT_TRUE(SameBits(hit.point, expected[i].point));
            EXPECT_TRUE(SameBits(hit.normal, expected[i].normal));
        }
        return hero->RepeatedLastMove();
    }

    // This and the next helpers forward to the fixture and are public, because the functions in
    // CHANGES are not members of the test.
    GameObject* MakeBox(const std::string& name, const Vector3& at, const Vector3& size)
    {
        return BoxAt(name, at, size);
    }
    GameObject* MakeBall(const std::string& name, const Vector3& at) { return BallAt(name, at, 0.3F); }
    CharacterController* MakeController(const std::string& name, const Vector3& feet)
    {
        return ControllerAt(name, feet);
    }
    void Frame() { Step(1); }

    GameObject* ground = nullptr;
    GameObject* crate = nullptr;
    GameObject* far = nullptr;
    CharacterController* hero = nullptr;
    PhysicsRecorder* recorder = nullptr;
};

TEST_F(RepeatedMoveTest, AMoveAskedAgainInAnUnchangedWorldIsReused)
{
    EXPECT_TRUE(MoveAndCompare(PRESS));
    // Cleared so that the check below sees a write made by the reused move itself.
    hero->GetTransform().SetHasChanged(false);
    EXPECT_TRUE(MoveAndCompare(PRESS));
    EXPECT_EQ(recorder->Count("hit Ground"), 1) << "its hits are still reported, once each move";
    EXPECT_TRUE(hero->GetTransform().HasChanged()) << "a move writes the transform, even where it stays";
    RaycastHit hit;
    ASSERT_TRUE(World().Raycast({0, 1, -5}, {0, 0, 1}, hit));
    EXPECT_EQ(hit.collider, hero) << "the capsule is still where the character stands";
    // From z -5 to the capsule's near side at -0.5 is 4.5.
    EXPECT_NEAR(hit.distance, 4.5F, 1e-4F);

    // Something changing far away does not matter.
    far->GetTransform().SetPosition({31.0F, 0.5F, 30.0F});
    // The step carries the crate's new place into the world, so there is a change to tell apart,
    // just not near the hero.
    Step(1);
    EXPECT_TRUE(MoveAndCompare(PRESS));
}

struct Change
{
    std::string name;
    // The running test is passed in, since the table is filled before a test object exists.
    std::function<void(RepeatedMoveTest&)> apply;
    bool seen = true; // false: the change keeps clear of everything the move looked at
};

// GoogleTest shows the parameter through this; without it the output would hold the raw bytes of
// the struct.
std::ostream& operator<<(std::ostream& out, const Change& change)
{
    return out << change.name;
}

class RepeatedMoveChanges : public RepeatedMoveTest, public ::testing::WithParamInterface<Change>
{
};

TEST_P(RepeatedMoveChanges, EachChangeNearTheControllerOrOfItIsSeen)
{
    // Reuse must work before the change; otherwise a full move afterwards would prove nothing.
    ASSERT_TRUE(MoveAndCompare(PRESS));
    GetParam().apply(*this);
    // The call compares the outcome in either case, so where reuse is expected the kept result
    // must also still be right.
    EXPECT_EQ(MoveAndCompare(PRESS), !GetParam().seen);
    // Afterwards every move still comes out as the full one.
    for (int i = 0; i < 3; ++i)
        MoveAndCompare(PRESS);
}

const std::vector<Change> CHANGES = {
    {"a collider appears beside it",
     [](RepeatedMoveTest& t) {
         // The near face stands at z 0.8, clear of the hero's radius of 0.5, and the row still
         // expects a full move: being seen does not mean that the outcome differs.
         t.MakeBox("New", {0.0F, 0.5F, 0.9F}, {1, 1, 0.2F});
     }},
    {"a collider appears in its way down",
     [](RepeatedMoveTest& t) {
         t.MakeBox("Plate", {0.0F, 0.07F, 0.0F}, {2, 0.02F, 2});
     }},
    {"a crate moves up to it",
     [](RepeatedMoveTest& t) {
         // The crate's near face comes to x 0.4, inside the hero's radius of 0.5.
         t.crate->GetTransform().SetPosition({0.9F, 0.5F, 0.0F});
     }},
    {"the crate grows",
     [](RepeatedMoveTest& t) {
         // A width of 4.2 around x 2.5 puts the near face at x 0.4 as in the row above, this time
         // through a field and not the transform.
         t.crate->GetComponent<BoxCollider>()->size = {4.2F, 1, 1};
     }},
    {"a ball falls against it",
     [](RepeatedMoveTest& t)
     {
         // With a radius of 0.3 the ball reaches z 0.45 and so overlaps the capsule's side at 0.5.
         t.MakeBall("Ball", {0.0F, 0.8F, 0.75F});
         t.Frame();
     }},
    {"a ball falls a hand's breadth away",
     [](RepeatedMoveTest& t)
     {
         // The ball's underside is at y 2.7, above the hero's head, and one frame of falling does
         // not bring it down that far.
         t.MakeBall("Ball", {0.0F, 3.0F, 1.0F});
         t.Frame();
     },
     false},
    {"another character is put against it",
     [](RepeatedMoveTest& t) {
         // Centres 0.9 apart with two radii of 0.5 overlap by 0.1.
         t.MakeController("Other", {0.9F, 0.1F, 0.0F});
     }},
    {"another character walks up to it (a skin width away)",
     [](RepeatedMoveTest& t) {
         // The move asks for x -0.5, which would overlap the hero. The collision stops the
         // newcomer a skin width short, and there it leaves the kept move valid.
         t.MakeController("Other", {-2.0F, 0.1F, 0.0F})->Move({1.5F, -0.1F, 0.0F});
     },
     false},
    {"the ground is disabled",
     [](RepeatedMoveTest& t) { t.ground->GetComponent<Collider>()->SetEnabled(false); }},
    {"the ground is destroyed",
     [](RepeatedMoveTest& t)
     {
         GameObject::Destroy(t.ground);
         t.Frame();
     }},
    {"the ground becomes a trigger",
     [](RepeatedMoveTest& t) { t.ground->GetComponent<Collider>()->SetTrigger(true); }},
    {"the ground moves to a layer the controller ignores",
     [](RepeatedMoveTest& t)
     {
         // Here the ground changes its layer; in the next row the hero does and the ground is left
         // untouched. Both have to end the reuse.
         t.World().IgnoreLayerCollision(0, 5);
         t.ground->SetLayer(5);
     }},
    {"the controller's layer no longer meets the ground",
     [](RepeatedMoveTest& t)
     {
         t.World().IgnoreLayerCollision(0, 6);
         t.hero->GetGameObject().SetLayer(6);
     }},
    {"the skin width changes", [](RepeatedMoveTest& t) { t.hero->skinWidth = 0.05F; }},
    {"the slope limit changes", [](RepeatedMoveTest& t) { t.hero->slopeLimit = 30.0F; }},
    {"the step offset changes", [](RepeatedMoveTest& t) { t.hero->stepOffset = 0.1F; }},
    {"the minimum move changes", [](RepeatedMoveTest& t) { t.hero->minMoveDistance = 0.01F; }},
    {"the radius changes", [](RepeatedMoveTest& t) { t.hero->radius = 0.4F; }},
    {"the centre changes",
     [](RepeatedMoveTest& t) {
         t.hero->center = {0, 1.2F, 0};
     }},
    {"it is teleported",
     [](RepeatedMoveTest& t) {
         t.hero->GetTransform().SetPosition({5.0F, 0.5F, 5.0F});
     }},
    {"it is disabled and enabled again",
     [](RepeatedMoveTest& t)
     {
         // A disabled controller neither moves nor repeats. Enabling it again must not bring the
         // kept move back, so the row counts as seen.
         t.hero->SetEnabled(false);
         EXPECT_EQ(t.hero->Move(RepeatedMoveTest::PRESS), CollisionFlags::None);
         EXPECT_FALSE(t.hero->RepeatedLastMove());
         t.hero->SetEnabled(true);
     }},
};

INSTANTIATE_TEST_SUITE_P(Changes, RepeatedMoveChanges, ::testing::ValuesIn(CHANGES),
                         [](const ::testing::TestParamInfo<Change>& info)
                         {
                             // GoogleTest allows letters, digits and underscores in these names,
                             // so "it is teleported" becomes "it_is_teleported". The results must
                             // be unique, so two rows may not differ in punctuation alone.
                             std::string name;
                             // The cast is needed because std::isalnum is undefined for negative
                             // values, which a plain char can hold.
                             for (const char c : info.param.name)
                                 name += std::isalnum(static_cast<unsigned char>(c)) != 0 ? c : '_';
                             return name;
                         });

TEST_F(RepeatedMoveTest, OtherMotionsOrAListenerAlwaysMakeAFullMove)
{
    ASSERT_TRUE(MoveAndCompare(PRESS));
    EXPECT_FALSE(MoveAndCompare(PRESS * 2.0F));
    // One move is kept at a time: the doubled press took the place of the kept one, so the first
    // plain press afterwards is a full move and the second is the repeat.
    EXPECT_FALSE(MoveAndCompare(PRESS));
    EXPECT_TRUE(MoveAndCompare(PRESS));
    EverythingBlocks listener;
    // A listener may answer differently from one call to the next, so equal motions with it are
    // made in full both times.
    EXPECT_FALSE(MoveAndCompare(PRESS, &listener));
    EXPECT_FALSE(MoveAndCompare(PRESS, &listener));
    EXPECT_FALSE(MoveAndCompare(PRESS)) << "a move with a listener is not kept";
    EXPECT_TRUE(MoveAndCompare(PRESS));
    EXPECT_FALSE(MoveAndCompare({0.2F, -0.16F, 0.0F})) << "walking";
}

// The change stamps the reuse rests on, at the physics world itself.
TEST(PhysicsChangeStamps, EveryKindOfChangeStampsTheGroundItCoveredBeforeAndAfter)
{
    PhysicsWorld world;
    PhysicsObjectDesc desc;
    desc.position = {0, 0.5F, 0};
    const PhysicsObjectId box = world.CreateObject(desc);
    const PhysicsShapeId shape = world.AddShape(box, ColliderShape::Box({}, {0.5F, 0.5F, 0.5F}), 1);
    // The box covers x and z from -0.5 to 0.5, so this region lies inside it; the other region
    // covers the spot the box is moved to.
    const Vector3 hereMin{-0.25F, 0, -0.25F};
    const Vector3 hereMax{0.25F, 1, 0.25F};
    const Vector3 thereMin{20, 0, 20};
    const Vector3 thereMax{21, 1, 21};

    struct Step
    {
        const char* name;
        std::function<void()> apply;
        bool here;  // the box around the old place changed
        bool there; // the box around (20, 20) changed
    };
    // The steps act on one box and keep their effect, so their order counts: the trigger can move
    // unseen just because the row before made it one, and the box stays at y 0.6 from then on.
    const std::vector<Step> steps = {
        {"a pose written again unchanged",
         [&] {
             world.SetPose(box, {0, 0.5F, 0}, Quaternion::Identity());
         },
         false, false},
        {"moved away",
         [&] {
             // Leaving stamps the old place and arriving stamps the new one, so both regions
             // change.
             world.SetPose(box, {20.5F, 0.5F, 20.5F}, Quaternion::Identity());
         },
         true, true},
        {"moved back",
         [&] {
             world.SetPose(box, {0, 0.5F, 0}, Quaternion::Identity());
         },
         true, true},
        {"disabled", [&] { world.SetEnabled(box, false); }, true, false},
        {"enabled", [&] { world.SetEnabled(box, true); }, true, false},
        {"layer changed", [&] { world.SetLayer(box, 3); }, true, false},
        {"made a trigger", [&] { world.SetTrigger(box, true); }, true, false},
        {"a trigger moved (queries of moves never meet it)",
         [&] {
             world.SetPose(box, {0, 0.6F, 0}, Quaternion::Identity());
         },
         false, false},
        {"made solid", [&] { world.SetTrigger(box, false); }, true, false},
        {"reshaped",
         [&] {
             world.SetShapeGeometry(shape, ColliderShape::Box({}, {0.4F, 0.4F, 0.4F}));
         },
         true, false},
        {"destroyed", [&] { world.DestroyObject(box); }, true, false},
    };
    for (const Step& step : steps)
    {
        SCOPED_TRACE(step.name);
        // Taken anew before each step, so the two answers concern that step alone.
        const std::uint64_t stamp = world.ChangeStamp();
        step.apply();
        EXPECT_EQ(!world.UnchangedSince(hereMin, hereMax, stamp), step.here);
        EXPECT_EQ(!world.UnchangedSince(thereMin, thereMax, stamp), step.there);
    }

    // A change beside the box, in the same column of ground, is told apart from one in it while
    // the world still remembers every change since.
    {
        PhysicsObjectDesc beside;
        // The pole covers x 0.75 to 0.85, half a unit from the region's edge at 0.25.
        beside.position = {0.8F, 0.5F, 0.1F};
        const PhysicsObjectId pole = world.CreateObject(beside);
        world.AddShape(pole, ColliderShape::Box({}, {0.05F, 0.5F, 0.05F}), 3);
        // Read after the pole was added, so its creation does not count; what counts is the small
        // lift that follows.
        const std::uint64_t before = world.ChangeStamp();
        world.SetPose(pole, {0.8F, 0.6F, 0.1F}, Quaternion::Identity());
        EXPECT_TRUE(world.UnchangedSince(hereMin, hereMax, before));
        // This region reaches x 0.76, just past the pole's face at 0.75.
        EXPECT_FALSE(world.UnchangedSince(hereMin, {0.76F, 1, 0.25F}, before)) << "touching counts";
        PhysicsObjectDesc away;
        away.position = {-30, 0.5F, -30};
        const PhysicsObjectId wanderer = world.CreateObject(away);
        world.AddShape(wanderer, ColliderShape::Box({}, {0.5F, 0.5F, 0.5F}), 4);
        // The first round writes the pose the wanderer already has, which leaves no stamp, so 1999
        // changes follow. After that many the world can no longer place the pole's lift exactly
        // and reports the neighbouring region as changed, while the region around 20, with no
        // change in its columns, is still known to be unchanged.
        for (int i = 0; i < 2000; ++i)
            world.SetPose(wanderer, {-30, 0.5F + 0.001F * static_cast<float>(i), -30},
                          Quaternion::Identity());
        EXPECT_FALSE(world.UnchangedSince(hereMin, hereMax, before)) << "too many changes since to tell";
        EXPECT_TRUE(world.UnchangedSince(thereMin, thereMax, before)) << "nothing in these columns";
    }

    // Large things, or boxes too large to look up, count as a change everywhere.
    const std::uint64_t stamp = world.ChangeStamp();
    PhysicsObjectDesc wide;
    // The shape spans x and z from 300 to 700, nowhere near the region, and still counts as a
    // change there. A stamp read afterwards is up to date again.
    wide.position = {500, 0, 500};
    world.AddShape(world.CreateObject(wide), ColliderShape::Box({}, {200, 1, 200}), 2);
    EXPECT_FALSE(world.UnchangedSince(hereMin, hereMax, stamp));
    EXPECT_TRUE(world.UnchangedSince(hereMin, hereMax, world.ChangeStamp()));
    const std::uint64_t later = world.ChangeStamp();
    PhysicsObjectDesc small;
    small.position = {-80, 0, -80};
    world.AddShape(world.CreateObject(small), ColliderShape::Box({}, {0.5F, 0.5F, 0.5F}), 5);
    // The region is 200 units a side. With the current stamp there is nothing to look up, so even
    // this size is reported as unchanged.
    EXPECT_FALSE(world.UnchangedSince({-100, 0, -100}, {100, 1, 100}, later));
    EXPECT_TRUE(world.UnchangedSince({-100, 0, -100}, {100, 1, 100}, world.ChangeStamp()))
        << "nothing at all changed since";
}

} // namespace
} // namespace Engine::Testing
