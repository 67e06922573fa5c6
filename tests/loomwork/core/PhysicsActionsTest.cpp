/*
 * Checks the actions that push rigidbodies, change their settings or set the gravity, with a real
 * physics system stepping the world. Ball builds a body that is free of gravity, the actions run
 * on it as the invoker or, for the explosion, find it by range, and Step lets physics turn the
 * pushes into velocity. The results are read from the velocity and the fields of the body, or from
 * the global gravity.
 */
#include <gtest/gtest.h>

#include "engine/math/Quaternion.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/GameObject.h"
#include "loomwork/core/actions/ActionExplosion.h"
#include "loomwork/core/actions/ActionGravity.h"
#include "loomwork/core/actions/ActionPhysics.h"
#include "loomwork/core/actions/ActionRigidbody.h"
#include "tests/loomwork/core/BuiltinActionsSupport.h"

namespace Loomwork::Core::Testing
{
namespace
{

class PhysicsActionsTest : public BuiltinActionsFixture
{
protected:
    // Without this system in the world, Step would not simulate the bodies and their velocities
    // would not follow the pushes.
    void AddSystems(Engine::World& world) override { world.AddSystem<Engine::PhysicsSystem>(); }

    // A weightless ball turned a quarter to the right.
    Engine::Rigidbody* Ball(const Engine::Vector3& position = Engine::Vector3::Zero())
    {
        Engine::GameObject* ball = Create("Ball");
        ball->GetTransform().SetPosition(position);
        ball->GetTransform().SetRotation(Engine::Quaternion::Euler(0, 90, 0));
        ball->AddComponent<Engine::SphereCollider>()->radius = 0.5f;
        auto* body = ball->AddComponent<Engine::Rigidbody>();
        // With gravity off, the velocities that the tests read come from the actions alone.
        body->SetUseGravity(false);
        return body;
    }
};

// Self space gives the push in the body's own axes; World space as it is.
TEST_F(PhysicsActionsTest, ImpulsePushesTheBodyInItsOwnOrTheWorldsAxes)
{
    // A turn of 90 degrees about y takes +z to +x. The push (0, 0, 4) therefore becomes (4, 0, 0)
    // when read in the axes of the body, and stays (0, 0, 4) in those of the world.
    struct Case
    {
        Engine::Space space;
        Engine::Vector3 expected;
    };
    for (const Case& c : {Case{Engine::Space::Self, {4, 0, 0}}, Case{Engine::Space::World, {0, 0, 4}}})
    {
        SCOPED_TRACE(static_cast<int>(c.space));
        Engine::Rigidbody* body = Ball();
        auto* push = Make<ActionPhysics>();
        push->target.target = TargetGameObject::Target::Invoker;
        push->force = {0, 0, 4};
        push->spaceMode = c.space;

        Run({push}, &body->GetGameObject());
        // The push shows in the velocity only after physics has stepped.
        Step(3);

        const Engine::Vector3 velocity = body->GetVelocity();
        EXPECT_NEAR(velocity.x, c.expected.x, 1e-3f);
        EXPECT_NEAR(velocity.z, c.expected.z, 1e-3f);
    }
}

TEST_F(PhysicsActionsTest, RigidbodySettingsAreAllWrittenAndGravityIsSet)
{
    Engine::Rigidbody* body = Ball();
    auto* settings = Make<ActionRigidbody>();
    settings->target.target = TargetGameObject::Target::Invoker;
    settings->mass = 3.0f;
    // Ball starts with gravity off, so finding it on afterwards proves that the action wrote it.
    settings->useGravity = true;
    settings->isKinematic = true;
    auto* gravity = Make<ActionGravity>();
    gravity->gravity = Variables::Vector3Property(Engine::Vector3(0, -2, 0));

    Run({settings, gravity}, &body->GetGameObject());

    EXPECT_EQ(body->mass, 3.0f);
    EXPECT_TRUE(body->useGravity);
    EXPECT_TRUE(body->isKinematic);
    // Gravity belongs to the physics as a whole, so it is read from Engine::Physics and not from
    // the body.
    EXPECT_EQ(Engine::Physics::GetGravity().y, -2.0f);
}

TEST_F(PhysicsActionsTest, MissingBodyIsNothingToDo)
{
    auto* push = Make<ActionPhysics>();
    push->target.target = TargetGameObject::Target::Invoker;
    auto* settings = Make<ActionRigidbody>();
    settings->target.target = TargetGameObject::Target::Invoker;
    // The invoker exists but has no Rigidbody. Both actions must end without effect so that the
    // list can finish.
    Run({push, settings, Recording("after")}, Create("No body"));
    EXPECT_TRUE(finished);
}

// Bodies overlapping the sphere fly away from its centre, nearer ones faster; a body with two
// colliders in range is pushed once; trigger volumes and bodies out of range stay put.
TEST_F(PhysicsActionsTest, ExplosionPushesTheBodiesInRangeAwayFromItsCentre)
{
    Engine::Rigidbody* near = Ball({1, 0, 0});
    Engine::Rigidbody* doubled = Ball({-2, 0, 0});
    // The ball now has a sphere and a box on one body, so a search for colliders in range can meet
    // the same body twice.
    doubled->GetGameObject().AddComponent<Engine::BoxCollider>();
    // As far from the origin as the doubled ball, 2 units, which makes their speeds comparable.
    Engine::Rigidbody* single = Ball({0, 0, 2});
    Engine::Rigidbody* far = Ball({0, 0, 20});
    // Only 1 unit from the centre, so it is the trigger flag and not the distance that keeps it
    // still.
    Engine::Rigidbody* trigger = Ball({0, 1, 0});
    trigger->GetGameObject().GetComponent<Engine::SphereCollider>()->isTrigger = true;
    Step();

    // Nothing is set on the blast, so its default centre and radius apply. The checks below need
    // the centre at the origin and a radius that reaches 2 units but not 20.
    auto* blast = Make<ActionExplosion>();
    Run({blast});
    Step(2);

    EXPECT_GT(near->GetVelocity().x, 0.1f);
    EXPECT_LT(doubled->GetVelocity().x, -0.1f);
    EXPECT_GT(single->GetVelocity().z, 0.1f);
    EXPECT_GT(near->GetVelocity().Magnitude(), single->GetVelocity().Magnitude());
    // A push for each collider would make the doubled ball faster than the single one.
    EXPECT_NEAR(doubled->GetVelocity().Magnitude(), single->GetVelocity().Magnitude(), 1e-3f)
        << "equally far, pushed once each";
    EXPECT_EQ(far->GetVelocity(), Engine::Vector3::Zero());
    EXPECT_EQ(trigger->GetVelocity(), Engine::Vector3::Zero());
}

} // namespace
} // namespace Loomwork::Core::Testing
