/*
 * Exercises the whole chain from a character's movement to its model's animation, using the
 * shipped hero content. SpawnHero loads and places the hero, caches its character, driver and
 * animator, and lets it settle; a test then gives movement or calls the driver, plays frames with
 * Step or Advance, and reads the result. Param reads what reached the model's animator, while
 * GetParamValue reads the driver's own smoothed value, so the two can be compared. Content root,
 * resource caches and time scale are shared through statics, so they have to be put back after
 * use.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "engine/animation/AnimationClip.h"
#include "engine/animation/AnimationGraph.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/animation/AvatarMask.h"
#include "engine/assets/Assets.h"
#include "engine/content/ContentRoot.h"
#include "engine/content/ObjectCopier.h"
#include "engine/content/Resources.h"
#include "engine/math/Mathf.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/render/RenderTypes.h"
#include "engine/time/Time.h"
#include "loomwork/characters/Character.h"
#include "loomwork/characters/CharacterAnimator.h"
#include "loomwork/characters/CharacterAnimatorEvents.h"
#include "loomwork/characters/CharacterState.h"
#include "loomwork/characters/CharactersTypes.h"
#include "tests/engine/physics/PhysicsTestSupport.h"

namespace Loomwork::Characters
{
namespace
{

using Engine::Quaternion;
using Engine::Vector3;
using Hashes = CharacterAnimator;

// The root comes from the environment so the tests can run from any directory. With the variable
// unset, the path is relative to the working directory, which must then be the one holding
// content.
std::filesystem::path ShippedContent()
{
    const char* source = std::getenv("QUILLMARK_SOURCE_DIR");
    return std::filesystem::path(source != nullptr ? source : ".") / "content";
}

// The shipped hero character (capsule, character, animation driver and the skinned model) on
// flat ground, driven by its own motor.
class CharacterAnimatorTest : public Engine::Testing::PhysicsFixture
{
protected:
    // The types are registered before any content is loaded, since the hero's components are
    // created from stored data and their types must be known by then.
    void SetUp() override
    {
        PhysicsFixture::SetUp();
        RegisterCharactersTypes();
        Engine::RegisterPhysicsTypes();
        Engine::RegisterRenderTypes(); // the model's skinned mesh
        Engine::Resources::SetContentRoot(Engine::ContentRoot(ShippedContent(), "content"));
    }
    // Undoes SetUp in reverse: the loaded resources go first, then the root is set to a default
    // one so that no later test inherits this path, and the base fixture is torn down last.
    void TearDown() override
    {
        Engine::Resources::Clear();
        Engine::Assets::Clear();
        Engine::Resources::SetContentRoot(Engine::ContentRoot());
        PhysicsFixture::TearDown();
    }

    // The hero standing on the ground, settled past its first frames.
    void SpawnHero(float yawDegrees = 0.0F, bool ground = true)
    {
        // The ramp test passes false, because it lays its own surface and a flat floor would get
        // in the way.
        if (ground)
            Ground();
        Engine::GameObject* source =
            Engine::Resources::Load<Engine::GameObject>("Characters/Hero/HeroCharacter");
        ASSERT_NE(source, nullptr);
        Engine::GameObject* object =
            Engine::ObjectCopier::Instantiate(*source, Vector3(), Quaternion::Euler(0.0F, yawDegrees, 0.0F));
        ASSERT_NE(object, nullptr);
        hero = object->GetComponent<Character>();
        driver = object->GetComponent<CharacterAnimator>();
        ASSERT_NE(hero, nullptr);
        ASSERT_NE(driver, nullptr);
        // This pointer is a snapshot. Param and InState read through it, so a test that changes
        // the model has to assign the new animator here before using them again.
        model = driver->GetAnimator();
        ASSERT_NE(model, nullptr);
        // Added before the settling time, so a step heard while the hero merely stands would also
        // be recorded and would fail the test that expects none.
        hero->onStep.AddListener([this](CharacterLocomotion::STEP step) { steps.push_back(step); });
        Advance(0.6);
    }
    // The direction stays in force over the following frames until another is given, and a zero
    // vector stops the hero. Its length scales the speed: a length of 0.5 asks for half the run
    // speed.
    void Walk(const Vector3& direction) { hero->characterLocomotion.SetDirectionalDirection(direction); }
    // Reads from the model's animator rather than from the driver, so a value that was computed
    // but never written shows up as a failure.
    float Param(std::int32_t hash) const { return model->GetFloat(hash); }
    bool InState(const char* name) const { return model->GetCurrentStateInfo(0).IsName(name); }

    // Plain pointers filled by SpawnHero. A test that recreates the world must spawn again before
    // using them.
    Character* hero = nullptr;
    CharacterAnimator* driver = nullptr;
    Engine::Animator* model = nullptr;
    // Every step reported since the spawn, in order, until a test clears the list.
    std::vector<CharacterLocomotion::STEP> steps;
};

// The links are checked in both directions, because the character, driver and event receiver each
// hold a reference to another of them.
TEST_F(CharacterAnimatorTest, TheShippedHeroFindsItsCharacterModelAndGraph)
{
    SpawnHero();
    EXPECT_EQ(hero->GetCharacterAnimator(), driver);
    EXPECT_EQ(driver->character.Get(), hero);
    ASSERT_NE(driver->GetCharacterAnimation(), nullptr);
    EXPECT_EQ(model->GetGraph(), driver->GetCharacterAnimation()->GetGraph());
    EXPECT_NE(driver->animEvents.Get(), nullptr);
    EXPECT_EQ(driver->animEvents->character.Get(), hero);
    // The event receiver must sit on the model's own object, beside the animator, not on the
    // hero's root object.
    EXPECT_EQ(&driver->animEvents->GetGameObject(), &model->GetGameObject());
    EXPECT_TRUE(InState("Grounded"));
    EXPECT_EQ(&driver->GetHeadTransform(), model->GetBoneTransform(Engine::HumanoidBone::Head));
}

// The forward and sideways values are signed shares of the run speed, while the overall movement
// value is a size without direction.
TEST_F(CharacterAnimatorTest, RunningAheadBackingAwayAndStoppingDriveTheSpeedParameters)
{
    SpawnHero();
    // Facing the camera's way without a camera keeps the facing, so the hero can back away.
    hero->characterLocomotion.faceDirection = CharacterLocomotion::FACE_DIRECTION::CameraDirection;
    Walk({0.0F, 0.0F, 1.0F});
    Advance(1.0);
    EXPECT_NEAR(Param(Hashes::HASH_MOVE_FORWARD_SPEED), 1.0F, 0.02F);
    EXPECT_NEAR(Param(Hashes::HASH_MOVEMENT_SPEED), 1.0F, 0.02F);
    EXPECT_NEAR(Param(Hashes::HASH_MOVE_SIDES_SPEED), 0.0F, 0.02F);

    // Half a length backwards gives -0.5 ahead but +0.5 for the overall movement.
    Walk({0.0F, 0.0F, -0.5F});
    Advance(1.0);
    EXPECT_NEAR(Param(Hashes::HASH_MOVE_FORWARD_SPEED), -0.5F, 0.02F);
    EXPECT_NEAR(Param(Hashes::HASH_MOVEMENT_SPEED), 0.5F, 0.02F);

    // Standing: the springs settle on exactly 0, not on tiny remainders.
    Walk(Vector3());
    // Long enough for the smoothing to finish, so the checks that follow can ask for exact
    // equality instead of a tolerance.
    Advance(1.5);
    EXPECT_EQ(Param(Hashes::HASH_MOVE_FORWARD_SPEED), 0.0F);
    EXPECT_EQ(Param(Hashes::HASH_MOVE_SIDES_SPEED), 0.0F);
    EXPECT_EQ(Param(Hashes::HASH_MOVEMENT_SPEED), 0.0F);
    EXPECT_EQ(Param(Hashes::HASH_VERTICAL_SPEED), 0.0F);
    EXPECT_EQ(Param(Hashes::HASH_IS_GROUNDED), 1.0F);
    EXPECT_TRUE(InState("Grounded"));
}

// The parameters are speeds relative to the run speed, and a run speed of 0 leaves no such ratio.
// The driver must write 0 then, and must not let a non-finite number into its smoothed values.
TEST_F(CharacterAnimatorTest, ARunSpeedOfZeroWritesStandingStillAndLeavesTheSpringsSound)
{
    SpawnHero();
    hero->characterLocomotion.runSpeed = 0.0F;
    // A dash still moves a character that cannot run.
    hero->Dash({0.0F, 0.0F, 1.0F}, 3.0F, 0.2F, 10.0F);
    Advance(0.2);
    // Makes sure the character is really moving, otherwise the zeros below would also come from
    // one that stands still.
    ASSERT_GT(hero->GetCharacterState().forwardSpeed.Magnitude(), 0.1F);
    EXPECT_EQ(Param(Hashes::HASH_MOVE_FORWARD_SPEED), 0.0F);
    EXPECT_EQ(Param(Hashes::HASH_MOVEMENT_SPEED), 0.0F);

    // A non-finite value stored in a smoothed channel would spoil each later frame too, so
    // reaching 1 after the run speed returns shows that none was stored.
    hero->characterLocomotion.runSpeed = 4.0F;
    Walk({0.0F, 0.0F, 1.0F});
    Advance(1.5);
    EXPECT_NEAR(Param(Hashes::HASH_MOVE_FORWARD_SPEED), 1.0F, 0.02F);
}

// Tests the smoothing channel on its own, without a hero. Get takes the target and a smoothing
// time and reads the length of the frame from the clock, which is why each call is preceded by a
// frame of a chosen length.
TEST_F(CharacterAnimatorTest, SmoothedParametersStayFiniteOverStillHugeAndReversedFrames)
{
    using AnimFloat = CharacterAnimator::AnimFloat;
    // The length is set before the step, so that the clock already reports it when a channel is
    // read afterwards.
    auto frameOf = [this](float seconds)
    {
        GetWorld().SetFrameDelta(seconds);
        Step();
    };
    // The first read jumps to the target with no velocity.
    AnimFloat channel;
    frameOf(1.0F / 60.0F);
    // Starting from 0 instead would make every parameter sweep up from nothing on a character's
    // first frame.
    EXPECT_EQ(channel.Get(0.7F, 0.1F), 0.7F);
    EXPECT_EQ(channel.velocity, 0.0F);

    enum class Expect
    {
        Unmoved,    // exactly where it was
        PartWay,    // strictly between where it was and the target
        AtTheTarget // within a thousandth of the written target (exactly 0 when that is 0)
    };
    struct Case
    {
        const char* what;
        float delta;  // seconds the frame lasts (the clock takes a negative one as 0)
        float target; // from 0.7 at rest, or already moving towards 1 when `moving`
        bool moving;
        Expect expect;
        float written = 0.0F; // for AtTheTarget
    };
    const Case cases[] = {
        {"a still frame holds the value", 0.0F, 1.0F, false, Expect::Unmoved},
        {"a still frame holds a moving value", 0.0F, 1.0F, true, Expect::Unmoved},
        {"a backwards frame counts as still", -0.5F, 1.0F, false, Expect::Unmoved},
        {"one ordinary frame moves part of the way", 1.0F / 60.0F, 1.0F, false, Expect::PartWay},
        {"a long hitch lands on the target", 5.0F, -1.0F, true, Expect::AtTheTarget, -1.0F},
        {"an absurd hitch lands on the target", 1e30F, 1.0F, true, Expect::AtTheTarget, 1.0F},
        {"a hitch to near zero writes exactly 0", 5.0F, 0.004F, true, Expect::AtTheTarget, 0.0F},
    };
    // Each case gets a fresh channel, so neither value nor velocity carries over from the one
    // before.
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        AnimFloat value;
        // Set places the channel at 0.7 and counts as its first value, so the next Get smooths
        // from there instead of jumping to its target.
        value.Set(0.7F);
        if (c.moving)
        {
            // One ordinary frame towards 1 gives the channel an upward velocity. The cases that
            // then aim at -1 or 0.004 therefore start out moving the wrong way.
            frameOf(1.0F / 60.0F);
            value.Get(1.0F, 0.1F);
            ASSERT_GT(value.velocity, 0.0F);
        }
        // Taken after the optional warm-up frame, so a moving case is compared with where it had
        // got to, not with 0.7.
        const float start = value.value;
        frameOf(c.delta);
        const float result = value.Get(c.target, 0.1F);
        ASSERT_TRUE(std::isfinite(result));
        ASSERT_TRUE(std::isfinite(value.velocity));
        switch (c.expect)
        {
        case Expect::Unmoved:
            EXPECT_EQ(result, start);
            break;
        case Expect::PartWay:
            // Multiplying by the whole distance makes the check work for both directions. From 0.7
            // towards 1, a result of 0.75 gives 0.05 * 0.3 and 0.25 * 0.3, both positive; a result
            // past the target turns the second product negative.
            EXPECT_GT((result - start) * (c.target - start), 0.0F) << result;
            EXPECT_GT((c.target - result) * (c.target - start), 0.0F) << result;
            break;
        case Expect::AtTheTarget:
            // A target as small as 0.004 is written as 0, so standing still reads as exactly 0 and
            // needs an exact comparison.
            if (c.written == 0.0F)
                EXPECT_EQ(result, 0.0F);
            else
                EXPECT_NEAR(result, c.written, 1e-3F);
            break;
        }
    }

    // A speed that flips from full ahead to full back passes through standing and settles on the
    // new side without overshooting it, then on exactly the target.
    AnimFloat flip;
    flip.Set(1.0F);
    float previous = 1.0F;
    // 120 frames of a sixtieth are 2 seconds, twenty times the smoothing time of 0.1, which is
    // ample for the value to come to rest.
    for (int frame = 0; frame < 120; ++frame)
    {
        frameOf(1.0F / 60.0F);
        const float value = flip.Get(-1.0F, 0.1F);
        // Never rising from frame to frame and never passing -1 together rule out both a bounce on
        // the way and an overshoot at the end.
        EXPECT_LE(value, previous);
        EXPECT_GE(value, -1.0F);
        previous = value;
    }
    EXPECT_EQ(previous, -1.0F);
    EXPECT_EQ(flip.velocity, 0.0F);
}

// The landing event is raised by hand, so the impact speed is exact and the hero never leaves the
// ground.
TEST_F(CharacterAnimatorTest, LandingsSetTheLandForceFromTheImpactAndFireLand)
{
    struct Case
    {
        bool procedural;
        float impact;    // units per second
        float landForce; // written at once
        bool firesLand;
    };
    // The force is the impact as a share of 10 units per second, limited to 1: -5 gives 0.5, -2
    // gives 0.2, and -25 is cut off at 1. Without procedural landing the same -5 leaves the force
    // at 0 and fires nothing.
    const Case cases[] = {{true, -5.0F, 0.5F, true},
                          {true, -2.0F, 0.2F, true},
                          {true, -25.0F, 1.0F, true},
                          {false, -5.0F, 0.0F, false}};
    SpawnHero();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.impact);
        // Clears a trigger left pending by an earlier case, which would otherwise pass for one
        // fired by this landing.
        model->ResetTrigger(Hashes::HASH_LAND);
        Advance(6.0); // the last landing's force has died away
        driver->useProceduralLanding = c.procedural;
        // No frame is played between this and the two checks, so both the force and the trigger
        // must be written by the listener itself, not by the next update.
        hero->onLand.Invoke(c.impact);
        EXPECT_NEAR(Param(Hashes::HASH_LAND_FORCE), c.landForce, 1e-5F);
        EXPECT_EQ(model->GetBool(Hashes::HASH_LAND), c.firesLand);
        // Half of the two-second decay has gone by, so at most 80% may be left. In the case
        // without procedural landing both sides are 0 and the check still holds.
        Advance(1.0);
        // It then dies away over about two seconds.
        EXPECT_LE(Param(Hashes::HASH_LAND_FORCE), c.landForce * 0.8F);
    }
}

TEST_F(CharacterAnimatorTest, JumpsCueTheControllerWithTheirChainAndRefusedOnesDoNot)
{
    SpawnHero();
    hero->characterLocomotion.canJump = false;
    // A refused jump must leave the trigger unset, or the model would play a jump while the
    // character stays on the ground.
    hero->Jump();
    EXPECT_FALSE(model->GetBool(Hashes::HASH_JUMP));
    Step();
    EXPECT_TRUE(InState("Grounded"));

    hero->characterLocomotion.canJump = true;
    hero->Jump();
    // The chain number counts from 1 and is written during the call to Jump, before any frame has
    // passed.
    EXPECT_EQ(model->GetInteger(Hashes::HASH_JUMP_CHAIN), 1);
    Step(2);
    EXPECT_TRUE(InState("Jump"));
    EXPECT_EQ(Param(Hashes::HASH_IS_GROUNDED), 1.0F); // still within the ground grace
    // By now the grace is over, and the smoothed grounded value has to be more than halfway down
    // from 1 while the hero is still rising.
    Advance(0.5);
    EXPECT_LT(Param(Hashes::HASH_IS_GROUNDED), 0.5F);
    EXPECT_GT(Param(Hashes::HASH_VERTICAL_SPEED), 0.0F);
}

// The cue has to come from the moment the jump takes place, not from the request, so the test
// looks shortly before and shortly after the delay ends.
TEST_F(CharacterAnimatorTest, ADelayedJumpCuesTheControllerWhenItHappensAndAirJumpsCountTheChain)
{
    SpawnHero();
    hero->characterLocomotion.jumpTimes = 2;
    // The gap must be shorter than the waits below, so that the spacing of jumps is not what
    // refuses one.
    hero->characterLocomotion.timeBetweenJumps = 0.1F;
    hero->StartRoutine(hero->DelayJump(0.3F, 6.0F));
    // 0.25 s is still within the delay of 0.3 s; the further 0.1 s brings it to 0.35 s and past
    // the jump.
    Advance(0.25);
    EXPECT_FALSE(model->GetBool(Hashes::HASH_JUMP));
    EXPECT_TRUE(InState("Grounded"));
    EXPECT_EQ(model->GetInteger(Hashes::HASH_JUMP_CHAIN), 0);
    Advance(0.1);
    EXPECT_EQ(model->GetInteger(Hashes::HASH_JUMP_CHAIN), 1);
    EXPECT_TRUE(InState("Jump"));

    // In the air, the second jump of the chain.
    Advance(0.2);
    // The next jump counts as an air jump only if the hero has not landed yet, so this is checked
    // first.
    ASSERT_FALSE(hero->characterLocomotion.GetController()->IsGrounded());
    hero->Jump();
    EXPECT_EQ(model->GetInteger(Hashes::HASH_JUMP_CHAIN), 2);
    EXPECT_TRUE(model->GetBool(Hashes::HASH_JUMP));
    // A third is refused and cues nothing.
    Step();
    // The second jump's trigger may still be pending, so it is cleared; if it is set afterwards,
    // the refused jump must have set it.
    model->ResetTrigger(Hashes::HASH_JUMP);
    // Longer than the 0.1 s between jumps, so the third jump is refused for exceeding the two
    // allowed and not for coming too soon.
    Advance(0.15);
    hero->Jump();
    EXPECT_FALSE(model->GetBool(Hashes::HASH_JUMP));
    EXPECT_EQ(model->GetInteger(Hashes::HASH_JUMP_CHAIN), 2);
}

// Unlike the test that raises the landing by hand, this one lets the motor produce the impact and
// follows it through to the state the model plays.
TEST_F(CharacterAnimatorTest, AFallLandsWithTheForceOfItsImpactAndPlaysTheLanding)
{
    SpawnHero();
    float impact = 0.0F;
    // Downward speeds are negative, so 0 can stand for not landed yet.
    hero->onLand.AddListener([&impact](float verticalSpeed) { impact = verticalSpeed; });
    hero->characterLocomotion.Teleport({0.0F, 2.5F, 0.0F});
    bool landed = false;
    // Stops on the very frame of the landing, because the force starts to fade from the next one.
    // The limit on frames keeps a hero that never lands from hanging the test.
    for (int frame = 0; frame < 120 && !landed; ++frame)
    {
        Step();
        landed = impact < 0.0F;
    }
    ASSERT_TRUE(landed);
    EXPECT_LT(impact, -5.0F); // about 2.5 m of fall
    // The expected force is worked out from the measured impact. An impact of -7, for example,
    // gives 0.7 on the scale that reaches 1 at 10 units per second.
    const float force = Engine::Mathf::InverseLerp(0.0F, CharacterAnimator::MAX_LAND_FORCE_SPEED, impact);
    // The force is set at once and only starts to decay (over 2 s) from the next frame.
    EXPECT_NEAR(Param(Hashes::HASH_LAND_FORCE), force, 0.02F);
    bool playedLand = false;
    // The transition into the landing may take a frame or more and the state may be left again
    // soon, so having seen it once within five frames is enough.
    for (int frame = 0; frame < 5; ++frame)
    {
        Step();
        playedLand = playedLand || InState("Land");
    }
    EXPECT_TRUE(playedLand);
    Advance(0.5);
    EXPECT_NEAR(Param(Hashes::HASH_IS_GROUNDED), 1.0F, 1e-3F);
}

TEST_F(CharacterAnimatorTest, TurningOnTheSpotDrivesTheTurnSpeedAndNothingElse)
{
    struct Case
    {
        Vector3 direction;
        float sign; // of the turn signal while turning
    };
    // The sign tells the side of the shorter turn, positive to the right. The last direction lies
    // almost behind, about 163 degrees to the right, so it must turn right and not the long way
    // round.
    const Case cases[] = {
        {{1.0F, 0.0F, 0.2F}, 1.0F}, {{-1.0F, 0.0F, 0.2F}, -1.0F}, {{0.3F, 0.0F, -1.0F}, 1.0F}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.direction.x);
        // Each case needs a hero facing straight ahead again, so it starts in a new world, with
        // the content root set before the hero is loaded.
        RecreateWorld();
        Engine::Resources::SetContentRoot(Engine::ContentRoot(ShippedContent(), "content"));
        SpawnHero();
        // At 90 degrees per second the hero has turned about 27 degrees after 0.3 s, well short of
        // even the nearest direction at about 79. The full 3.3 s allow 297 degrees, enough for the
        // farthest.
        hero->characterLocomotion.angularSpeed = 90.0F; // slow enough to watch
        hero->characterLocomotion.SetRotation(c.direction.Normalized());
        Advance(0.3);
        EXPECT_GT(Param(Hashes::HASH_MOVE_TURN_SPEED) * c.sign, 0.3F);
        EXPECT_EQ(Param(Hashes::HASH_MOVE_FORWARD_SPEED), 0.0F);
        EXPECT_EQ(Param(Hashes::HASH_MOVEMENT_SPEED), 0.0F);
        // Facing the direction, the signal dies away to exactly 0.
        Advance(3.0);
        // A dot product above 0.999 means facing within about 2.6 degrees of the direction.
        EXPECT_GT(Vector3::Dot(hero->GetTransform().Forward(), c.direction.Normalized()), 0.999F);
        EXPECT_EQ(Param(Hashes::HASH_MOVE_TURN_SPEED), 0.0F);
    }
}

// Walks through one whole model change: prepare attachments on the old bones, build a model with a
// missing bone, swap, then check the attachments, the controller, a running movement lock and
// walking on the new model.
TEST_F(CharacterAnimatorTest, ANewModelTakesTheControllerTheEventsAndWhatHungOnTheOldBones)
{
    using Engine::HumanoidBone;
    SpawnHero();
    Engine::GameObject* oldModel = &model->GetGameObject();
    // A sword in the right hand and a badge on the upper chest, each with its own local pose.
    Engine::GameObject* sword = Create("Sword");
    Engine::GameObject* badge = Create("Badge");
    // The attachments are children of the old model's bones, so they would be destroyed along with
    // it unless the driver moves them across first.
    ASSERT_TRUE(sword->GetTransform().SetParent(model->GetBoneTransform(HumanoidBone::RightHand), false));
    ASSERT_TRUE(badge->GetTransform().SetParent(model->GetBoneTransform(HumanoidBone::UpperChest), false));
    const Vector3 swordPosition(0.05F, -0.1F, 0.02F);
    const Quaternion swordRotation = Quaternion::Euler(10.0F, 80.0F, -30.0F);
    sword->GetTransform().SetLocalPosition(swordPosition);
    sword->GetTransform().SetLocalRotation(swordRotation);
    // A scale other than 1 shows that the whole local pose is carried over, not just position and
    // rotation.
    sword->GetTransform().SetLocalScale({2.0F, 2.0F, 2.0F});
    badge->GetTransform().SetLocalPosition({0.0F, 0.1F, 0.12F});

    // The other model has no upper chest: its children hang from the chest.
    Engine::GameObject* source = Engine::Resources::Load<Engine::GameObject>("Characters/Hero/Hero");
    ASSERT_NE(source, nullptr);
    // Placed far from the hero, so the zero local position checked after the swap can come only
    // from the driver placing the model.
    Engine::GameObject* other =
        Engine::ObjectCopier::Instantiate(*source, Vector3(50.0F, 0.0F, 0.0F), Quaternion::Identity());
    other->SetName("LeanModel");
    Engine::Transform* upperChest = other->GetTransform().Find("Hips/Spine/Chest/UpperChest");
    ASSERT_NE(upperChest, nullptr);
    Engine::Transform* chest = upperChest->GetParent();
    // Moving a child shortens the list, so child 0 is a different bone on each pass and the loop
    // ends when none is left.
    while (upperChest->GetChildCount() > 0)
        ASSERT_TRUE(upperChest->GetChild(0)->SetParent(chest, false));
    // Removed at once and not at the end of the frame, because the model change that follows must
    // already find the bone missing.
    GetWorld().DestroyImmediate(&upperChest->GetGameObject());

    // A half-second lock is taken just before the swap, to see that its countdown does not end or
    // get lost with the old model's event receiver.
    driver->animEvents->Event_KeepPosition(0.5F);
    driver->ChangeModel(other);
    Engine::Animator* lean = driver->GetAnimator();
    ASSERT_NE(lean, nullptr);
    // The old model still exists here, since no frame has passed, so comparing the two pointers is
    // meaningful.
    ASSERT_NE(lean, model);
    EXPECT_EQ(lean->GetGameObject().GetName(), "LeanModel");
    EXPECT_EQ(lean->GetTransform().GetParent(), &hero->GetTransform());
    EXPECT_EQ(lean->GetTransform().GetLocalPosition(), Vector3());
    EXPECT_EQ(lean->GetBoneTransform(HumanoidBone::UpperChest), nullptr);
    EXPECT_EQ(sword->GetTransform().GetParent(), lean->GetBoneTransform(HumanoidBone::RightHand));
    EXPECT_EQ(sword->GetTransform().GetLocalPosition(), swordPosition);
    EXPECT_TRUE(Quaternion::Approximately(sword->GetTransform().GetLocalRotation(), swordRotation, 1e-6F));
    EXPECT_EQ(sword->GetTransform().GetLocalScale(), Vector3(2.0F, 2.0F, 2.0F));
    // Where the new model lacks the upper chest, its attachments go to the chest, and their local
    // pose is kept unchanged.
    EXPECT_EQ(badge->GetTransform().GetParent(), lean->GetBoneTransform(HumanoidBone::Chest));
    EXPECT_EQ(badge->GetTransform().GetLocalPosition(), Vector3(0.0F, 0.1F, 0.12F));

    // The old object is removed during the next frame, not inside ChangeModel. The reference turns
    // false once its object is gone, where a plain pointer could not tell.
    Engine::Ref<Engine::GameObject> oldRef(oldModel);
    Step();
    EXPECT_FALSE(oldRef);
    ASSERT_NE(sword->GetTransform().GetParent(), nullptr) << "the sword outlived the old model";
    // From here on Param and InState must read the new animator; the old one no longer exists.
    model = lean;
    ASSERT_NE(driver->GetCharacterAnimation(), nullptr);
    EXPECT_EQ(lean->GetGraph(), driver->GetCharacterAnimation()->GetGraph());
    EXPECT_EQ(driver->GetCharacterAnimation()->GetRuntimeController(),
              Engine::Resources::Load<Engine::RuntimeAnimatorController>("Characters/Hero/HeroLocomotion"));
    EXPECT_EQ(&driver->animEvents->GetGameObject(), &lean->GetGameObject());
    EXPECT_TRUE(InState("Grounded"));
    // The lock taken on the old model still runs out on time, and the new model walks.
    EXPECT_EQ(hero->characterLocomotion.animatorConstraint,
              CharacterLocomotion::ANIM_CONSTRAINT::KEEP_POSITION);
    // More than the 0.5 s of the lock, which therefore has to run out on the new model.
    Advance(0.6);
    EXPECT_EQ(hero->characterLocomotion.animatorConstraint, CharacterLocomotion::ANIM_CONSTRAINT::NONE);
    Walk({0.0F, 0.0F, 1.0F});
    Advance(1.0);
    EXPECT_NEAR(Param(Hashes::HASH_MOVE_FORWARD_SPEED), 1.0F, 0.02F);
    // The sword swings with the new hand.
    EXPECT_TRUE(sword->GetTransform().IsChildOf(lean->GetTransform()));

    // A stiff body without an upper chest keeps the bones it has rigid.
    driver->SetStiffBody(true);
    Step();
    // A rotation whose w is 1 or -1 turns nothing, hence the absolute value. The missing upper
    // chest must be skipped without stopping the others from being held rigid.
    for (HumanoidBone bone : {HumanoidBone::Chest, HumanoidBone::Neck})
        EXPECT_NEAR(std::fabs(lean->GetBoneTransform(bone)->GetLocalRotation().w), 1.0F, 1e-5F);
}

// The dash value rises without smoothing but fades out smoothly, so a short dash is not lost in
// the blending.
TEST_F(CharacterAnimatorTest, ADashShowsAtOnce)
{
    SpawnHero();
    ASSERT_TRUE(hero->Dash({0.0F, 0.0F, 1.0F}, 5.0F, 0.3F, 10.0F));
    // The driver's own value is already 1 before any frame; the animator receives it with the next
    // step.
    EXPECT_EQ(driver->GetParamValue(Hashes::HASH_IS_DASHING)->value, 1.0F);
    Step();
    EXPECT_EQ(Param(Hashes::HASH_IS_DASHING), 1.0F);
    // The dash lasts 0.3 s, which leaves ample time for the value to fade to exactly 0.
    Advance(2.0);
    EXPECT_EQ(Param(Hashes::HASH_IS_DASHING), 0.0F);
}

TEST_F(CharacterAnimatorTest, TheModelTurnsToItsExtraYawAndSeesTheSpeedFromThere)
{
    SpawnHero();
    hero->characterLocomotion.faceDirection = CharacterLocomotion::FACE_DIRECTION::CameraDirection;
    driver->SetRotationYaw(90.0F);
    Advance(0.1);
    // The driver's own yaw is there after 0.1 s, while the model follows it more slowly and is
    // given until the end of the walk.
    EXPECT_NEAR(driver->GetCurrentRotation().EulerAngles().y, 90.0F, 1e-3F);
    Walk({0.0F, 0.0F, 1.0F});
    Advance(1.5);
    const float modelYaw = model->GetTransform().GetLocalRotation().EulerAngles().y;
    EXPECT_NEAR(Engine::Mathf::DeltaAngle(modelYaw, 90.0F), 0.0F, 0.5F);
    // Turned to the right, the model sees the character's forward run as going to its left.
    EXPECT_NEAR(Param(Hashes::HASH_MOVE_SIDES_SPEED), -1.0F, 0.03F);
    // The run is split along the model's axes: at 90 degrees all of it goes to the side and
    // nothing ahead, while the overall movement stays 1.
    EXPECT_NEAR(Param(Hashes::HASH_MOVE_FORWARD_SPEED), 0.0F, 0.03F);
    EXPECT_NEAR(Param(Hashes::HASH_MOVEMENT_SPEED), 1.0F, 0.03F);
}

// The smoothed values are written through places kept between frames: every controller of the
// graph that declares one as a float must read it each frame, whatever the graph became (a state
// with its own controller joined or left, a new model, a new topology), and one declaring the
// name with another type is left alone.
TEST_F(CharacterAnimatorTest, EverySmoothedValueReachesEachControllerDeclaringItWhateverTheGraphBecomes)
{
    SpawnHero();
    Engine::AnimatorController stanceController;
    stanceController.SetName("Stance");
    // One smoothed value declared as a float, one declared with another type, and the time scale.
    // The remaining smoothed names are not declared at all, which the driver must also cope with.
    for (auto [name, type] : {std::pair{"MoveForward", Engine::AnimatorParameterType::Float},
                              std::pair{"Movement", Engine::AnimatorParameterType::Int},
                              std::pair{"TimeScale", Engine::AnimatorParameterType::Float}})
    {
        Engine::AnimatorParameter parameter;
        parameter.name = name;
        parameter.type = type;
        stanceController.parameters.push_back(parameter);
    }
    // A layer with a single idle state is the least this controller needs to have something to
    // play.
    Engine::AnimatorControllerLayer layer;
    Engine::AnimatorState idle;
    idle.name = "Idle";
    idle.clip.asset = Engine::Ref<Engine::AnimationClip>(
        Engine::Resources::Load<Engine::AnimationClip>("Characters/Hero/HeroIdle"));
    layer.states.push_back(idle);
    stanceController.layers.push_back(layer);

    const std::int32_t smoothed[] = {
        Hashes::HASH_MOVE_FORWARD_SPEED, Hashes::HASH_MOVE_SIDES_SPEED, Hashes::HASH_MOVE_TURN_SPEED,
        Hashes::HASH_MOVEMENT_SPEED,     Hashes::HASH_IS_GROUNDED,      Hashes::HASH_IS_SLIDING,
        Hashes::HASH_IS_DASHING,         Hashes::HASH_VERTICAL_SPEED,   Hashes::HASH_NORMAL_X,
        Hashes::HASH_NORMAL_Y,           Hashes::HASH_NORMAL_Z,         Hashes::HASH_LAND_FORCE};
    // Plays `frames` frames; after each, every controller declaring a smoothed float holds its
    // value. Returns how many controllers got MoveForward on the last frame.
    auto play = [&](const char* when, int frames)
    {
        int reached = 0;
        for (int frame = 0; frame < frames; ++frame)
        {
            Step();
            reached = 0;
            // Fetched anew each frame, because changing the model or the topology may put another
            // graph in its place.
            Engine::AnimationGraph* graph = driver->GetAnimator()->GetGraph();
            if (graph == nullptr)
            {
                // A fatal assertion cannot be used in a function that returns a value, so the
                // failure is recorded and the lambda returns by hand.
                ADD_FAILURE() << when << ": no graph";
                return 0;
            }
            graph->ForEachController(
                [&](Engine::ControllerInstance& instance)
                {
                    for (std::int32_t hash : smoothed)
                    {
                        // Null means this controller does not have the name as a float, and then
                        // there is nothing to compare.
                        if (const float* place = instance.FindFloat(hash))
                        {
                            EXPECT_EQ(*place, driver->GetParamValue(hash)->value)
                                << when << ", frame " << frame;
                        }
                    }
                    if (const float* place = instance.FindFloat(Hashes::HASH_TIME_SCALE))
                    {
                        EXPECT_EQ(*place, 1.0F) << when << ", frame " << frame;
                    }
                    // Holds for both controllers: the base one has this name as a float and so
                    // gives no integer, and the stance's integer must keep its starting 0.
                    EXPECT_EQ(instance.GetInteger(Hashes::HASH_MOVEMENT_SPEED), 0) << when << ": not a float";
                    reached += instance.FindFloat(Hashes::HASH_MOVE_FORWARD_SPEED) != nullptr ? 1 : 0;
                });
        }
        return reached;
    };

    Walk({0.0F, 0.0F, 1.0F});
    // Only the base controller declares MoveForward here. The count rises to 2 while the stance is
    // playing and returns to 1 once it has gone.
    EXPECT_EQ(play("walking", 20), 1);
    // If the value were 0 here, the comparisons above could pass without anything having been
    // written.
    EXPECT_NE(driver->GetParamValue(Hashes::HASH_MOVE_FORWARD_SPEED)->value, 0.0F);
    driver->SetState(&stanceController, nullptr, 1.0F, 0.1F, 1.0F, 1);
    EXPECT_EQ(play("a state with its own controller", 20), 2);
    Walk(Vector3());
    EXPECT_EQ(play("stopping in the state", 20), 2);
    driver->ResetState(0.1F, 1);
    // Twenty frames outlast the fade of 0.1 s, so the state's controller must have left the graph
    // and no longer be written to.
    EXPECT_EQ(play("the state gone", 20), 1);
    ASSERT_TRUE(driver->GetCharacterAnimation()->GetStates().empty());

    Engine::GameObject* source = Engine::Resources::Load<Engine::GameObject>("Characters/Hero/Hero");
    ASSERT_NE(source, nullptr);
    Engine::GameObject* other =
        Engine::ObjectCopier::Instantiate(*source, Vector3(50.0F, 0.0F, 0.0F), Quaternion::Identity());
    driver->ChangeModel(other);
    Walk({1.0F, 0.0F, 0.0F});
    EXPECT_EQ(play("a new model", 20), 1);
    driver->SetState(&stanceController, nullptr, 1.0F, 0.0F, 1.0F, 1);
    EXPECT_EQ(play("a state on the new model", 5), 2);
    driver->ResetControllerTopology();
    EXPECT_EQ(play("a new topology", 20), 1);
}

// The model's turn towards its extra yaw starts from the model's rotation as it is, also when
// something else turned the model in between (and then left it alone for a frame, when the same
// rotation is not written again but the model still reads as changed).
TEST_F(CharacterAnimatorTest, TheModelTurnStartsFromTheModelsRotationAsItIs)
{
    SpawnHero();
    driver->SetRotationYaw(60.0F);
    Advance(2.0);
    Engine::Transform& turned = model->GetTransform();
    const Quaternion settled = turned.GetLocalRotation();
    Step();
    // One more frame must leave the rotation exactly equal, otherwise the frame-by-frame
    // prediction below would start from a model that is still moving.
    ASSERT_EQ(turned.GetLocalRotation(), settled) << "at rest on the extra yaw";
    // At rest, turned from outside while at rest, turning, and at rest again. A yaw of 1 writes the
    // model's rotation negated: the same turn, the same yaw read from it, other numbers.
    const float outside[] = {0.0F, 0.0F, 1.0F, 0.0F, 45.0F, 0.0F, 0.0F, -120.0F, 0.0F, 170.0F, 0.0F};
    // Each pass disturbs the model or leaves it alone, computes the driver's next rotation from
    // the present state, plays one frame and compares the numbers exactly.
    for (std::size_t frame = 0; frame < std::size(outside); ++frame)
    {
        const Quaternion now = turned.GetLocalRotation();
        if (outside[frame] == 1.0F)
            turned.SetLocalRotation({-now.x, -now.y, -now.z, -now.w});
        else if (outside[frame] != 0.0F)
            turned.SetLocalRotation(Quaternion::Euler(0.0F, outside[frame], 0.0F));
        if (frame == std::size(outside) - 1)
            Advance(2.0); // at rest once more
        // Copied before the frame, because the step changes the driver's values and the prediction
        // needs the earlier ones.
        const CharacterAnimatorRotation rotation = driver->characterRotation;
        // A local copy, since the smoothing updates the velocity it is given; the result is
        // compared with the driver's own velocity afterwards.
        float velocity = driver->rotationVelocity;
        // Starts from the yaw the model has now, including any turn made from outside. A driver
        // that remembered its own last yaw instead would differ on the frames that follow such a
        // turn.
        const float smoothed = Engine::Mathf::SmoothDampAngle(
            turned.GetLocalRotation().EulerAngles().y, rotation.y.value, velocity, 0.2F,
            Engine::Mathf::Infinity, Engine::Time::DeltaTime());
        const Quaternion expected =
            Quaternion::Euler(rotation.x.value, smoothed, rotation.z.value).Normalized();
        // Cleared so that a changed flag seen after the step can only come from that step.
        turned.SetHasChanged(false);
        Step();
        // The prediction takes the extra yaw as constant over the frame, so it is valid only while
        // that value does not move.
        ASSERT_EQ(driver->characterRotation.y.value, rotation.y.value) << "the extra yaw has settled";
        EXPECT_EQ(turned.GetLocalRotation(), expected) << "frame " << frame;
        EXPECT_EQ(driver->rotationVelocity, velocity) << "frame " << frame;
        EXPECT_TRUE(turned.HasChanged()) << "written every frame, frame " << frame;
    }
    // And the speeds are seen from the model's extra yaw, set anew.
    hero->characterLocomotion.faceDirection = CharacterLocomotion::FACE_DIRECTION::CameraDirection;
    Walk({0.0F, 0.0F, 1.0F});
    for (float yaw : {90.0F, 0.0F, -90.0F})
    {
        driver->SetRotationYaw(yaw);
        Advance(1.5);
        // At a yaw of 90 the sideways speed is -1 and the forward speed 0; at 0 they are 0 and 1;
        // at -90 the sideways speed is +1.
        EXPECT_NEAR(Param(Hashes::HASH_MOVE_SIDES_SPEED), -std::sin(yaw * Engine::Mathf::Deg2Rad), 0.03F)
            << yaw;
        EXPECT_NEAR(Param(Hashes::HASH_MOVE_FORWARD_SPEED), std::cos(yaw * Engine::Mathf::Deg2Rad), 0.03F)
            << yaw;
    }
}

TEST_F(CharacterAnimatorTest, TimeScaleFollowsTheGameClockUnlessTheModelRunsOnRealTime)
{
    struct Case
    {
        Engine::AnimatorUpdateMode mode;
        float coefficient;
        float expected;
    };
    // In normal mode the result is the clock's scale times the coefficient: 0.5 * 1 = 0.5 and 0.5
    // * 2 = 1. On real time the clock's scale is left out, so the coefficient of 2 stays 2.
    const Case cases[] = {{Engine::AnimatorUpdateMode::Normal, 1.0F, 0.5F},
                          {Engine::AnimatorUpdateMode::Normal, 2.0F, 1.0F},
                          {Engine::AnimatorUpdateMode::UnscaledTime, 2.0F, 2.0F}};
    SpawnHero();
    // Set after the spawn, so the hero settles at normal speed.
    Engine::Time::SetTimeScale(0.5F);
    for (const Case& c : cases)
    {
        model->updateMode = c.mode;
        driver->timeScaleCoefficient = c.coefficient;
        // One frame is enough, as the time scale is written without smoothing.
        Step();
        EXPECT_FLOAT_EQ(Param(Hashes::HASH_TIME_SCALE), c.expected);
    }
    // The clock's scale is global and would slow down the tests that run after this one.
    Engine::Time::SetTimeScale(1.0F);
}

TEST_F(CharacterAnimatorTest, TheGroundsNormalIsGivenInTheCharactersOwnAxes)
{
    struct Case
    {
        float yaw; // the character's facing, degrees
        float x;
        float z;
    };
    // A ramp rising towards -x by 20°: its normal leans towards +x.
    const float lean = std::sin(20.0F * Engine::Mathf::Deg2Rad);
    // The sine of 20 degrees is about 0.34. Facing ahead, the hero has the lean on its x axis;
    // turned by 90 degrees it looks along the world's x axis, so the same lean moves to its z
    // axis.
    const Case cases[] = {{0.0F, lean, 0.0F}, {90.0F, 0.0F, lean}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.yaw);
        RecreateWorld();
        Engine::Resources::SetContentRoot(Engine::ContentRoot(ShippedContent(), "content"));
        Engine::GameObject* ramp = BoxAt("Ramp", {0.0F, -0.5F, 0.0F}, {20.0F, 1.0F, 20.0F});
        ramp->GetTransform().SetRotation(Quaternion::Euler(0.0F, 0.0F, 20.0F));
        // The collider is brought up to date with the new rotation before the hero is put on it.
        ramp->GetComponent<Engine::BoxCollider>()->Refresh();
        SpawnHero(c.yaw, false);
        Advance(0.5);
        ASSERT_EQ(Param(Hashes::HASH_IS_GROUNDED), 1.0F);
        // Only the size of the lean is compared, so this tells which axis carries it but not to
        // which side.
        EXPECT_NEAR(std::fabs(Param(Hashes::HASH_NORMAL_X)), c.x, 0.02F);
        EXPECT_NEAR(std::fabs(Param(Hashes::HASH_NORMAL_Z)), c.z, 0.02F);
        EXPECT_NEAR(Param(Hashes::HASH_NORMAL_Y), std::cos(20.0F * Engine::Mathf::Deg2Rad), 0.02F);
    }
}

TEST_F(CharacterAnimatorTest, StepsAreHeardOnlyFromClipsThatWeighEnough)
{
    SpawnHero();
    CharacterAnimatorEvents& events = *driver->animEvents;
    Engine::AnimationEvent event;
    // Just under the threshold of 0.4, which itself still counts. Clips that are nearly faded out
    // thus add no steps to those of the clip that dominates.
    event.clipWeight = 0.39F;
    events.Event_LeftStep(event);
    events.Event_BothSteps(event);
    EXPECT_TRUE(steps.empty());
    event.clipWeight = 0.4F;
    events.Event_LeftStep(event);
    events.Event_RightStep(event);
    events.Event_BothSteps(event);
    // A step with both feet is reported as a single step of kind Any, not as a left and a right
    // one.
    EXPECT_EQ(steps, (std::vector<CharacterLocomotion::STEP>{CharacterLocomotion::STEP::Left,
                                                             CharacterLocomotion::STEP::Right,
                                                             CharacterLocomotion::STEP::Any}));

    // The running hero's own clips step with both feet.
    steps.clear();
    Walk({0.0F, 0.0F, 1.0F});
    Advance(1.5);
    int left = 0;
    int right = 0;
    // Steps of kind Any count for neither foot, so both feet must be reported by name.
    for (CharacterLocomotion::STEP step : steps)
    {
        left += step == CharacterLocomotion::STEP::Left ? 1 : 0;
        right += step == CharacterLocomotion::STEP::Right ? 1 : 0;
    }
    EXPECT_GE(left, 2);
    EXPECT_GE(right, 2);
}

// The first lock would end at 0.5 s and the second, taken at 0.3 s, ends at 0.8 s. The checks at
// 0.65 s and 0.85 s lie on either side of the second end.
TEST_F(CharacterAnimatorTest, OverlappingMovementLocksReleaseOnlyWhenTheLatestRunsOut)
{
    using Constraint = CharacterLocomotion::ANIM_CONSTRAINT;
    SpawnHero();
    CharacterAnimatorEvents& events = *driver->animEvents;
    // The later waits measure from this moment, so the rounding of Advance to whole frames does
    // not add up.
    const double start = Engine::Time::GameTime();
    events.Event_KeepPosition(0.5F);
    EXPECT_EQ(hero->characterLocomotion.animatorConstraint, Constraint::KEEP_POSITION);
    Advance(0.3);
    events.Event_KeepMovement(0.5F);
    EXPECT_EQ(hero->characterLocomotion.animatorConstraint, Constraint::KEEP_MOVEMENT);
    while (Engine::Time::GameTime() < start + 0.65)
        Step();
    // The first lock ran out; the second still holds.
    EXPECT_EQ(hero->characterLocomotion.animatorConstraint, Constraint::KEEP_MOVEMENT);
    while (Engine::Time::GameTime() < start + 0.85)
        Step();
    EXPECT_EQ(hero->characterLocomotion.animatorConstraint, Constraint::NONE);

    // A lock holds the character where it stands.
    events.Event_KeepPosition(0.5F);
    Walk({0.0F, 0.0F, 1.0F});
    const Vector3 before = hero->GetTransform().GetPosition();
    // Still inside the half second of the lock although a direction is given. The next wait brings
    // the time to 0.9 s, leaving about 0.4 s of free running to cover the distance.
    Advance(0.4);
    EXPECT_NEAR((hero->GetTransform().GetPosition() - before).Magnitude(), 0.0F, 0.01F);
    Advance(0.5);
    EXPECT_GT((hero->GetTransform().GetPosition() - before).Magnitude(), 0.5F);
}

// The rigid pose is laid over the animated one after each frame, so the hero has to be walking for
// the test to show anything.
TEST_F(CharacterAnimatorTest, AStiffBodyKeepsTheUpperBodyRigidOverTheAnimation)
{
    SpawnHero();
    driver->SetStiffBody(true);
    Walk({0.0F, 0.0F, 1.0F});
    Advance(0.5);
    for (Engine::HumanoidBone bone :
         {Engine::HumanoidBone::Chest, Engine::HumanoidBone::UpperChest, Engine::HumanoidBone::Neck})
    {
        const Quaternion rotation = model->GetBoneTransform(bone)->GetLocalRotation();
        EXPECT_NEAR(std::fabs(rotation.w), 1.0F, 1e-5F) << static_cast<int>(bone);
    }
    // Taking over the after-frame step leaves the animated pose alone.
    bool called = false;
    // The callback replaces the driver's own step after the frame. The stiff body is still
    // switched on, yet the chest must show its animated rotation again.
    driver->overrideLateUpdate = [&called] { called = true; };
    Step();
    EXPECT_TRUE(called);
    EXPECT_LT(std::fabs(model->GetBoneTransform(Engine::HumanoidBone::Chest)->GetLocalRotation().w),
              1.0F - 1e-6F);
}

TEST_F(CharacterAnimatorTest, TheHeroEntersAndLeavesAStanceAndPlaysGesturesOverIt)
{
    SpawnHero();
    auto clip = [](const char* name)
    { return Engine::Resources::Load<Engine::AnimationClip>(std::string("Characters/Hero/") + name); };
    auto* locomotion =
        Engine::Resources::Load<Engine::RuntimeAnimatorController>("Characters/Hero/HeroLocomotion");
    ASSERT_NE(locomotion, nullptr);
    // The driver returns the same stance pointer it was given, so the stance has to outlive the
    // time it plays. It is kept in this scope together with its mask.
    Engine::AvatarMask upperBody;
    upperBody.humanoidBones = {Engine::HumanoidBone::Spine};
    CharacterState stance;
    stance.type = CharacterState::StateType::Other;
    // The stance plays the same controller as the base layer, which makes their cycle times
    // directly comparable.
    stance.rtcOther.asset = Engine::Ref<Engine::RuntimeAnimatorController>(locomotion);
    stance.enterClip.asset = Engine::Ref<Engine::AnimationClip>(clip("HeroLand"));
    stance.exitClip.asset = Engine::Ref<Engine::AnimationClip>(clip("HeroJump"));
    CharacterAnimation& graph = *driver->GetCharacterAnimation();
    auto gestureClip = [&graph](std::size_t index)
    { return graph.GetGraph()->GetClip(graph.GetGestures()[index]->GetAnimationNode())->GetName(); };

    Walk({0.0F, 0.0F, 1.0F});
    Advance(0.4);
    driver->SetState(&stance, &upperBody, 1.0F, 0.25F, 1.0F, 1);
    ASSERT_EQ(graph.GetStates().size(), 1U);
    EXPECT_EQ(driver->GetState(1), &stance);
    EXPECT_EQ(driver->GetState(0), nullptr);
    // A stance keeps in step with the base cycle, and its enter clip plays over everything.
    const Engine::AnimationGraph& nodes = *graph.GetGraph();
    // Both times are compared before any frame has passed, so the stance must take over the base
    // cycle's time when it is created.
    EXPECT_NEAR(nodes.GetController(graph.GetStates()[0]->GetAnimationNode())->GetTime(),
                nodes.GetController(graph.GetRuntimeControllerPlayable())->GetTime(), 1e-6);
    ASSERT_EQ(graph.GetGestures().size(), 1U);
    EXPECT_EQ(gestureClip(0), "HeroLand");
    // Slightly longer than the fade of 0.25 s, so the weight must have reached exactly 1.
    Advance(0.3);
    EXPECT_EQ(graph.GetStates()[0]->currentWeight, 1.0F);

    driver->CrossFadeGesture(clip("HeroFall"), 1.0F, nullptr, 0.1F, 0.1F);
    // A new gesture is added after the running one, which is not removed at once. Stopping with no
    // fade then clears both within two frames.
    ASSERT_EQ(graph.GetGestures().size(), 2U);
    EXPECT_EQ(gestureClip(1), "HeroFall");
    driver->StopGesture(0.0F);
    Step(2);
    EXPECT_TRUE(graph.GetGestures().empty());

    // Leaving: the exit clip plays and the stance fades out and goes.
    driver->ResetState(0.25F, 1);
    // The exit clip is started by ResetState itself, while the stance is still in the graph and
    // fading.
    ASSERT_EQ(graph.GetGestures().size(), 1U);
    EXPECT_EQ(gestureClip(0), "HeroJump");
    // Longer than the fade of 0.25 s, after which the state must be removed and no longer merely
    // weightless.
    Advance(0.35);
    EXPECT_TRUE(graph.GetStates().empty());
    EXPECT_EQ(driver->GetState(1), nullptr);
    // All the while the legs ran on the base controller.
    EXPECT_NEAR(Param(Hashes::HASH_MOVE_FORWARD_SPEED), 1.0F, 0.02F);
    EXPECT_TRUE(InState("Grounded"));

    // A new topology drops what is left.
    driver->SetState(clip("HeroIdle"), &upperBody, 1.0F, 0.0F, 1.0F, 0);
    driver->ResetControllerTopology();
    // The reference taken before the reset is still used here, so the driver's animation object
    // has to survive a reset that empties it.
    EXPECT_TRUE(graph.GetStates().empty());
    EXPECT_TRUE(graph.GetGestures().empty());
    EXPECT_EQ(model->GetGraph(), graph.GetGraph());
}

// A hidden model gets no parameter writes, and an incomplete set-up is logged a single time and
// not once per frame.
TEST_F(CharacterAnimatorTest, AnInactiveModelIsLeftAloneAndTheBrokenSetUpsAreReportedOnce)
{
    SpawnHero();
    driver->SetVisibility(false);
    EXPECT_FALSE(model->GetGameObject().IsActiveInHierarchy());
    Walk({0.0F, 0.0F, 1.0F});
    Advance(0.5);
    // The hero has been running for half a second, so a 0 here means that the driver wrote nothing
    // while the model was hidden.
    EXPECT_EQ(Param(Hashes::HASH_MOVE_FORWARD_SPEED), 0.0F);
    driver->SetVisibility(true);
    Advance(0.5);
    EXPECT_GT(Param(Hashes::HASH_MOVE_FORWARD_SPEED), 0.5F);

    Engine::GameObject* loose = Create("Loose");
    // A driver on an object without a character. Five frames are played to give a repeated message
    // the chance to appear.
    auto* lonely = loose->AddComponent<CharacterAnimator>();
    Step(5);
    EXPECT_EQ(CapturedLog().CountContaining(CharacterAnimator::EXC_NO_CHARACTER), 1U);
    loose->AddComponent<Character>();
    // Supplying the character lets the driver get as far as the next missing piece, the animator,
    // which has its own message.
    lonely->character = Engine::Ref<Character>(loose->GetComponent<Character>());
    Step(5);
    EXPECT_EQ(CapturedLog().CountContaining(CharacterAnimator::EXC_NO_ANIMATOR), 1U);
}

TEST_F(CharacterAnimatorTest, DestroyingTheDriverTakesTheModelWithIt)
{
    SpawnHero();
    Engine::Ref<Engine::GameObject> modelObject(model->GetGameObject());
    // Destruction takes effect with the next frame. The hero itself stays alive, and its link to
    // the driver must then read as null.
    Engine::Object::Destroy(driver);
    Step();
    EXPECT_FALSE(modelObject);
    EXPECT_EQ(hero->GetCharacterAnimator(), nullptr);
}

} // namespace
} // namespace Loomwork::Characters
