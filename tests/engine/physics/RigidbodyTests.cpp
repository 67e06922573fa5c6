/*
 * Checks rigid bodies against the live physics world: pushes, sleeping, compound shapes, joints
 * and scene queries. Tests build objects through the fixture, change a component or transform,
 * then run a step before reading results, because transform writes and pushes reach the simulation
 * there. Data flows both ways: a dynamic body writes its pose to its transform, while a kinematic
 * one follows it. Colliders belong to a body on their own object or above it, and turn static when
 * there is none. The expected numbers come from simple mechanics, with tolerances where the solver
 * or stepping adds error.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>

#include "engine/math/Quaternion.h"
#include "engine/physics/Physics.h"
#include "engine/physics/TwistSwingJoint.h"
#include "engine/time/Time.h"
#include "tests/engine/physics/PhysicsTestSupport.h"

namespace Engine::Testing
{
namespace
{

class RigidbodyTest : public PhysicsFixture
{
protected:
    // One fixed step, whatever the frame rate.
    void PhysicsStep() { System().FixedStep(Time::FixedDeltaTime()); }

    // BallAt has to supply a Rigidbody, since the pointer is used at once. Gravity is off so that
    // the velocities read later come from the test's own pushes, and the default mass of 2 makes
    // modes that divide by mass differ from those that do not.
    Rigidbody* FloatingBody(const Vector3& position, float mass = 2.0F)
    {
        GameObject* ball = BallAt("Ball", position);
        auto* body = ball->GetComponent<Rigidbody>();
        body->SetMass(mass);
        body->SetUseGravity(false);
        return body;
    }
};

TEST_F(RigidbodyTest, ADynamicBodyDrivesItsTransformAndWritingTheTransformTeleportsIt)
{
    Ground();
    GameObject* ball = BallAt("Ball", {0, 5, 0});
    auto* body = ball->GetComponent<Rigidbody>();
    // Free fall at about 9.81 for half a second covers roughly 1.2 units and reaches a speed near
    // 4.9, so the bounds of 1 unit and 3 leave room for stepping error.
    Advance(0.5);
    const float fallen = ball->GetTransform().GetPosition().y;
    EXPECT_LT(fallen, 4.0F);
    EXPECT_LT(body->GetVelocity().y, -3.0F);
    EXPECT_EQ(body->GetPosition(), ball->GetTransform().GetPosition());

    // The body takes over the new position in the step that follows. Gravity also acts in that
    // step, so the height has only a lower bound while x is compared closely.
    ball->GetTransform().SetPosition({10, 8, 0});
    PhysicsStep();
    EXPECT_NEAR(body->GetPosition().x, 10.0F, 1e-4F);
    EXPECT_GT(body->GetPosition().y, 7.5F);

    // Without gravity it keeps its height.
    body->SetUseGravity(false);
    // Turning gravity off stops further acceleration but not the speed already gained, so the
    // velocity must be cleared for the height to hold.
    body->SetVelocity(Vector3::Zero());
    const float held = body->GetPosition().y;
    Advance(0.5);
    EXPECT_NEAR(ball->GetTransform().GetPosition().y, held, 1e-4F);
}

TEST_F(RigidbodyTest, ForceModesChangeVelocityAsTheirMeaningSays)
{
    const float dt = Time::FixedDeltaTime();
    struct Case
    {
        ForceMode mode;
        float expected; // velocity change for a push of 4 on a body of mass 2
    };
    // Impulse divides by mass, 4 / 2 = 2, and VelocityChange ignores it, giving 4. Force and
    // Acceleration are the same two results scaled by the step length, because they act over time.
    const Case cases[] = {
        {ForceMode::Impulse, 2.0F},
        {ForceMode::VelocityChange, 4.0F},
        {ForceMode::Force, 2.0F * dt},
        {ForceMode::Acceleration, 4.0F * dt},
    };
    float x = 0.0F;
    for (const Case& c : cases)
    {
        Rigidbody* body = FloatingBody({x, 0, 0});
        // Bodies from earlier cases stay in the world and keep drifting, so each new one starts 5
        // units further along x to avoid contact.
        x += 5.0F;
        body->SetAngularDrag(0.0F);
        body->AddForce({4, 0, 0}, c.mode);
        PhysicsStep();
        EXPECT_NEAR(body->GetVelocity().x, c.expected, 1e-4F) << static_cast<int>(c.mode);
        // Continuous forces last one step only.
        PhysicsStep();
        // An unchanged value proves two things: a continuous force is not applied twice, and an
        // instantaneous push is not lost to drag.
        EXPECT_NEAR(body->GetVelocity().x, c.expected, 1e-4F) << static_cast<int>(c.mode);
    }
}

TEST_F(RigidbodyTest, KinematicBodiesIgnoreForcesAndFollowTheirTransform)
{
    Rigidbody* body = FloatingBody({0, 0, 0});
    body->SetKinematic(true);
    body->AddForce({100, 0, 0}, ForceMode::VelocityChange);
    PhysicsStep();
    EXPECT_EQ(body->GetPosition(), Vector3::Zero());
    body->GetTransform().SetPosition({1, 0, 0});
    PhysicsStep();
    EXPECT_NEAR(body->GetPosition().x, 1.0F, 1e-5F);
    // Switching back lets it be pushed again.
    body->isKinematic = false; // a field change is picked up before the next step
    // This step makes the body dynamic before the next push. A force added ahead of it would still
    // meet a kinematic body.
    PhysicsStep();
    body->AddForce({1, 0, 0}, ForceMode::VelocityChange);
    PhysicsStep();
    // A result of 1 rather than 101 shows that the push made while kinematic was dropped, not
    // stored, and that the earlier transform move left no speed behind.
    EXPECT_NEAR(body->GetVelocity().x, 1.0F, 1e-4F);
}

TEST_F(RigidbodyTest, ExplosionPushesAwayWithLinearFalloffAndNothingBeyondTheRadius)
{
    // With a blast radius of 8, the three bodies cover the cases: 2 units away is inside, 12 is
    // outside, and 0 has no direction to be pushed in.
    Rigidbody* near = FloatingBody({2, 0, 0}, 1.0F);
    Rigidbody* far = FloatingBody({0, 0, 12}, 1.0F);
    Rigidbody* centre = FloatingBody({0, 0, 0}, 1.0F);
    for (Rigidbody* body : {near, far, centre})
        body->AddExplosionForce(10.0F, {0, 0, 0}, 8.0F, 0.0F, ForceMode::Impulse);
    PhysicsStep();
    // The falloff is 1 - 2 / 8 = 0.75, so an impulse of 10 on mass 1 gives a speed of 7.5.
    EXPECT_NEAR(near->GetVelocity().x, 10.0F * (1.0F - 2.0F / 8.0F), 1e-3F);
    EXPECT_NEAR(near->GetVelocity().y, 0.0F, 1e-4F);
    EXPECT_EQ(far->GetVelocity(), Vector3::Zero());
    EXPECT_NEAR(centre->GetVelocity().y, 10.0F, 1e-3F) << "a body at the centre is thrown up, not left NaN";

    // The upwards modifier lowers the apparent centre, which lifts.
    Rigidbody* lifted = FloatingBody({2, 0, 20}, 1.0F);
    // The modifier of 2 moves the apparent centre to (0, -2, 20). From there the body lies along
    // (2, 2, 0), so about 0.707 of the push, or 7.07, goes upwards, which clears the bound of 6.
    lifted->AddExplosionForce(10.0F, {0, 0, 20}, 0.0F, 2.0F, ForceMode::Impulse);
    PhysicsStep();
    EXPECT_GT(lifted->GetVelocity().y, 6.0F);
    EXPECT_NEAR(lifted->GetVelocity().Magnitude(), 10.0F, 1e-3F) << "radius 0: full strength";
}

TEST_F(RigidbodyTest, ForceAtAPointOffTheCentreAlsoTurnsTheBody)
{
    Rigidbody* body = FloatingBody({0, 0, 0}, 1.0F);
    // A push along z with a lever arm of 1 along x gives a torque about y, while the full impulse
    // still moves the centre: 1 / 1 = 1. The spin is compared by size, so its sign does not
    // matter.
    body->AddForceAtPosition({0, 0, 1}, {1, 0, 0}, ForceMode::Impulse);
    PhysicsStep();
    EXPECT_NEAR(body->GetVelocity().z, 1.0F, 1e-4F);
    EXPECT_GT(std::fabs(body->GetAngularVelocity().y), 0.5F);
}

TEST_F(RigidbodyTest, SleepingBodiesWakeWhenPushed)
{
    Ground();
    GameObject* ball = BallAt("Ball", {0, 0.5F, 0});
    auto* body = ball->GetComponent<Rigidbody>();
    body->Sleep();
    EXPECT_TRUE(body->IsSleeping());
    Advance(0.2);
    EXPECT_TRUE(body->IsSleeping());
    // The push wakes the body immediately, before any step runs. Merely advancing time above left
    // it asleep on the ground.
    body->AddForce({0, 5, 0}, ForceMode::VelocityChange);
    EXPECT_FALSE(body->IsSleeping());
    PhysicsStep();
    EXPECT_GT(body->GetPosition().y, 0.5F);
}

TEST_F(RigidbodyTest, SolidCollidersOnTheBodysObjectFormOneBodyWithItsMass)
{
    Ground();
    GameObject* crate = Create("Crate");
    crate->GetTransform().SetPosition({0, 3, 0});
    crate->AddComponent<BoxCollider>();
    auto* second = crate->AddComponent<SphereCollider>();
    // The sphere sits one unit above the crate's origin, clear of the box, so a small probe there
    // can find this part alone.
    second->center = {0, 1, 0};
    second->radius = 0.4F;
    auto* body = crate->AddComponent<Rigidbody>();
    body->SetMass(3.0F);
    // Adding the body after the colliders still gathers both shapes into one physics object.
    EXPECT_EQ(System().GetPhysicsWorld().FindObject(body->GetPhysicsObject())->Shapes().size(), 2U);
    Advance(2.0);
    EXPECT_NEAR(crate->GetTransform().GetPosition().y, 0.5F, 0.05F) << "the box part rests on the ground";
    std::array<Collider*, 4> found{};
    ASSERT_EQ(Physics::OverlapSphere({0, crate->GetTransform().GetPosition().y + 1.0F, 0}, 0.1F, found), 1);
    EXPECT_EQ(found[0], second);
    EXPECT_EQ(second->GetAttachedRigidbody(), body);
    // Without the body the colliders stay, as static ones.
    body->SetEnabled(false);
    EXPECT_EQ(second->GetAttachedRigidbody(), nullptr);
    // No step runs after disabling, so the sphere must be back in the world as a static collider
    // at once, at the same place.
    EXPECT_EQ(Physics::OverlapSphere({0, crate->GetTransform().GetPosition().y + 1.0F, 0}, 0.1F, found), 1);
}

// A collider below a body moves with it (kinematically, in the body's group); what body it
// belongs to follows moves of the body, re-parenting anywhere above it, and bodies registering,
// leaving or being destroyed.
TEST_F(RigidbodyTest, ACollidersBodyFollowsMovesReparentingAndBodiesComingAndGoing)
{
    GameObject* cart = Create("Cart");
    auto* cartBody = cart->AddComponent<Rigidbody>();
    cartBody->SetKinematic(true);
    GameObject* plain = Create("Plain");
    plain->GetTransform().SetPosition({20, 0, 0});
    GameObject* axle = Create("Axle", &cart->GetTransform());
    GameObject* wheelObject = Create("Wheel", &axle->GetTransform());
    // This offset is where the 1 in the expected x positions below comes from; axle and cart start
    // at the origin.
    wheelObject->GetTransform().SetLocalPosition({1, 0, 0});
    auto* wheel = wheelObject->AddComponent<SphereCollider>();
    wheel->radius = 0.25F;
    // Looks the shape up afresh on each call, because its physics object changes whenever the
    // wheel passes to another body.
    auto body = [&]() -> const PhysicsObject&
    {
        const PhysicsShape* shape = System().GetPhysicsWorld().FindShape(wheel->GetPhysicsShape());
        EXPECT_NE(shape, nullptr);
        return shape->Body();
    };
    // Steps once so that pending moves and re-parenting settle, then compares the physics object
    // itself rather than the transform. Group 0 stands for a collider with no body, otherwise the
    // group is the instance id of the body it follows.
    auto expectOn = [&](std::int64_t group, PhysicsMotion motion, const Vector3& at, const char* when)
    {
        Step(1);
        EXPECT_EQ(body().Group(), group) << when;
        EXPECT_EQ(body().Motion(), motion) << when;
        EXPECT_LT(Vector3::Distance(body().Position(), at), 1e-4F) << when;
    };
    expectOn(cartBody->GetInstanceId(), PhysicsMotion::Kinematic, {1, 0, 0}, "below the cart");

    for (const float z : {5.0F, 7.0F})
    {
        cart->GetTransform().SetPosition({0, 0, z});
        expectOn(cartBody->GetInstanceId(), PhysicsMotion::Kinematic, {1, 0, z}, "the cart moved");
    }

    // Re-parenting the object in between takes the wheel away from the cart and back.
    axle->GetTransform().SetParent(&plain->GetTransform(), false);
    // Passing false to SetParent keeps the local pose, so the wheel jumps to its new parent: 20 +
    // 1 = 21 along x.
    expectOn(0, PhysicsMotion::Static, {21, 0, 0}, "below a plain object");
    plain->GetTransform().SetPosition({30, 0, 0});
    expectOn(0, PhysicsMotion::Static, {31, 0, 0}, "the plain object moved");
    axle->GetTransform().SetParent(&cart->GetTransform(), false);
    // The cart was left at z = 7 by the loop, hence the wheel's return to that depth.
    expectOn(cartBody->GetInstanceId(), PhysicsMotion::Kinematic, {1, 0, 7}, "below the cart again");

    // Bodies leaving, being destroyed and being added, above and on the wheel's own object.
    cartBody->SetEnabled(false);
    expectOn(0, PhysicsMotion::Static, {1, 0, 7}, "the cart's body disabled");
    cartBody->SetEnabled(true);
    expectOn(cartBody->GetInstanceId(), PhysicsMotion::Kinematic, {1, 0, 7}, "the cart's body enabled");
    GetWorld().DestroyImmediate(cartBody);
    expectOn(0, PhysicsMotion::Static, {1, 0, 7}, "the cart's body destroyed");
    auto* axleBody = axle->AddComponent<Rigidbody>();
    axleBody->SetKinematic(true);
    expectOn(axleBody->GetInstanceId(), PhysicsMotion::Kinematic, {1, 0, 7}, "a body on the axle");
    auto* own = wheelObject->AddComponent<Rigidbody>();
    own->SetKinematic(true);
    Step(1);
    // Here the wheel is a shape of the body on its own object, not a separate follower of one
    // above, so the owner is checked instead of the group.
    EXPECT_EQ(body().Owner(), own) << "part of its own object's body";
    EXPECT_EQ(wheel->GetAttachedRigidbody(), own);
    GetWorld().DestroyImmediate(own);
    // With its own body gone, the wheel falls back to the next one up, on the axle, rather than
    // becoming static.
    expectOn(axleBody->GetInstanceId(), PhysicsMotion::Kinematic, {1, 0, 7}, "its own body destroyed");
}

TEST_F(RigidbodyTest, JointHoldsTheAnchorAndLimitsTheTwist)
{
    GameObject* upper = Create("Upper");
    upper->AddComponent<BoxCollider>()->size = {0.2F, 1, 0.2F};
    auto* anchorBody = upper->AddComponent<Rigidbody>();
    anchorBody->SetKinematic(true);
    GameObject* lower = Create("Lower");
    lower->GetTransform().SetPosition({0, -1, 0});
    lower->AddComponent<BoxCollider>()->size = {0.2F, 1, 0.2F};
    auto* swinging = lower->AddComponent<Rigidbody>();
    swinging->SetAngularDrag(0.0F);
    auto* joint = lower->AddComponent<TwistSwingJoint>();
    joint->connectedBody = anchorBody;
    // In world space this is (0, -1 + 0.5, 0) = (0, -0.5, 0), where the bottom of the upper box
    // meets the top of the lower one.
    joint->anchor = {0, 0.5F, 0};
    joint->axis = {0, 1, 0};
    joint->swingAxis = {1, 0, 0};
    joint->lowTwistLimit = -30.0F;
    joint->highTwistLimit = 30.0F;
    joint->swing1Limit = 20.0F;
    joint->swing2Limit = 20.0F;
    // Refresh comes after the fields are set, and the joint must exist straight away, before any
    // step.
    joint->Refresh();
    ASSERT_NE(System().GetPhysicsWorld().FindJoint(joint->GetPhysicsJoint()), nullptr);

    // Spin it hard about its long (twist) axis, and let gravity pull.
    swinging->AddTorque({0, 50, 0}, ForceMode::VelocityChange);
    for (int i = 0; i < 100; ++i)
        PhysicsStep();
    const Vector3 top = lower->GetTransform().TransformPoint({0, 0.5F, 0});
    EXPECT_LT(Vector3::Distance(top, {0, -0.5F, 0}), 0.05F) << "the anchor stays joined";
    // This is the angle of the whole rotation, so any swing counts too. The bound of 40 allows
    // some give beyond the 30 degree limit under a hard spin.
    const float twist = Quaternion::Angle(Quaternion::Identity(), lower->GetTransform().GetRotation());
    EXPECT_LT(twist, 40.0F) << "held near the twist limit";

    // Without the connected body the joint goes too.
    upper->SetActive(false);
    EXPECT_FALSE(joint->GetPhysicsJoint());
    upper->SetActive(true);
    // Reactivating the upper body is followed by a step before the joint is looked up again.
    PhysicsStep();
    EXPECT_NE(System().GetPhysicsWorld().FindJoint(joint->GetPhysicsJoint()), nullptr);
}

TEST_F(RigidbodyTest, QueriesThroughThePhysicsFacadeReportComponents)
{
    GameObject* wall = BoxAt("Wall", {0, 0, 5}, {4, 4, 1});
    GameObject* hidden = BoxAt("Hidden", {0, 0, 3}, {1, 1, 1});
    hidden->SetLayer(IGNORE_RAYCAST_LAYER);
    Step(1);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
    EXPECT_EQ(hit.collider, wall->GetComponent<Collider>()) << "layer 2 is skipped by default";
    // The wall is 1 deep and centred at z = 5, so its front face is at 4.5.
    EXPECT_NEAR(hit.distance, 4.5F, 1e-5F);
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 100.0F, ALL_LAYERS));
    EXPECT_EQ(hit.collider, hidden->GetComponent<Collider>());
    std::array<RaycastHit, 4> hits;
    EXPECT_EQ(Physics::RaycastAll({0, 0, 0}, {0, 0, 1}, hits, 100.0F, ALL_LAYERS), 2);
    std::array<Collider*, 4> found{};
    // Unlike Raycast, the overlap queries include the hidden box by default. The space around z =
    // 4 reaches both boxes, whose facing sides are at 3.5 and 4.5, while the capsule below ends
    // near 3.1 and touches only the hidden one.
    EXPECT_EQ(Physics::OverlapBox({0, 0, 4}, {0.5F, 0.5F, 2}, found), 2);
    EXPECT_EQ(Physics::OverlapCapsule({0, 0, 2}, {0, 0, 3}, 0.1F, found), 1);
    EXPECT_TRUE(Physics::CheckSphere({0, 0, 5}, 0.1F));
    // A disabled collider is gone from every query.
    wall->GetComponent<Collider>()->SetEnabled(false);
    // The hidden box is still in the ray's path, but the default layers skip it, so disabling the
    // wall leaves nothing to hit.
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
}

} // namespace
} // namespace Engine::Testing
