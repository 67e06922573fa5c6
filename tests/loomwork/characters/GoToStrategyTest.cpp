/*
 * Drives a character's go-to, stop, follow and teleport requests in a stepped physics world and
 * checks where it ends up, which way it faces and how often its callback runs. A test lays the
 * floor first and then builds a character through Walker, which leaves the object active and
 * ready. After some frames it sends a request to characterLocomotion and steps on until a callback
 * or a position shows the result. Callbacks write to locals captured by reference, so the tests
 * can tell one report from two. With navigation on, control passes from the capsule to the mesh
 * agent for the walk and back again afterwards.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavigationSystem.h"
#include "engine/render/Ray.h"
#include "loomwork/characters/Character.h"
#include "loomwork/characters/LocomotionSystemDirectional.h"
#include "loomwork/characters/LocomotionSystemFollow.h"
#include "loomwork/characters/LocomotionSystemTarget.h"
#include "tests/engine/physics/PhysicsTestSupport.h"

namespace Loomwork::Characters
{
namespace
{

using Engine::Quaternion;
using Engine::Vector3;
using LOCOMOTION_SYSTEM = CharacterLocomotion::LOCOMOTION_SYSTEM;

// A floor with a wall across it (open at x > 10), real physics and a navigation mesh baked from
// the static colliders.
class GoToStrategyTest : public Engine::Testing::PhysicsFixture
{
protected:
    void AddSystems(Engine::World& world) override
    {
        PhysicsFixture::AddSystems(world);
        world.AddSystem<Engine::NavigationSystem>().cacheDirectory.clear();
    }

    // The wall box is centred at x = -5 and 30 wide, so it spans x = -20 to 10. It is 1 thick
    // around z = 0, which blocks the straight line from (0, 0, -5) to (0, 0, 5) that the
    // navigation tests ask for.
    void Floor(bool wall = false)
    {
        Ground();
        if (wall)
            BoxAt("Wall", {-5.0F, 1.0F, 0.0F}, {30.0F, 2.0F, 1.0F});
    }
    // A character standing at `feet`, facing +z; `navigation` lets it path-find from the start.
    Character* Walker(const Vector3& feet, bool navigation = false, const std::string& name = "Walker")
    {
        Engine::GameObject* object = Create(name);
        // Kept inactive while it is assembled, so that activation finds the capsule centre and
        // canUseNavigationMesh already set.
        object->SetActive(false);
        object->GetTransform().SetPosition(feet);
        auto* controller = object->AddComponent<Engine::CharacterController>();
        // A centre 1 above the origin puts the transform's position at the feet, so positions in
        // the tests compare directly with points on the floor.
        controller->center = {0.0F, 1.0F, 0.0F};
        auto* character = object->AddComponent<Character>();
        character->characterLocomotion.canUseNavigationMesh = navigation;
        object->SetActive(true);
        controller->Refresh();
        return character;
    }
    static Vector3 Position(Character& c) { return c.GetGameObject().GetTransform().GetPosition(); }
    static float Yaw(Character& c) { return c.GetGameObject().GetTransform().GetEulerAngles().y; }
    // Distance on the ground: the y difference is multiplied by zero, so a small height offset of
    // the capsule or the mesh doesn't count. From the origin, {3, 0, 4} gives 5.
    static float Flat(const Vector3& a, const Vector3& b)
    {
        return Vector3::Scale(a - b, {1.0F, 0.0F, 1.0F}).Magnitude();
    }
};

TEST_F(GoToStrategyTest, AStraightGoToStopsWithinTheSmallestThresholdAndReportsOnce)
{
    Floor();
    // 4 and 12 units a second: the faster one steps 0.2 a frame, more than the stopping band.
    for (const float speed : {4.0F, 12.0F})
    {
        Character* walker = Walker({0.0F, 0.0F, 0.0F});
        walker->characterLocomotion.runSpeed = speed;
        Step(10);
        int calls = 0;
        // The goal is 5 units away, about 1.25 s at speed 4 and 0.42 s at speed 12, so the 5 s
        // limit below leaves ample room for both.
        walker->characterLocomotion.SetTarget({3.0F, 0.0F, 4.0F}, {}, 0.0F, [&calls] { ++calls; });
        auto* goTo =
            dynamic_cast<LocomotionSystemTarget*>(walker->characterLocomotion.GetCurrentLocomotionSystem());
        ASSERT_NE(goTo, nullptr);
        // The threshold of 0 passed above is raised to the minimum of 0.05; with 0 itself, arrival
        // would need an exact hit.
        EXPECT_FLOAT_EQ(goTo->stopThreshold, 0.05F);
        ASSERT_TRUE(StepUntil([&] { return calls > 0; }, 5.0)) << "speed " << speed;
        // The stopping band is 0.1 across, so a full step of 0.2 could jump right over it. This
        // holds at speed 12 only if the last step ends inside the band.
        EXPECT_LE(Flat(Position(*walker), {3.0F, 0.0F, 4.0F}), 0.05F) << "speed " << speed;
        EXPECT_FALSE(goTo->move);
        const Vector3 stopped = Position(*walker);
        // Another second of frames would show a callback that repeats on every frame at the goal,
        // or a character that keeps creeping.
        Step(60);
        EXPECT_EQ(calls, 1);
        EXPECT_LT(Flat(Position(*walker), stopped), 1e-3F) << "it stands";
        EXPECT_EQ(walker->characterLocomotion.GetCurrentLocomotionType(),
                  LOCOMOTION_SYSTEM::CharacterController);
        // The next speed starts at the same spot, so this capsule has to be gone first; the step
        // gives the destruction a frame to take effect.
        Engine::Object::Destroy(&walker->GetGameObject());
        Step();
    }
}

TEST_F(GoToStrategyTest, AFinalFacingBlendsInOverTheLastUnitAndHoldsOnceStopped)
{
    Floor();
    Character* walker = Walker({0.0F, 0.0F, 0.0F});
    Step(10);
    bool done = false;
    // Walking along +z, to end facing +x.
    walker->characterLocomotion.SetTarget({0.0F, 0.0F, 5.0F}, TargetRotation(true, {1.0F, 0.0F, 0.0F}), 0.0F,
                                          [&done] { done = true; });
    // At z = 3 there are still 2 units to go, twice the distance over which the final facing
    // blends in.
    ASSERT_TRUE(StepUntil([&] { return Position(*walker).z > 3.0F; }, 3.0));
    EXPECT_NEAR(Yaw(*walker), 0.0F, 0.5F) << "facing the way it goes until the last unit";
    ASSERT_TRUE(StepUntil([&] { return Position(*walker).z > 4.1F; }, 3.0));
    const float early = Yaw(*walker);
    // The goal is at z = 5, so the two yaw samples are taken with just under 0.9 and 0.4 units
    // left. The checks ask only that the yaw grows and stays short of 90, not that it follows one
    // particular curve.
    ASSERT_TRUE(StepUntil([&] { return Position(*walker).z > 4.6F; }, 3.0));
    const float late = Yaw(*walker);
    EXPECT_GT(early, 5.0F);
    EXPECT_GT(late, early + 10.0F) << "more of the final facing the nearer it gets";
    EXPECT_LT(late, 89.0F);
    ASSERT_TRUE(StepUntil([&] { return done; }, 3.0));
    // Facing +z is yaw 0 and facing +x is yaw 90. Once stopped, the facing must be the requested
    // one and no longer a blend, hence the much tighter tolerance.
    EXPECT_NEAR(Yaw(*walker), 90.0F, 1e-3F);
    Step(30);
    EXPECT_NEAR(Yaw(*walker), 90.0F, 1e-3F);
}

TEST_F(GoToStrategyTest, ReselectingTheGoToKeepsItAndReplacesDestinationAndCallback)
{
    Floor();
    Character* walker = Walker({0.0F, 0.0F, 0.0F});
    Step(10);
    std::vector<std::string> calls;
    CharacterLocomotion& motor = walker->characterLocomotion;
    motor.SetTarget({0.0F, 0.0F, 5.0F}, {}, 0.0F, [&calls] { calls.emplace_back("first"); });
    ILocomotionSystem* goTo = motor.GetCurrentLocomotionSystem();
    Step(10);
    // Sent mid-walk with another goal, threshold and callback. The strategy object stays the same,
    // so all three have to be overwritten in place.
    motor.SetTarget({-3.0F, 0.0F, 0.0F}, {}, 0.5F, [&calls] { calls.emplace_back("second"); });
    EXPECT_EQ(motor.GetCurrentLocomotionSystem(), goTo);
    ASSERT_TRUE(StepUntil([&] { return !calls.empty(); }, 5.0));
    // The extra frames give the first callback a chance to turn up late. Being replaced by another
    // go-to is not an end, so it must never run.
    Step(30);
    EXPECT_EQ(calls, std::vector<std::string>{"second"});
    EXPECT_LE(Flat(Position(*walker), {-3.0F, 0.0F, 0.0F}), 0.5F);
}

TEST_F(GoToStrategyTest, AGoToEndsAndReportsOnceWhenAnythingElseTakesOverOrTheCharacterGoes)
{
    Floor();
    struct Case
    {
        const char* name;
        // Interrupts a walk that is under way. The name above labels failures and also singles out
        // the case that destroys the character itself.
        std::function<void(Character&)> takeOver;
    };
    // The scripted movement case captures this curve by reference, so it has to outlive the list
    // of cases.
    const Engine::AnimationCurve line = Engine::AnimationCurve::Linear(0.0F, 0.0F, 1.0F, 1.0F);
    const std::vector<Case> cases{
        {"dash",
         [](Character& c) {
             c.Dash({1.0F, 0.0F, 0.0F}, 2.0F, 0.1F, 10.0F);
         }},
        {"scripted movement", [&line](Character& c) { c.RootMovement(1.0F, 0.3F, 1.0F, line, line, line); }},
        {"control taken", [](Character& c) { c.characterLocomotion.SetIsControllable(false); }},
        {"teleport",
         [](Character& c) {
             c.characterLocomotion.Teleport({5.0F, 0.0F, 5.0F}, Quaternion::Identity());
         }},
        {"turn on the spot",
         [](Character& c) {
             c.characterLocomotion.SetRotation({1.0F, 0.0F, 0.0F});
         }},
        {"follow", [](Character& c) { c.characterLocomotion.FollowTarget(nullptr, 1.0F, 2.0F); }},
        {"destroyed", [](Character& c) { Engine::Object::Destroy(&c.GetGameObject()); }},
    };
    for (const Case& c : cases)
    {
        Character* walker = Walker({0.0F, 0.0F, 0.0F});
        Step(5);
        int calls = 0;
        // The goal is 20 units off and ten frames cover less than one at the default speed, so a
        // report after the takeover can't come from arriving.
        walker->characterLocomotion.SetTarget({0.0F, 0.0F, 20.0F}, {}, 0.0F, [&calls] { ++calls; });
        Step(10);
        ASSERT_EQ(calls, 0) << c.name;
        c.takeOver(*walker);
        Step(30);
        EXPECT_EQ(calls, 1) << c.name;
        // The last case has already destroyed its character. For the others this destruction is a
        // second possible ending, and the count must still be 1 after it.
        if (std::string(c.name) != "destroyed")
            Engine::Object::Destroy(&walker->GetGameObject());
        Step();
        EXPECT_EQ(calls, 1) << c.name;
    }
}

TEST_F(GoToStrategyTest, ACallbackThatSetsTheNextDestinationKeepsIt)
{
    Floor();
    Character* walker = Walker({0.0F, 0.0F, 0.0F});
    Step(10);
    const std::vector<Vector3> stops{{2.0F, 0.0F, 0.0F}, {2.0F, 0.0F, 2.0F}, {0.0F, 0.0F, 2.0F}};
    std::size_t reached = 0;
    // Captures itself by reference, so each go-to that is handed `next` leads back to this one
    // local, which must live until the last stop. The callback runs while the earlier go-to is
    // ending, and that ending must not wipe out the target set here. `reached` goes up first:
    // after the first arrival it is 1 and selects stops[1]; at 3 it equals the size and the chain
    // ends.
    std::function<void()> next = [&]
    {
        ++reached;
        if (reached < stops.size())
            walker->characterLocomotion.SetTarget(stops[reached], {}, 0.1F, next);
    };
    walker->characterLocomotion.SetTarget(stops[0], {}, 0.1F, next);
    ASSERT_TRUE(StepUntil([&] { return reached == stops.size(); }, 10.0));
    EXPECT_LE(Flat(Position(*walker), stops.back()), 0.1F);
}

TEST_F(GoToStrategyTest, StopAndTheRayFormOfTheGoTo)
{
    Floor();
    Character* walker = Walker({0.0F, 0.0F, 0.0F});
    Step(10);
    CharacterLocomotion& motor = walker->characterLocomotion;
    int calls = 0;
    // Cast straight down from a height of 10, so it meets the floor at (0, 0, 4), and that point
    // becomes the destination.
    motor.SetTarget(Engine::Ray({0.0F, 10.0F, 4.0F}, {0.0F, -1.0F, 0.0F}), Engine::ALL_LAYERS, {}, 0.0F,
                    [&calls] { ++calls; });
    auto* goTo = dynamic_cast<LocomotionSystemTarget*>(motor.GetCurrentLocomotionSystem());
    ASSERT_NE(goTo, nullptr);
    EXPECT_NEAR(goTo->targetPosition.z, 4.0F, 1e-3F);
    EXPECT_NEAR(goTo->targetPosition.y, 0.0F, 1e-3F) << "where the ray meets the floor";
    // A ray that meets nothing leaves the go-to as it was.
    motor.SetTarget(Engine::Ray({0.0F, 10.0F, 4.0F}, {0.0F, 1.0F, 0.0F}), Engine::ALL_LAYERS, {}, 0.0F,
                    nullptr);
    EXPECT_NEAR(goTo->targetPosition.z, 4.0F, 1e-3F);
    // Twenty frames cover roughly 1.3 of the 4 units, so the go-to is still running when Stop
    // replaces it.
    Step(20);
    EXPECT_EQ(calls, 0);

    int stops = 0;
    motor.Stop(TargetRotation(true, {-1.0F, 0.0F, 0.0F}), [&stops] { ++stops; });
    const Vector3 where = Position(*walker);
    Step(5);
    EXPECT_EQ(calls, 0) << "replaced by the stop, not ended";
    EXPECT_EQ(stops, 1);
    // Facing -x reads as 270 here, not -90.
    EXPECT_NEAR(Yaw(*walker), 270.0F, 1e-3F);
    EXPECT_LT(Flat(Position(*walker), where), 0.06F);
}

TEST_F(GoToStrategyTest, OnTheNavigationMeshItWalksAroundTheWallAndHandsBackToTheCapsule)
{
    Floor(true);
    Character* walker = Walker({0.0F, 0.0F, -5.0F}, true);
    Engine::NavMeshAgent* agent = walker->characterLocomotion.GetNavmeshAgent();
    ASSERT_NE(agent, nullptr);
    EXPECT_FLOAT_EQ(agent->acceleration, 25.0F);
    EXPECT_FLOAT_EQ(agent->radius, 0.5F);
    Step(10);
    // The agent is enabled only for the walk itself, so that it and the capsule don't both move
    // the character.
    EXPECT_FALSE(agent->IsEnabled()) << "the capsule moves it meanwhile";

    int calls = 0;
    // Half a unit below the floor: snapped onto the mesh.
    walker->characterLocomotion.SetTarget({0.0F, -0.5F, 5.0F}, {}, 0.0F, [&calls] { ++calls; });
    auto* goTo =
        dynamic_cast<LocomotionSystemTarget*>(walker->characterLocomotion.GetCurrentLocomotionSystem());
    ASSERT_NE(goTo, nullptr);
    EXPECT_TRUE(goTo->usingNavmesh);
    // The requested height of -0.5 lies outside this tolerance, so passing means the goal really
    // was lifted to the mesh.
    EXPECT_NEAR(goTo->targetPosition.y, 0.0F, 0.3F);
    Step(30);
    EXPECT_EQ(walker->characterLocomotion.GetCurrentLocomotionType(), LOCOMOTION_SYSTEM::NavigationMeshAgent);
    EXPECT_GT(walker->GetCharacterState().forwardSpeed.z, 1.0F)
        << "the state record has the agent's velocity";
    // Start and goal both have x = 0, so a sideways move of more than 1 can only come from a path
    // around the wall.
    EXPECT_GT(Position(*walker).x, 1.0F) << "making for the open end";
    ASSERT_TRUE(StepUntil([&] { return calls > 0; }, 20.0));
    EXPECT_LE(Flat(Position(*walker), {0.0F, 0.0F, 5.0F}), 0.06F);
    Step(30);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(agent->IsEnabled());
    EXPECT_EQ(walker->characterLocomotion.GetCurrentLocomotionType(), LOCOMOTION_SYSTEM::CharacterController);
    EXPECT_TRUE(walker->IsGrounded());
    const Vector3 standing = Position(*walker);
    Step(30);
    // Measured in full and not with Flat, because after the handover from agent to capsule a fault
    // would show as sinking or dropping.
    EXPECT_LT(Vector3::Distance(Position(*walker), standing), 0.02F) << "stands on the floor";
}

TEST_F(GoToStrategyTest, WhileTheAgentWalksItAvoidsAsSetTakesNewHeightsAndIsTeleportedAlong)
{
    Floor(true);
    Character* walker = Walker({0.0F, 0.0F, -5.0F}, true);
    CharacterLocomotion& motor = walker->characterLocomotion;
    Engine::NavMeshAgent* agent = motor.GetNavmeshAgent();
    ASSERT_NE(agent, nullptr);
    Step(10);
    int calls = 0;
    motor.SetTarget({0.0F, 0.0F, 5.0F}, {}, 0.0F, [&calls] { ++calls; });
    // Values from 0 to 4 pass unchanged, while 9 becomes 4 and -2 becomes 0. The setting is
    // changed mid-walk and checked after a single frame, so it can't be read only at the start of
    // a go-to.
    for (const int quality : {0, 1, 4, 9, -2})
    {
        motor.avoidanceType = quality;
        Step();
        ASSERT_EQ(motor.GetCurrentLocomotionType(), LOCOMOTION_SYSTEM::NavigationMeshAgent);
        EXPECT_EQ(static_cast<int>(agent->obstacleAvoidanceType), std::clamp(quality, 0, 4)) << quality;
    }
    // Both bodies have to follow, since the capsule takes over again when the agent's walk ends.
    motor.ChangeHeight(1.2F);
    EXPECT_FLOAT_EQ(agent->height, 1.2F);
    EXPECT_FLOAT_EQ(motor.GetController()->height, 1.2F);

    // Put elsewhere on the mesh mid-walk: the agent goes too, and the walk ends there.
    const Vector3 elsewhere{6.0F, 0.0F, -8.0F};
    motor.Teleport(elsewhere);
    // Checked before any step, so Teleport itself has to move the agent and can't leave that to
    // the next frame.
    EXPECT_LT(Flat(agent->GetNextPosition(), elsewhere), 0.05F);
    Step(30);
    EXPECT_EQ(calls, 1);
    EXPECT_LT(Flat(Position(*walker), elsewhere), 0.06F);
    EXPECT_EQ(motor.GetCurrentLocomotionType(), LOCOMOTION_SYSTEM::CharacterController);
}

TEST_F(GoToStrategyTest, FollowingStartsBeyondTheOuterRadiusAndStopsAtTheInner)
{
    for (const bool navigation : {false, true})
    {
        RecreateWorld();
        Floor();
        Engine::GameObject* leader = Create("Leader");
        leader->GetTransform().SetPosition({0.0F, 0.0F, 3.0F});
        Character* pet = Walker({0.0F, 0.0F, 0.0F}, navigation, "Pet");
        Step(5);
        pet->characterLocomotion.FollowTarget(leader, 2.0F, 4.0F);
        auto* follow =
            dynamic_cast<LocomotionSystemFollow*>(pet->characterLocomotion.GetCurrentLocomotionSystem());
        ASSERT_NE(follow, nullptr);
        EXPECT_EQ(follow->usingNavmesh, navigation);
        Step(60);
        EXPECT_LT(Flat(Position(*pet), {0.0F, 0.0F, 0.0F}), 1e-3F) << "within 4 units it stays";
        EXPECT_FALSE(follow->isFollowing);

        // The leader's first place, 3 units away, lay between the radii and started nothing; 4.5
        // is beyond the outer radius of 4. Once started, the pet goes on to the inner radius of 2
        // and doesn't stop as soon as it is back within 4. This gap keeps it from switching on and
        // off at a single boundary.
        leader->GetTransform().SetPosition({0.0F, 0.0F, 4.5F});
        Step(2);
        EXPECT_TRUE(follow->isFollowing) << "navigation " << navigation;
        ASSERT_TRUE(StepUntil([&] { return !follow->isFollowing; }, 5.0)) << "navigation " << navigation;
        const float gap = Vector3::Distance(Position(*pet), leader->GetTransform().GetPosition());
        EXPECT_LE(gap, 2.0F);
        // A frame at the default speed covers about 0.07, so stopping on the first frame within 2
        // leaves the gap only slightly below it.
        EXPECT_GT(gap, 1.8F);
        Step(30);
        EXPECT_NEAR(Vector3::Distance(Position(*pet), leader->GetTransform().GetPosition()), gap, 0.05F)
            << "stands between the radii";

        pet->characterLocomotion.FollowTarget(nullptr, 2.0F, 4.0F);
        // At this distance a pet that still remembered its leader would set off at once.
        leader->GetTransform().SetPosition({0.0F, 0.0F, 20.0F});
        const Vector3 here = Position(*pet);
        Step(30);
        EXPECT_LT(Flat(Position(*pet), here), 0.05F) << "without a target it stands";
    }
}

TEST_F(GoToStrategyTest, ATurnTakesNoTimeWhenTheCharacterCannotTurn)
{
    Floor();
    Character* walker = Walker({0.0F, 0.0F, 0.0F});
    CharacterLocomotion& motor = walker->characterLocomotion;
    // The default turning speed is 540 degrees a second, so a quarter turn takes about 0.167 s.
    EXPECT_NEAR(motor.TurnDuration(90.0F), 90.0F / 540.0F, 1e-6F);
    // Dividing by these speeds would give an infinite or a negative duration; both must come out
    // as 0.
    for (const float speed : {0.0F, -90.0F})
    {
        motor.angularSpeed = speed;
        EXPECT_EQ(motor.TurnDuration(90.0F), 0.0F) << speed;
    }
}

} // namespace
} // namespace Loomwork::Characters
