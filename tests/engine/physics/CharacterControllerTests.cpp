/*
 * Tests how a CharacterController moves, collides and reports inside a stepped physics world.
 * Where a character has to walk over time, a component asks its controller for a move each frame,
 * made of a walking velocity and a constant downward press, and the test reads positions, velocity
 * and flags after the steps. Where the outcome of one move matters, the test calls Move itself and
 * checks the flags, the recorded hits or a raycast straight away. A contact listener, when given,
 * decides per contact whether the other shape is ignored, pushed or blocks.
 */
#include <gtest/gtest.h>

#include <array>

#include "engine/physics/ICharacterContactListener.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/time/Time.h"
#include "tests/engine/physics/PhysicsTestSupport.h"

namespace Engine::Testing
{
namespace
{

// Moves the controller once per frame, the way a character's motor does.
class Mover : public Component
{
    ENGINE_COMPONENT(Mover, Component)

public:
    void OnFrame() override
    {
        if (auto* controller = GetGameObject().GetComponent<CharacterController>())
        {
            // The downward part is a fixed 9.8 units per second, not a growing fall speed: a frame
            // of 1/60 s asks for about 0.163 down. It presses a standing character to the ground,
            // so its moves keep touching it.
            lastFlags = controller->Move(
                velocity * Time::DeltaTime() + Vector3::Down() * (9.8F * Time::DeltaTime()), listener);
        }
    }
    Vector3 velocity;
    // Not owned, and handed to Move as it is; whoever sets it must keep the listener alive for as
    // long as frames are stepped.
    ICharacterContactListener* listener = nullptr;
    CollisionFlags lastFlags = CollisionFlags::None;
};

// Lets pets through and pushes crates and other characters; the rest blocks.
class HerdingListener : public ICharacterContactListener
{
public:
    CharacterContactResponse OnCharacterContact(const PhysicsShape& shape, const CharacterContact&) override
    {
        const Collider* collider = shape.Owner();
        // A shape without an owning collider gets the empty name, matches neither test below and
        // so blocks.
        const std::string name = collider != nullptr ? collider->GetGameObject().GetName() : "";
        if (name == "Pet")
            return CharacterContactResponse::Ignore;
        if (name == "Crate" || name == "Other")
            return CharacterContactResponse::Push;
        return CharacterContactResponse::Block;
    }
};

// Hears a hit and, the first time, gives its object another hit recorder.
class RecorderAdder : public Component, public IControllerHitHandler
{
public:
    void OnControllerColliderHit(const ControllerColliderHit&) override
    {
        ++heard;
        // Adding while the pointer is null keeps it to one recorder, however many hits follow. The
        // component is added from inside the controller's round of calls, which is the case the
        // handler test is after.
        if (added == nullptr)
            added = GetGameObject().AddComponent<PhysicsRecorder>();
    }
    int heard = 0;
    PhysicsRecorder* added = nullptr;
};

class CharacterControllerTest : public PhysicsFixture
{
protected:
    CharacterController* Walking(const std::string& name, const Vector3& feet, const Vector3& velocity)
    {
        CharacterController* controller = ControllerAt(name, feet);
        // The caller gets just the controller back and reaches the Mover through its object, for
        // instance to set a listener.
        controller->GetGameObject().AddComponent<Mover>()->velocity = velocity;
        return controller;
    }
};

TEST_F(CharacterControllerTest, AContactListenerLetsPetsThroughAndPushesCratesAndOtherCharacters)
{
    Ground();
    HerdingListener herding;
    // Four lanes lie 5 apart in z, with an obstacle at x 3 in each: the pet at z 0, the crate at
    // 5, the other character at 10 and the standing one at 15. The walkers start at x 0 in
    // matching lanes, so none meets another's obstacle.
    CharacterController* pet = ControllerAt("Pet", {3, 0.08F, 0});
    GameObject* crate = BoxAt("Crate", {3, 0.5F, 5}, {1, 1, 1});
    crate->AddComponent<Rigidbody>()->mass = 5.0F;
    CharacterController* other = ControllerAt("Other", {3, 0.08F, 10});
    CharacterController* blocked = ControllerAt("Standing", {3, 0.08F, 15});
    std::array<CharacterController*, 4> walkers{};
    for (int lane = 0; lane < 4; ++lane)
    {
        walkers[static_cast<std::size_t>(lane)] =
            Walking("Walker", {0, 0.08F, 5.0F * static_cast<float>(lane)}, {2, 0, 0});
        walkers[static_cast<std::size_t>(lane)]->GetGameObject().GetComponent<Mover>()->listener = &herding;
    }
    // The walkers already walk while things settle. With frames of 1/60 s the 150 frames make 2.5
    // s, so an unhindered walker gets 5 units far, past the 4.5 asked for below.
    Step(30); // settle
    Step(120);
    EXPECT_GT(walkers[0]->GetTransform().GetPosition().x, 4.5F) << "walked through the pet";
    EXPECT_NEAR(pet->GetTransform().GetPosition().x, 3.0F, 1e-3F) << "the pet stays";
    EXPECT_GT(crate->GetTransform().GetPosition().x, 3.5F) << "the crate is pushed along";
    EXPECT_GT(walkers[1]->GetTransform().GetPosition().x, 2.0F) << "and the walker follows it";
    EXPECT_GT(other->GetTransform().GetPosition().x, 3.5F) << "another character is pushed along";
    // The pushing walker's own motion has a downward part; the height shows that this part is not
    // passed on to the pushed character.
    EXPECT_NEAR(other->GetTransform().GetPosition().y, 0.08F, 0.02F) << "across, never into the ground";
    EXPECT_NEAR(blocked->GetTransform().GetPosition().x, 3.0F, 1e-3F) << "what blocks is not pushed";
    // Two radii of 0.5 keep the centres at least 1 apart, so the walker stops short of x 2.
    EXPECT_LT(walkers[3]->GetTransform().GetPosition().x, 2.0F);
}

TEST_F(CharacterControllerTest, VelocityIsTheActualDisplacementOverTheFrameAndGroundedFollowsTheLastMove)
{
    Ground();
    // The wall's near face is at x 2.5. With a radius of 0.5 the hero's centre can get no further
    // than x 2, which is the bound checked below.
    BoxAt("Wall", {3, 1, 0}, {1, 2, 10});
    CharacterController* hero = Walking("Hero", {0, 0.08F, 0}, {4, 0, 0});
    Step(5);
    EXPECT_TRUE(hero->IsGrounded());
    EXPECT_NEAR(hero->GetVelocity().x, 4.0F, 1e-2F);
    // The moves ask for 9.8 units per second downward; a velocity near zero shows that it is taken
    // from the distance covered, not from the one asked for.
    EXPECT_NEAR(hero->GetVelocity().y, 0.0F, 1e-2F) << "the fall is stopped by the ground";
    // At 4 units per second, 65 frames of 1/60 s would cover about 4.3 units, more than the 2 up
    // to the wall.
    Step(60);
    EXPECT_TRUE(HasFlag(hero->GetCollisionFlags(), CollisionFlags::Sides));
    EXPECT_NEAR(hero->GetVelocity().x, 0.0F, 1e-3F) << "blocked by the wall";
    EXPECT_LE(hero->GetTransform().GetPosition().x, 2.5F - 0.5F);

    // Off the ground, a move through the air is not grounded.
    hero->GetTransform().SetPosition({-10, 5, 0});
    // From y 5 a drop of 0.1 meets nothing. Grounded turns false from this one direct call, with
    // no physics step between, replacing the state the walk left behind.
    EXPECT_EQ(hero->Move({0, -0.1F, 0}), CollisionFlags::None);
    EXPECT_FALSE(hero->IsGrounded());
}

TEST_F(CharacterControllerTest, EveryTouchedColliderRaisesOneHitOnTheControllersObject)
{
    GameObject* ground = Ground();
    BoxAt("Wall", {1.5F, 1, 0}, {1, 2, 10});
    CharacterController* hero = ControllerAt("Hero", {0, 0.08F, 0});
    auto* recorder = hero->GetGameObject().AddComponent<PhysicsRecorder>();
    Step(1);
    // The wall's near face is at x 1 and the capsule reaches x 0.5, so the move runs into it,
    // slides on along z and is pressed on the ground. Sliding may touch a collider more than once,
    // yet one hit per collider is expected.
    hero->Move({0.5F, -0.1F, 0.2F});
    // ASSERT stops the test here if the count is off, since the lines below index both hits.
    ASSERT_EQ(recorder->hits.size(), 2U);
    EXPECT_EQ(recorder->lines[0], "hit Wall");
    EXPECT_EQ(recorder->lines[1], "hit Ground");
    const ControllerColliderHit& wall = recorder->hits[0];
    EXPECT_EQ(wall.controller, hero);
    EXPECT_NEAR(wall.normal.x, -1.0F, 1e-3F);
    EXPECT_NEAR(wall.point.x, 1.0F, 1e-3F);
    EXPECT_GT(wall.moveDirection.x, 0.0F);
    const ControllerColliderHit& floor = recorder->hits[1];
    EXPECT_EQ(floor.collider, ground->GetComponent<Collider>());
    EXPECT_EQ(floor.rigidbody, nullptr);
    EXPECT_NEAR(floor.normal.y, 1.0F, 1e-3F);
}

TEST_F(CharacterControllerTest, HitHandlersThatComeGoOrAreDisabledDuringTheCallsAreHeardByIndex)
{
    Ground();
    CharacterController* hero = ControllerAt("Hero", {0, 0.08F, 0});
    auto* adder = hero->GetGameObject().AddComponent<RecorderAdder>();
    Step(1);
    const Vector3 press{0, -0.1F, 0};
    // The adder hears the ground hit first and adds a recorder during the calls. That recorder
    // must still get the same hit, so the controller may not fix the number of handlers before it
    // starts calling.
    hero->Move(press);
    EXPECT_EQ(adder->heard, 1);
    ASSERT_NE(adder->added, nullptr);
    EXPECT_EQ(adder->added->Count("hit Ground"), 1) << "a handler added during the calls is heard too";
    hero->Move(press);
    EXPECT_EQ(adder->heard, 2);
    EXPECT_EQ(adder->added->Count("hit Ground"), 2);
    adder->added->SetEnabled(false);
    hero->Move(press);
    EXPECT_EQ(adder->heard, 3);
    EXPECT_EQ(adder->added->Count("hit Ground"), 2) << "a disabled handler is not";
    // One recorder goes and another comes, so the object ends up with as many handlers as before;
    // noticing the change by their number alone would miss it. The adder is switched off as well,
    // so its count stays at 3.
    Object::DestroyImmediate(adder->added);
    adder->SetEnabled(false);
    auto* later = hero->GetGameObject().AddComponent<PhysicsRecorder>();
    hero->Move(press);
    EXPECT_EQ(adder->heard, 3);
    EXPECT_EQ(later->Count("hit Ground"), 1)
        << "the handlers are looked up again once the components changed";
}

TEST_F(CharacterControllerTest, ControllersBlockEachOtherUnlessDisabledOrNotDetectingCollisions)
{
    Ground();
    CharacterController* hero = Walking("Hero", {0, 0.08F, 0}, {3, 0, 0});
    CharacterController* other = ControllerAt("Other", {3, 0.08F, 0});
    Advance(1.5);
    // Two radii of 0.5 and the skin width stay between the centres: a skin of 0.08 puts the hero
    // at x 1.92. Unhindered it would have covered 4.5 in the same time.
    EXPECT_NEAR(hero->GetTransform().GetPosition().x, 3.0F - 1.0F - hero->skinWidth, 0.01F);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({3, 1, -5}, {0, 0, 1}, hit));
    EXPECT_EQ(hit.collider, other);

