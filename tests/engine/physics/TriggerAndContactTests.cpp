/*
 * Runs a small physics scene and checks which trigger and contact callbacks reach the recorder
 * components on the objects involved. The trigger tests send a controller or a ball through a
 * trigger box, or keep a ball inside it with gravity off and then change one thing. The contact
 * tests drop a ball on solid ground and also read the stored collision values. Advance runs a span
 * of seconds and Step a number of frames, and a recorder holds only what happens after it was
 * added, so the moment it is attached matters.
 */
#include <gtest/gtest.h>

#include <ostream>

#include "engine/math/Quaternion.h"
#include "engine/physics/Physics.h"
#include "engine/time/Time.h"
#include "tests/engine/physics/PhysicsTestSupport.h"

namespace Engine::Testing
{
namespace
{

// Moves its controller by a fixed velocity every frame.
class Walker : public Component
{
    ENGINE_COMPONENT(Walker, Component)

public:
    void OnFrame() override
    {
        if (auto* controller = GetGameObject().GetComponent<CharacterController>())
        {
            // Both terms are scaled by the frame time, so the distance walked does not depend on
            // the frame rate. The downward part is a constant speed of 9.8, not a fall that
            // gathers pace.
            controller->Move(velocity * Time::DeltaTime() + Vector3::Down() * (9.8F * Time::DeltaTime()));
        }
    }
    Vector3 velocity;
};

class TriggerTest : public PhysicsFixture
{
};

TEST_F(TriggerTest, ControllerWalkingThroughAVolumeRaisesEnterStayExitOnBothObjects)
{
    Ground();
    GameObject* volume = BoxAt("Volume", {5, 1, 0}, {2, 2, 2}, true);
    auto* onVolume = volume->AddComponent<PhysicsRecorder>();
    CharacterController* controller = ControllerAt("Hero", {0, 0.08F, 0});
    auto* onHero = controller->GetGameObject().AddComponent<PhysicsRecorder>();
    auto* walker = controller->GetGameObject().AddComponent<Walker>();
    walker->velocity = {3, 0, 0};

    Advance(3.0);
    // Three units per second for three seconds is about 9, so a position past 7 shows that the
    // trigger box at x = 5 did not stop the controller.
    EXPECT_GT(controller->GetTransform().GetPosition().x, 7.0F);
    EXPECT_EQ(onVolume->Count("trigger-enter Hero"), 1);
    EXPECT_EQ(onVolume->Count("trigger-exit Hero"), 1);
    // Stay repeats for as long as the overlap lasts. The exact number depends on the step rate and
    // the sizes, so only a lower bound is checked.
    EXPECT_GT(onVolume->Count("trigger-stay Hero"), 10);
    EXPECT_EQ(onHero->Count("trigger-enter Volume"), 1);
    EXPECT_EQ(onHero->Count("trigger-exit Volume"), 1);
    // Enter comes first, then stays, and exit last.
    const auto lines = onVolume->lines;
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.front(), "trigger-enter Hero");
    EXPECT_EQ(lines.back(), "trigger-exit Hero");
    // The ground never shows up: a controller's solid contacts are hits, not contact callbacks.
    EXPECT_TRUE(onHero->Of("contact-enter").empty());
}

TEST_F(TriggerTest, FallingBodyPassesThroughAVolume)
{
    GameObject* volume = BoxAt("Volume", {0, 5, 0}, {4, 2, 4}, true);
    auto* onVolume = volume->AddComponent<PhysicsRecorder>();
    GameObject* ball = BallAt("Ball", {0, 10, 0});
    auto* onBall = ball->AddComponent<PhysicsRecorder>();
    Advance(2.0);
    // Two seconds of free fall cover roughly 19.6 units, from 10 down to about -9.6. There is no
    // ground in this scene, so only the trigger could have held the ball up.
    EXPECT_LT(ball->GetTransform().GetPosition().y, 3.0F);
    EXPECT_EQ(onVolume->Count("trigger-enter Ball"), 1);
    EXPECT_EQ(onVolume->Count("trigger-exit Ball"), 1);
    EXPECT_EQ(onBall->Count("trigger-enter Volume"), 1);
    EXPECT_EQ(onBall->Count("trigger-exit Volume"), 1);
}

TEST_F(TriggerTest, StaticCollidersInsideAVolumeRaiseNothing)
{
    GameObject* volume = BoxAt("Volume", {0, 0, 0}, {4, 4, 4}, true);
    auto* onVolume = volume->AddComponent<PhysicsRecorder>();
    // The crate shares the volume's centre, so the overlap is certain and the silence can only
    // mean that a pair of static colliders raises no trigger events.
    BoxAt("Crate", {0, 0, 0}, {1, 1, 1});
    Step(10);
    EXPECT_TRUE(onVolume->lines.empty());
}

// One way of taking the ball out of the volume. The removal is a plain function pointer, so the
// lambdas listed for it must capture nothing and get the world and the ball as arguments.
struct RemovalCase
{
    const char* name;
    void (*remove)(World&, GameObject& inside);
};

// Test names show the case's name, not its bytes.
void PrintTo(const RemovalCase& c, std::ostream* out)
{
    *out << c.name;
}

class TriggerRemovalTest : public PhysicsFixture, public ::testing::WithParamInterface<RemovalCase>
{
};

// The removal runs between steps, so the exit line has to be raised inside that very call.
TEST_P(TriggerRemovalTest, AColliderLeavingByDisableOrDestroyInsideRaisesExitAtOnce)
{
    GameObject* volume = BoxAt("Volume", {0, 0, 0}, {4, 4, 4}, true);
    auto* onVolume = volume->AddComponent<PhysicsRecorder>();
    GameObject* ball = BallAt("Ball", {0, 0, 0});
    // Without gravity the ball stays at the volume's centre, and only the removal can end the
    // overlap.
    ball->GetComponent<Rigidbody>()->SetUseGravity(false);
    Step(5);
    ASSERT_EQ(onVolume->Count("trigger-enter Ball"), 1);
    // The enter and a varying number of stays are already recorded, so the checks below compare
    // against this count instead of a fixed one.
    const std::size_t before = onVolume->lines.size();
    GetParam().remove(GetWorld(), *ball);
    ASSERT_EQ(onVolume->lines.size(), before + 1) << "exit at once, not a step later";
    EXPECT_EQ(onVolume->lines.back(), "trigger-exit Ball");
    Step(10);
    EXPECT_EQ(onVolume->lines.size(), before + 1) << "nothing more once it left";
}

// The last argument builds each test's name from the case name, so these names must be unique and
// hold only characters that GoogleTest accepts in a test name.
INSTANTIATE_TEST_SUITE_P(
    Ways, TriggerRemovalTest,
    ::testing::Values(RemovalCase{"DisableCollider", [](World&, GameObject& b)
                                  { b.GetComponent<SphereCollider>()->SetEnabled(false); }},
                      RemovalCase{"DeactivateObject", [](World&, GameObject& b) { b.SetActive(false); }},
                      RemovalCase{"DestroyImmediately",
                                  [](World& w, GameObject& b) { w.DestroyImmediate(&b); }},
                      RemovalCase{"DestroyCollider", [](World& w, GameObject& b)
                                  { w.DestroyImmediate(b.GetComponent<SphereCollider>()); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TriggerTest, DeferredDestructionInsideAVolumeRaisesExitAtTheEndOfTheFrame)
{
    GameObject* volume = BoxAt("Volume", {0, 0, 0}, {4, 4, 4}, true);
    auto* onVolume = volume->AddComponent<PhysicsRecorder>();
    GameObject* ball = BallAt("Ball", {0, 0, 0});
    ball->GetComponent<Rigidbody>()->SetUseGravity(false);
    Step(5);
    GetWorld().Destroy(ball);
    // Destroy defers the removal, so a frame has to run to its end before the exit can be
    // expected. The later steps check that it is not raised again.
    Step(1);
    EXPECT_EQ(onVolume->Count("trigger-exit Ball"), 1);
    Step(5);
    EXPECT_EQ(onVolume->Count("trigger-exit Ball"), 1);
}

TEST_F(TriggerTest, DisabledHandlersAndInactiveObjectsReceiveNothing)
{
    GameObject* volume = BoxAt("Volume", {0, 0, 0}, {4, 4, 4}, true);
    auto* quiet = volume->AddComponent<PhysicsRecorder>();
    quiet->SetEnabled(false);
    // Two recorders on the same object differ only in being enabled, which shows that the switch
    // acts on the component and not on the whole object.
    auto* listening = volume->AddComponent<PhysicsRecorder>();
    GameObject* ball = BallAt("Ball", {0, 0, 0});
    ball->GetComponent<Rigidbody>()->SetUseGravity(false);
    Step(5);
    EXPECT_TRUE(quiet->lines.empty());
    EXPECT_EQ(listening->Count("trigger-enter Ball"), 1);

    // An inactive volume takes no part: it neither reports nor is reported.
    auto* onBall = ball->AddComponent<PhysicsRecorder>();
    volume->SetActive(false);
    // No step runs after SetActive, so the exit must come from the deactivation itself.
    EXPECT_EQ(onBall->Count("trigger-exit Volume"), 1);
    const std::size_t heard = listening->lines.size();
    Step(5);
    EXPECT_EQ(listening->lines.size(), heard);
    // This recorder joined after the overlap had begun and missed the enter, so the exit is its
    // only line.
    EXPECT_EQ(onBall->lines.size(), 1U);
    // Back again: a fresh enter.
    volume->SetActive(true);
    Step(3);
    // The volume's recorder heard both overlaps and counts 2; the ball's recorder heard only the
    // second and counts 1.
    EXPECT_EQ(listening->Count("trigger-enter Ball"), 2);
    EXPECT_EQ(onBall->Count("trigger-enter Volume"), 1);
}

TEST_F(TriggerTest, IgnoredLayerPairsNeitherCollideNorTrigger)
{
    // The pair has no order: it is set as (8, 9) and read back as (9, 8).
    Physics::IgnoreLayerCollision(8, 9);
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(9, 8));
    GameObject* ground = Ground();
    ground->SetLayer(8);
    GameObject* volume = BoxAt("Volume", {0, 5, 0}, {4, 2, 4}, true);
    volume->SetLayer(8);
    auto* onVolume = volume->AddComponent<PhysicsRecorder>();
    GameObject* ball = BallAt("Ball", {0, 10, 0});
    // Ground and volume are both on layer 8, so this one ignored pair covers the solid contact and
    // the trigger alike.
    ball->SetLayer(9);
    Advance(2.0);
    EXPECT_LT(ball->GetTransform().GetPosition().y, -2.0F) << "fell through the ground";
    EXPECT_TRUE(onVolume->lines.empty());
}

class ContactTest : public PhysicsFixture
{
};

TEST_F(ContactTest, BodyLandingOnTheGroundRaisesEnterThenStayThenExitWhenLifted)
{
    GameObject* ground = Ground();
    auto* onGround = ground->AddComponent<PhysicsRecorder>();
    GameObject* ball = BallAt("Ball", {0, 3, 0});
    auto* onBall = ball->AddComponent<PhysicsRecorder>();
    // From y = 3 the ball falls 2.5 units in about 0.7 s, which leaves more than a second on the
    // ground for the stays.
    Advance(2.0);
    EXPECT_NEAR(ball->GetTransform().GetPosition().y, 0.5F, 0.02F) << "rests on the ground";
    ASSERT_EQ(onBall->Count("contact-enter Ground"), 1);
    EXPECT_EQ(onGround->Count("contact-enter Ball"), 1);
    EXPECT_GT(onBall->Count("contact-stay Ground"), 5);
    const Collision& first = onBall->contacts.front();
    // Each side gets its own view of the contact: thisCollider is the receiver's collider and
    // collider is the other one.
    EXPECT_EQ(first.collider, ground->GetComponent<Collider>());
    EXPECT_EQ(first.thisCollider, ball->GetComponent<Collider>());
    EXPECT_GT(first.normal.y, 0.9F) << "from the ground towards the ball";
    EXPECT_LT(first.relativeVelocity.y, 0.0F + 1e-3F) << "the ground relative to the falling ball moves up";
    const Collision& seen = onGround->contacts.front();
    // Seen from the ground the same normal is flipped and points down, away from the ball.
    EXPECT_LT(seen.normal.y, -0.9F);

    // Writing the transform teleports the body away: the contact ends.
    ball->GetTransform().SetPosition({0, 20, 0});
    // In three steps from y = 20 the ball barely falls, so no new contact can hide the exit.
    Step(3);
    EXPECT_EQ(onBall->Count("contact-exit Ground"), 1);
    EXPECT_EQ(onGround->Count("contact-exit Ball"), 1);
}

TEST_F(ContactTest, AnExceptionInAHandlerIsLoggedAndStopsOnlyThatCall)
{
    class Throwing : public Component, public ITriggerHandler
    {
    public:
        void OnTriggerEnter(Collider&) override { throw std::runtime_error("boom"); }
    };
    GameObject* volume = BoxAt("Volume", {0, 0, 0}, {4, 4, 4}, true);
    // The throwing handler is added ahead of the recorder. If its exception ended the whole
    // dispatch, the recorder would have no enter line.
    volume->AddComponent<Throwing>();
    auto* after = volume->AddComponent<PhysicsRecorder>();
    GameObject* ball = BallAt("Ball", {0, 0, 0});
    ball->GetComponent<Rigidbody>()->SetUseGravity(false);
    Step(5);
    EXPECT_EQ(after->Count("trigger-enter Ball"), 1);
    EXPECT_TRUE(CapturedLog().Contains("boom"));
}

} // namespace
} // namespace Engine::Testing
