#include <gtest/gtest.h>

#include <array>

#include "engine/physics/Physics.h"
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
            lastFlags =
                controller->Move(velocity * Time::DeltaTime() + Vector3::Down() * (9.8F * Time::DeltaTime()));
        }
    }
    Vector3 velocity;
    CollisionFlags lastFlags = CollisionFlags::None;
};

class CharacterControllerTest : public PhysicsFixture
{
protected:
    CharacterController* Walking(const std::string& name, const Vector3& feet, const Vector3& velocity)
    {
        CharacterController* controller = ControllerAt(name, feet);
        controller->GetGameObject().AddComponent<Mover>()->velocity = velocity;
        return controller;
    }
};

TEST_F(CharacterControllerTest, VelocityIsTheActualDisplacementOverTheFrameAndGroundedFollowsTheLastMove)
{
    Ground();
    BoxAt("Wall", {3, 1, 0}, {1, 2, 10});
    CharacterController* hero = Walking("Hero", {0, 0.08F, 0}, {4, 0, 0});
    Step(5);
    EXPECT_TRUE(hero->IsGrounded());
    EXPECT_NEAR(hero->GetVelocity().x, 4.0F, 1e-2F);
    EXPECT_NEAR(hero->GetVelocity().y, 0.0F, 1e-2F) << "the fall is stopped by the ground";
    Step(60);
    EXPECT_TRUE(HasFlag(hero->GetCollisionFlags(), CollisionFlags::Sides));
    EXPECT_NEAR(hero->GetVelocity().x, 0.0F, 1e-3F) << "blocked by the wall";
    EXPECT_LE(hero->GetTransform().GetPosition().x, 2.5F - 0.5F);

    // Off the ground, a move through the air is not grounded.
    hero->GetTransform().SetPosition({-10, 5, 0});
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
    hero->Move({0.5F, -0.1F, 0.2F});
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

TEST_F(CharacterControllerTest, ControllersBlockEachOtherUnlessDisabledOrNotDetectingCollisions)
{
    Ground();
    CharacterController* hero = Walking("Hero", {0, 0.08F, 0}, {3, 0, 0});
    CharacterController* other = ControllerAt("Other", {3, 0.08F, 0});
    Advance(1.5);
    EXPECT_NEAR(hero->GetTransform().GetPosition().x, 3.0F - 1.0F - hero->skinWidth, 0.01F);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({3, 1, -5}, {0, 0, 1}, hit));
    EXPECT_EQ(hit.collider, other);

    other->detectCollisions = false;
    Advance(1.5);
    EXPECT_GT(hero->GetTransform().GetPosition().x, 4.0F) << "walked through";
    EXPECT_FALSE(Physics::Raycast({3, 1, -5}, {0, 0, 1}, hit));
    // Its own moves still collide.
    other->GetTransform().SetPosition({3, 5, 0});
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
    ASSERT_TRUE(Physics::Raycast({20, 1, 15}, {0, 0, 1}, hit));
    EXPECT_EQ(hit.collider, hero);
    EXPECT_NEAR(hit.distance, 4.5F, 1e-3F);
}

TEST_F(CharacterControllerTest, ACapsuleOnATurnedObjectStaysUpright)
{
    Ground();
    CharacterController* hero = ControllerAt("Hero", {0, 0.08F, 0});
    hero->GetTransform().SetRotation(Quaternion::Euler(90, 0, 0));
    hero->center = Vector3::Zero();
    hero->GetTransform().SetPosition({0, 1.08F, 0});
    Step(1);
    std::array<Collider*, 2> found{};
    EXPECT_EQ(Physics::OverlapSphere({0, 1.95F, 0}, 0.1F, found), 1) << "reaches up to its full height";
    EXPECT_EQ(Physics::OverlapSphere({0, 1.08F, 0.9F}, 0.1F, found), 0);
}

} // namespace
} // namespace Engine::Testing