    other->detectCollisions = false;
    Advance(1.5);
    EXPECT_GT(hero->GetTransform().GetPosition().x, 4.0F) << "walked through";
    // The hero is past x 4 by now, so it cannot be what a ray at x 3 meets.
    EXPECT_FALSE(Physics::Raycast({3, 1, -5}, {0, 0, 1}, hit));
    // Its own moves still collide.
    other->GetTransform().SetPosition({3, 5, 0});
    // Turning detection off hides the capsule from others, not others from it: the drop of 10 from
    // y 5 ends a skin width above the ground.
    other->Move({0, -10, 0});
    EXPECT_NEAR(other->GetTransform().GetPosition().y, other->skinWidth, 1e-3F);

    other->detectCollisions = true;
    other->SetEnabled(false);
    EXPECT_FALSE(Physics::Raycast({3, 6, -5}, {0, 0, 1}, hit));
    EXPECT_EQ(other->Move({1, 0, 0}), CollisionFlags::None);
    EXPECT_NEAR(other->GetTransform().GetPosition().x, 3.0F, 1e-6F) << "a disabled controller does not move";
}

TEST_F(CharacterControllerTest, WritingTheTransformTeleportsTheCapsule)
{
    Ground();
    CharacterController* hero = ControllerAt("Hero", {0, 0.08F, 0});
    Step(1);
    hero->GetTransform().SetPosition({20, 0.08F, 20});
    RaycastHit hit;
    // Moves see the new place at once.
    hero->Move({0, -0.1F, 0});
    EXPECT_TRUE(hero->IsGrounded());
    // The capsule in the world has followed too, still without a step: from z 15 to its near side
    // at 19.5 is 4.5.
    ASSERT_TRUE(Physics::Raycast({20, 1, 15}, {0, 0, 1}, hit));
    EXPECT_EQ(hit.collider, hero);
    EXPECT_NEAR(hit.distance, 4.5F, 1e-3F);
}

TEST_F(CharacterControllerTest, ACapsuleOnATurnedObjectStaysUpright)
{
    Ground();
    CharacterController* hero = ControllerAt("Hero", {0, 0.08F, 0});
    // A turn of 90 degrees about x would lay the capsule along z if it followed the object.
    hero->GetTransform().SetRotation(Quaternion::Euler(90, 0, 0));
    // With the centre on the pivot the turn cannot shift the capsule. Raising the object to y 1.08
    // then puts the capsule's middle there, so that it spans y 0.08 to 2.08.
    hero->center = Vector3::Zero();
    hero->GetTransform().SetPosition({0, 1.08F, 0});
    Step(1);
    std::array<Collider*, 2> found{};
    EXPECT_EQ(Physics::OverlapSphere({0, 1.95F, 0}, 0.1F, found), 1) << "reaches up to its full height";
    // A lying capsule would reach z 1 and meet this sphere; an upright one ends at z 0.5.
    EXPECT_EQ(Physics::OverlapSphere({0, 1.08F, 0.9F}, 0.1F, found), 0);
}

} // namespace
} // namespace Engine::Testing
