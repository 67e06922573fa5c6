/*
 * Checks how a character moves on a simulated capsule: falls, jump chains, walking speed, turning,
 * dashes, slides, scripted movement, teleports and pushing. A test builds a small scene of boxes,
 * sets state on the character's locomotion object, advances game time in frames of 1/60 s and
 * reads the outcome from the capsule, the transform or the events. The fixture records jump and
 * land events in two lists shared by the heroes it builds. Where a test runs several cases, it
 * rebuilds the world for each, so pointers to a hero or box hold only within one case.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/physics/Rigidbody.h"
#include "engine/time/Time.h"
#include "loomwork/characters/Character.h"
#include "loomwork/characters/ILocomotionSystem.h"
#include "loomwork/characters/LocomotionSystemDirectional.h"
#include "tests/engine/physics/PhysicsTestSupport.h"

namespace Loomwork::Characters
{
namespace
{

using Engine::Quaternion;
using Engine::Time;
using Engine::Vector3;

// Masks out the vertical part before measuring, because a grounded capsule still carries a
// downward speed that would otherwise be counted as walking speed.
float Horizontal(const Vector3& v)
{
    return Vector3::Scale(v, ILocomotionSystem::HORIZONTAL_PLANE).Magnitude();
}

class CharacterMotorTest : public Engine::Testing::PhysicsFixture
{
protected:
    // The yaw is set before the Character is added, so the component starts out with the requested
    // facing. The event passes the zero-based index in the chain, so jumps holds 0 where Jump()
    // returned 1.
    Character* Hero(const Vector3& feet, float yawDegrees = 0.0F)
    {
        Engine::CharacterController* controller = ControllerAt("Hero", feet);
        controller->GetGameObject().GetTransform().SetRotation(Quaternion::Euler(0.0F, yawDegrees, 0.0F));
        auto* character = controller->GetGameObject().AddComponent<Character>();
        character->onJump.AddListener([this](std::int32_t chain) { jumps.push_back(chain); });
        character->onLand.AddListener([this](float speed) { landings.push_back(speed); });
        return character;
    }
    // Settled on the ground and past the time between jumps that counts from creation.
    Character* StandingHero(float yawDegrees = 0.0F)
    {
        Ground();
        Character* hero = Hero({0.0F, 0.0F, 0.0F}, yawDegrees);
        // 0.6 s leaves a margin of 0.1 s over the time between jumps. Settling adds no entry to
        // landings, which lets a test count its own landings from zero.
        Advance(0.6);
        return hero;
    }
    static Engine::CharacterController& Capsule(Character& character)
    {
        return *character.GetGameObject().GetComponent<Engine::CharacterController>();
    }
    static Vector3 Position(Character& character)
    {
        return character.GetGameObject().GetTransform().GetPosition();
    }
    static Quaternion Rotation(Character& character)
    {
        return character.GetGameObject().GetTransform().GetRotation();
    }

    // Walks a hero off the +x edge of a 4×4 platform; returns the game time it lost the ground.
    double WalkOffLedge(Character*& hero)
    {
        // The box is 1 high and centred at -0.5, so its top lies at y = 0 and its edge at x = 2. A
        // yaw of 90 degrees already faces +x, so the hero sets off at full speed without turning
        // first.
        BoxAt("Platform", {0.0F, -0.5F, 0.0F}, {4.0F, 1.0F, 4.0F});
        hero = Hero({0.0F, 0.0F, 0.0F}, 90.0F);
        Advance(0.6);
        hero->characterLocomotion.SetDirectionalDirection({1.0F, 0.0F, 0.0F});
        for (int frame = 0; frame < 120 && Capsule(*hero).IsGrounded(); ++frame)
            Step();
        EXPECT_FALSE(Capsule(*hero).IsGrounded());
        // It keeps walking, away from the edge, so nothing can catch it again.
        return Time::GameTime();
    }
    void AdvanceTo(double gameTime)
    {
        // The tolerance absorbs rounding in the summed frame times; without it a clock reading
        // just under the target would run one frame too many.
        while (Time::GameTime() + 1e-6 < gameTime)
            Step();
    }

    std::vector<std::int32_t> jumps;
    std::vector<float> landings;
};

TEST_F(CharacterMotorTest, AFallLandsOnceWithItsImpactSpeedAndAGroundedCharacterNeverLands)
{
    Ground();
    Character* faller = Hero({0.0F, 3.0F, 0.0F});
    Advance(2.0);
    // Fatal, because the next line reads landings[0], which does not exist if no landing was
    // recorded.
    ASSERT_EQ(landings.size(), 1U);
    EXPECT_LT(landings[0], -5.0F); // about 7.3 units per second after a 2.7-unit drop
    EXPECT_TRUE(faller->IsGrounded());
    EXPECT_NEAR(Position(*faller).y, 0.0F, 0.15F);
    // Grounded, the vertical speed stays above the floor instead of building up.
    EXPECT_GE(faller->characterLocomotion.verticalSpeed, CharacterLocomotion::MAX_GROUND_VSPEED - 0.2F);
    Advance(1.0);
    EXPECT_EQ(landings.size(), 1U);
}

TEST_F(CharacterMotorTest, AJumpCountsItsChainAndTheTimeBetweenJumpsRefusesAQuickSecond)
{
    Character* hero = StandingHero();
    hero->characterLocomotion.jumpTimes = 2;
    EXPECT_EQ(hero->characterLocomotion.Jump(), 1);
    Advance(0.4);
    EXPECT_EQ(hero->characterLocomotion.Jump(), -1); // 0.4 s after the first, 0.5 s are needed
    Advance(0.15);
    // 0.4 + 0.15 = 0.55 s since the first jump, so the wait is over. The refused call in between
    // neither restarted the wait nor used up a jump.
    EXPECT_EQ(hero->characterLocomotion.Jump(), 2); // in the air, the chain's second jump
    EXPECT_EQ(jumps, (std::vector<std::int32_t>{0, 1}));
    // 0.6 s is longer than the wait between jumps, so the refusal that follows can only come from
    // the used-up chain.
    Advance(0.6);
    EXPECT_EQ(hero->characterLocomotion.Jump(), -1); // the chain is used up in the air
    Advance(3.0);
    EXPECT_EQ(hero->characterLocomotion.jumpChain, 0); // back on the ground
    EXPECT_EQ(landings.size(), 1U);
    EXPECT_EQ(hero->characterLocomotion.Jump(), 1);
}

TEST_F(CharacterMotorTest, ACharacterJumpsAtOnceOrAfterItsDelay)
{
    Character* hero = StandingHero();
    hero->Jump();
    EXPECT_EQ(jumps, (std::vector<std::int32_t>{0}));
    EXPECT_FLOAT_EQ(hero->characterLocomotion.verticalSpeed, 6.0F);
    // Long enough to land, which resets the chain; the delayed jump therefore reports index 0
    // again instead of 1.
    Advance(2.0);
    hero->StartRoutine(hero->DelayJump(0.5F, 3.0F));
    Advance(0.4);
    EXPECT_EQ(jumps.size(), 1U);
    Advance(0.15);
    EXPECT_EQ(jumps, (std::vector<std::int32_t>{0, 0}));
    EXPECT_GT(hero->GetGameObject().GetTransform().GetPosition().y, 0.05F);
}

TEST_F(CharacterMotorTest, RefusedJumpsChangeNothing)
{
    Character* hero = StandingHero();
    // The two flags are tried one at a time, with canJump restored before isBusy is set, so each
    // refusal has a single cause.
    hero->characterLocomotion.canJump = false;
    EXPECT_EQ(hero->characterLocomotion.Jump(), -1);
    hero->characterLocomotion.canJump = true;
    hero->characterLocomotion.isBusy = true;
    EXPECT_EQ(hero->characterLocomotion.Jump(), -1);
    EXPECT_TRUE(jumps.empty());
    EXPECT_EQ(hero->characterLocomotion.jumpChain, 0);
}

TEST_F(CharacterMotorTest, WalkingOffALedgeSpendsNoJumpOfTheChain)
{
    Character* hero = nullptr;
    const double left = WalkOffLedge(hero);
    // 0.35 s is past the 0.3 s in which the ground still counts, so this jump is made in the air
    // and is still the chain's first.
    AdvanceTo(left + 0.35);
    EXPECT_EQ(hero->characterLocomotion.jumpChain, 0);
    EXPECT_EQ(hero->characterLocomotion.Jump(), 1);
}

TEST_F(CharacterMotorTest, WithoutAirJumpsTheGroundStillCountsForThreeTenthsOfASecondAfterLeavingIt)
{
    // The two times lie 0.1 s and 0.05 s to either side of the 0.3 s limit, at least three frames,
    // so frame rounding cannot decide the outcome.
    for (const auto& [after, accepted] : std::vector<std::pair<double, bool>>{{0.2, true}, {0.35, false}})
    {
        RecreateWorld();
        Character* hero = nullptr;
        const double left = WalkOffLedge(hero);
        hero->characterLocomotion.jumpTimes = 0;
        AdvanceTo(left + after);
        EXPECT_EQ(hero->characterLocomotion.Jump() == 1, accepted) << after << " s after leaving";
    }
}

TEST_F(CharacterMotorTest, TopSpeedFollowsRunningAndTheInputsMagnitude)
{
    struct Case
    {
        bool canRun;
        Vector3 input;
        float speed;
    };
    // Running goes at 4 and walking at 2. An input shorter than 1 scales the speed, 0.5 × 4 = 2,
    // while a longer one is capped, so 2 still gives 4.
    for (const Case& c : std::vector<Case>{{true, {1, 0, 0}, 4.0F},
                                           {false, {1, 0, 0}, 2.0F},
                                           {true, {0.5F, 0, 0}, 2.0F},
                                           {true, {2, 0, 0}, 4.0F}})
    {
        RecreateWorld();
        Character* hero = StandingHero(90.0F); // already facing +x
        hero->characterLocomotion.canRun = c.canRun;
        hero->characterLocomotion.SetDirectionalDirection(c.input);
        Advance(0.5);
        EXPECT_NEAR(Horizontal(Capsule(*hero).GetVelocity()), c.speed, 0.05F)
            << "input " << c.input.x << (c.canRun ? " running" : " walking");
        // Motion 2 is running and 1 is walking. Half input yields 1 although running is allowed,
        // because its speed of 2 stays below the 2.5 used here to tell them apart.
        EXPECT_EQ(hero->GetCharacterMotion(), c.canRun && c.speed > 2.5F ? 2 : 1);
    }
}

TEST_F(CharacterMotorTest, MovingAgainstTheFacingGoesAtHalfSpeedUntilTurnedWithinNinetyDegrees)
{
    Character* hero = StandingHero(0.0F); // facing +z
    hero->characterLocomotion.SetDirectionalDirection({0.0F, 0.0F, -1.0F});
    // After one frame the facing is still 171 degrees off the direction of travel, so the run
    // speed of 4 is halved.
    Step();
    EXPECT_NEAR(Horizontal(Capsule(*hero).GetVelocity()), 2.0F, 0.05F);
    // 540 degrees per second turn it 9 degrees a frame.
    EXPECT_NEAR(Quaternion::Angle(Rotation(*hero), Quaternion::Identity()), 9.0F, 0.1F);
    Advance(0.5);
    EXPECT_NEAR(Horizontal(Capsule(*hero).GetVelocity()), 4.0F, 0.05F);
    EXPECT_NEAR(Quaternion::Angle(Rotation(*hero), Quaternion::Euler(0.0F, 180.0F, 0.0F)), 0.0F, 0.1F);
}

TEST_F(CharacterMotorTest, NothingToLookAtKeepsTheFacing)
{
    Character* hero = StandingHero(90.0F);
    Advance(0.2); // no input
    EXPECT_NEAR(Quaternion::Angle(Rotation(*hero), Quaternion::Euler(0.0F, 90.0F, 0.0F)), 0.0F, 0.1F);
    // Facing a target that stands at the character's own feet gives no direction, not the identity.
    hero->characterLocomotion.faceDirection = CharacterLocomotion::FACE_DIRECTION::Target;
    hero->characterLocomotion.faceDirectionTarget.target = Core::TargetPosition::Target::Position;
    hero->characterLocomotion.faceDirectionTarget.targetPosition = Position(*hero);
    // At 540 degrees per second 0.2 s allows a turn of 108 degrees, enough to get from 90 to the
    // identity, so a wrong fallback would show in full.
    Advance(0.2);
    EXPECT_NEAR(Quaternion::Angle(Rotation(*hero), Quaternion::Euler(0.0F, 90.0F, 0.0F)), 0.0F, 0.1F);
    // A real target turns it.
    hero->characterLocomotion.faceDirectionTarget.targetPosition =
        Position(*hero) + Vector3{0.0F, 0.0F, -5.0F};
    Advance(0.5);
    EXPECT_NEAR(Quaternion::Angle(Rotation(*hero), Quaternion::Euler(0.0F, 180.0F, 0.0F)), 0.0F, 0.1F);
}

TEST_F(CharacterMotorTest, ADashTravelsAboutItsImpulseAndEndsBelowTheRunSpeed)
{
    Character* hero = StandingHero(0.0F);
    int dashes = 0;
    hero->onDash.AddListener([&dashes] { ++dashes; });
    const Vector3 start = Position(*hero);
    ASSERT_TRUE(hero->Dash({1.0F, 0.0F, 0.0F}, 5.0F, 0.0F, 10.0F));
    EXPECT_EQ(dashes, 1);
    ILocomotionSystem* strategy = hero->characterLocomotion.GetCurrentLocomotionSystem();
    int frames = 0;
    // The state flag has to agree with the strategy in every frame, including the one in which the
    // dash ends. The bound of 300 frames keeps an endless dash from hanging the test.
    while (strategy->IsDashing() && frames < 300)
    {
        Step();
        ++frames;
        EXPECT_EQ(hero->characterState.isDashing, strategy->IsDashing() ? 1.0F : 0.0F);
    }
    EXPECT_FALSE(strategy->IsDashing());
    EXPECT_LT(strategy->dashVelocity.Magnitude(), hero->characterLocomotion.runSpeed);
    // The decay from the start speed would cover about 5 units (4.6 in frames of 1/60 s); ending
    // below the run speed gives up the last 0.4 of it.
    const Vector3 travel = Position(*hero) - start;
    // With drag 10, a remaining speed of 4 is worth 4 / 10 = 0.4 units of travel, and 4.6 - 0.4 =
    // 4.2.
    EXPECT_NEAR(travel.x, 4.2F, 0.1F);
    EXPECT_NEAR(travel.z, 0.0F, 1e-3F);
    EXPECT_NEAR(Quaternion::Angle(Rotation(*hero), Quaternion::Identity()), 0.0F, 0.1F); // facing kept

    hero->characterLocomotion.isBusy = true;
    EXPECT_FALSE(hero->Dash({1.0F, 0.0F, 0.0F}, 5.0F, 0.0F, 10.0F));
    EXPECT_EQ(dashes, 1);
}

TEST_F(CharacterMotorTest, ADashStartedWhileTheGameIsPausedStaysFinite)
{
    Character* hero = StandingHero(0.0F);
    Time::SetTimeScale(0.0F);
    // Runs a frame at time scale 0 so that the dash starts while the frame time is zero. Its start
    // speed then has to come from the limit, 5 × 10 = 50.
    Step();
    hero->Dash({0.0F, 0.0F, 1.0F}, 5.0F, 0.0F, 10.0F);
    const Vector3 velocity = hero->characterLocomotion.GetCurrentLocomotionSystem()->dashVelocity;
    EXPECT_NEAR(velocity.z, 50.0F, 1e-3F); // the limit: impulse × drag
    // The dash has to survive three frames of zero length, then carry the hero forward during the
    // half second that follows.
    Step(3);
    Time::SetTimeScale(1.0F);
    Step(30);
    const Vector3 position = Position(*hero);
    EXPECT_TRUE(std::isfinite(position.x) && std::isfinite(position.y) && std::isfinite(position.z));
    EXPECT_GT(position.z, 3.0F);
}

TEST_F(CharacterMotorTest, LosingControlStopsTheCharacterAndIsAnnouncedOncePerChange)
{
    Character* hero = StandingHero(90.0F);
    std::vector<bool> changes;
    hero->onIsControllable.AddListener([&changes](bool value) { changes.push_back(value); });
    hero->characterLocomotion.SetDirectionalDirection({1.0F, 0.0F, 0.0F});
    Advance(0.3);
    hero->characterLocomotion.SetIsControllable(false);
    hero->characterLocomotion.SetIsControllable(false);
    Advance(0.2);
    // The test never clears the walking input; losing control alone brings the speed to zero.
    EXPECT_NEAR(Horizontal(Capsule(*hero).GetVelocity()), 0.0F, 1e-3F);
    hero->characterLocomotion.SetIsControllable(true);
    EXPECT_EQ(changes, (std::vector<bool>{false, true}));
    EXPECT_TRUE(hero->IsControllable());
}

TEST_F(CharacterMotorTest, ATeleportPlacesAndTurnsTheCharacterAndLeavesItStanding)
{
    Character* hero = StandingHero(0.0F);
    hero->characterLocomotion.SetDirectionalDirection({0.0F, 0.0F, 1.0F});
    Advance(0.3);
    const Quaternion facing = Quaternion::Euler(0.0F, -90.0F, 0.0F);
    // The hero is walking along +z when it is moved. Teleport has to replace that direction too,
    // or the half second below would carry it away from the new place and turn it back.
    hero->characterLocomotion.Teleport({10.0F, 0.0F, 10.0F}, facing);
    EXPECT_TRUE(Vector3::Approximately(Position(*hero), {10.0F, 0.0F, 10.0F}));
    EXPECT_TRUE(
        Vector3::Approximately(hero->characterLocomotion.GetMovementDirection(), {-1.0F, 0.0F, 0.0F}, 1e-4F));
    Advance(0.5);
    EXPECT_NEAR(Position(*hero).x, 10.0F, 0.01F);
    EXPECT_NEAR(Position(*hero).z, 10.0F, 0.01F);
    EXPECT_NEAR(Quaternion::Angle(Rotation(*hero), facing), 0.0F, 0.1F);
}

TEST_F(CharacterMotorTest, AFaceSteeperThanTheSlopeLimitSlidesTheCharacterDownAtTheRunSpeed)
{
    Ground();
    // A 60° face rising towards +x.
    Engine::GameObject* slope = BoxAt("Slope", {0.0F, 2.0F, 0.0F}, {8.0F, 1.0F, 8.0F});
    slope->GetTransform().SetRotation(Quaternion::Euler(0.0F, 0.0F, 60.0F));
    // Puts the feet about 0.14 from the tilted box's upper face, measured along its normal, so the
    // hero meets the slope before the ground.
    Character* hero = Hero({-1.2F, 1.2F, 0.0F});
    hero->characterLocomotion.pushForce = 1.0F;
    bool slid = false;
    // Stops at the first sliding frame, so the normal and slide direction read below belong to the
    // slope and not to the ground at its foot.
    for (int frame = 0; frame < 120 && !slid; ++frame)
    {
        Step();
        slid = hero->characterState.isSliding == 1.0F;
    }
    ASSERT_TRUE(slid);
    const Vector3 normal = hero->characterLocomotion.terrainNormal;
    EXPECT_NEAR(Vector3::Angle(normal, Vector3::Up()), 60.0F, 1.0F);
    const Vector3 slide = hero->characterLocomotion.GetCurrentLocomotionSystem()->slideDirection;
    EXPECT_NEAR(slide.Magnitude(), 4.0F, 1e-3F);
    // Reflecting straight down off the normal (-0.87, 0.5, 0) gives (-0.87, -0.5, 0), downwards
    // and away from the rise. A reflection keeps the length of 1, so the slide's length is the run
    // speed of 4.
    EXPECT_TRUE(Vector3::Approximately(slide, Vector3::Reflect(Vector3::Down(), normal) * 4.0F, 1e-3F));
}

TEST_F(CharacterMotorTest, AScriptedMovementFollowsItsCurvesAlongTheCharactersOwnAxesAndThenEnds)
{
    Character* hero = StandingHero(90.0F); // its forward is +x, its right -z
    hero->characterLocomotion.SetDirectionalDirection({0.0F, 0.0F, 1.0F});
    const Vector3 start = Position(*hero);
    // Cumulative displacement: 1 forward and 0.5 to the side at the end, scaled by the impulse 3.
    hero->RootMovement(3.0F, 0.5F, 0.0F, Engine::AnimationCurve::Linear(0.0F, 0.0F, 1.0F, 1.0F),
                       Engine::AnimationCurve::Linear(0.0F, 0.0F, 1.0F, 0.5F), Engine::AnimationCurve());
    ILocomotionSystem* strategy = hero->characterLocomotion.GetCurrentLocomotionSystem();
    EXPECT_TRUE(strategy->IsRootMoving());
    Step(15); // a quarter of a second: half way
    // Half way the curves give 0.5 and 0.25; times 3 that is 1.5 forward along +x and 0.75 to the
    // right along -z. The tolerances allow for one of the movement's 30 frames: 3 / 30 = 0.1 and
    // 1.5 / 30 = 0.05.
    EXPECT_NEAR(Position(*hero).x - start.x, 1.5F, 0.11F);
    EXPECT_NEAR(Position(*hero).z - start.z, -0.75F, 0.06F);
    Advance(0.5);
    EXPECT_FALSE(strategy->IsRootMoving());
    const Vector3 end = Position(*hero);
    EXPECT_NEAR(end.x - start.x, 3.0F, 0.11F);
    EXPECT_NEAR(end.z - start.z, -1.5F, 0.06F);
    // The earlier walking direction was dropped: the character stands afterwards.
    Advance(0.3);
    EXPECT_TRUE(Vector3::Approximately(Position(*hero), end, 1e-3F));
}

TEST_F(CharacterMotorTest, ChangingTheHeightKeepsTheCapsuleOnTheCharactersFeet)
{
    Character* hero = StandingHero();
    hero->characterLocomotion.ChangeHeight(1.0F);
    EXPECT_FLOAT_EQ(Capsule(*hero).height, 1.0F);
    EXPECT_TRUE(Vector3::Approximately(Capsule(*hero).center, {0.0F, 0.5F, 0.0F}));
    // A 1.5-unit passage is walked under now.
    BoxAt("Lintel", {0.0F, 2.0F, 3.0F}, {4.0F, 1.0F, 1.0F});
    hero->characterLocomotion.SetDirectionalDirection({0.0F, 0.0F, 1.0F});
    Advance(1.5);
    // The lintel's underside is at 2 - 0.5 = 1.5 and its far side at z = 3.5, so a hero beyond z =
    // 4 has passed through.
    EXPECT_GT(Position(*hero).z, 4.0F);
}

TEST_F(CharacterMotorTest, WalkingIntoABodyShovesItByThePushForceAndStandingOnOneDoesNot)
{
    float shoved[2] = {};
    // The run with a push force of 0 is the baseline, so the comparison measures the push itself
    // and not a displacement by mere contact.
    for (int pushing = 0; pushing < 2; ++pushing)
    {
        RecreateWorld();
        Character* hero = StandingHero(0.0F);
        hero->characterLocomotion.pushForce = pushing != 0 ? 1.0F : 0.0F;
        Engine::GameObject* crate = BoxAt("Crate", {0.0F, 0.5F, 1.5F}, {1.0F, 1.0F, 1.0F});
        crate->AddComponent<Engine::Rigidbody>()->mass = 1.0F;
        Advance(0.2);
        hero->characterLocomotion.SetDirectionalDirection({0.0F, 0.0F, 1.0F});
        Advance(1.0);
        shoved[pushing] = crate->GetTransform().GetPosition().z - 1.5F;
    }
    EXPECT_GT(shoved[1], shoved[0] + 0.5F);

    // Seen from above (the hit's normal within 5° of up) a body is ground, not something to shove.
    RecreateWorld();
    Ground();
    Engine::GameObject* crate = BoxAt("Crate", {0.0F, 0.5F, 0.0F}, {2.0F, 1.0F, 2.0F});
    crate->AddComponent<Engine::Rigidbody>()->mass = 1.0F;
    // The crate's top is at y = 1, so the rider comes down on it from 0.2 above and touches it
    // from above only.
    Character* rider = Hero({0.0F, 1.2F, 0.0F});
    Advance(1.0);
    EXPECT_TRUE(rider->IsGrounded());
    EXPECT_NEAR(Horizontal(crate->GetTransform().GetPosition()), 0.0F, 0.01F);

    // With the fixed steps stopped (a step of 0) walking into a body shoves nothing, rather than
    // leaving it an infinite force to take when the steps start again.
    RecreateWorld();
    Character* pusher = StandingHero(0.0F);
    Engine::GameObject* box = BoxAt("Crate", {0.0F, 0.5F, 1.2F}, {1.0F, 1.0F, 1.0F});
    box->AddComponent<Engine::Rigidbody>()->mass = 1.0F;
    Advance(0.2);
    Time::SetFixedDeltaTime(0.0F);
    pusher->characterLocomotion.SetDirectionalDirection({0.0F, 0.0F, 1.0F});
    Advance(0.5);
    // The input is cleared before the steps resume, so a later shift of the box would have to come
    // from a force stored up meanwhile.
    pusher->characterLocomotion.SetDirectionalDirection(Vector3::Zero());
    Time::SetFixedDeltaTime(0.02F);
    Advance(0.5);
    const Vector3 rest = box->GetTransform().GetPosition();
    EXPECT_TRUE(std::isfinite(rest.x) && std::isfinite(rest.y) && std::isfinite(rest.z));
    EXPECT_NEAR(rest.z, 1.2F, 0.05F);
}

} // namespace
} // namespace Loomwork::Characters
