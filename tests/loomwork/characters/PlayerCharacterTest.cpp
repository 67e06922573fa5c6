/*
 * Feeds scripted touches and keys to a player character and checks its movement, facing, jumps and
 * touch stick. Tests that loop over cases with different settings, cameras or schemes call Restart
 * first, then prepare the platform, settings or camera, and only then call MakePlayer, so that the
 * player meets them from its first frame. Steering is smoothed, so speed and heading are measured
 * only after some time under steady input. The last tests cover what lies around steering: the
 * shared player hook, a placement carried into the next scene, and an action that switches the
 * control scheme.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/input/KeyCode.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/scene/SceneManager.h"
#include "engine/time/Time.h"
#include "loomwork/characters/ActionPlayerMovementInput.h"
#include "loomwork/core/hooks/HookPlayer.h"
#include "loomwork/core/triggers/Trigger.h"
#include "tests/loomwork/characters/PlayerFixture.h"

namespace Loomwork::Characters::Testing
{
namespace
{

using Engine::Quaternion;
using Engine::Vector2;
using Engine::Vector3;

// Drops the vertical part, so that expected headings and places can be written with y = 0.
Vector3 Flat(const Vector3& v)
{
    return Vector3::Scale(v, PlayerCharacter::PLANE);
}

class PlayerCharacterTest : public PlayerFixture
{
protected:
    // Finger 1 down on the left half, then held at that reading of the stick.
    void HoldStick(const Vector2& reading)
    {
        Script().TouchDown(1, {200, 250});
        Step();
        const float half = BaseHalfWidthOnScreen();
        Script().TouchMove(1, {200 + reading.x * half, 250 + reading.y * half});
        Step();
    }
    void ReleaseStick()
    {
        Script().TouchUp(1, {200, 250});
        Step();
    }
    // Horizontal units per second over the next `seconds`.
    float MeasureSpeed(double seconds = 0.5)
    {
        const Vector3 from = PlayerPosition();
        Advance(seconds);
        return Flat(PlayerPosition() - from).Magnitude() / static_cast<float>(seconds);
    }
};

TEST_F(PlayerCharacterTest, StickReadingsMoveTheHeroByTheProjectsStickMode)
{
    struct Case
    {
        const char* settings;
        float reading;
        float speed; // of the run speed, 4 units per second
    };
    // Mode 1 works in steps: 0.05 gives nothing, 0.3 and 0.5 both give half the run speed, 0.8
    // gives all of it. Mode 0 is proportional: 0.3 * 4 = 1.2 and 0.8 * 4 = 3.2. The last row sets
    // no mode at all.
    const Case cases[] = {
        {R"("touchstickMode": 1)", 0.8F, 4.0F}, {R"("touchstickMode": 1)", 0.5F, 2.0F},
        {R"("touchstickMode": 1)", 0.3F, 2.0F}, {R"("touchstickMode": 1)", 0.05F, 0.0F},
        {R"("touchstickMode": 0)", 0.3F, 1.2F}, {R"("touchstickMode": 0)", 0.8F, 3.2F},
        {R"("saveScenes": true)", 0.5F, 2.0F},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.settings << ", reading " << c.reading);
        Restart();
        UseGeneralSettings(c.settings);
        // Without acceleration, the speed measured is the one the stick asks for and not a point
        // on the way to it.
        MakePlayer()->useAcceleration = false;
        HoldStick({0, c.reading});
        Advance(0.5);
        EXPECT_NEAR(MeasureSpeed(), c.speed, 0.05F);
        ReleaseStick();
    }
}

TEST_F(PlayerCharacterTest, ReleasingTheStickSlowsTheHeroAndStopsItExactlyAtTheThreshold)
{
    MakePlayer();
    HoldStick({0, 1});
    Advance(2.0);
    ExpectNear(player->direction, {0, 0, 1}, 1e-3F);
    ReleaseStick();
    const double released = Engine::Time::GameTime();
    float previous = player->direction.SqrMagnitude();
    // Stays negative if the hero never comes to rest within the 120 frames, and the lower bound
    // after the loop then fails.
    double stoppedAt = -1.0;
    for (int frame = 0; frame < 120 && stoppedAt < 0.0; ++frame)
    {
        Step();
        // The threshold is compared with the squared length of the direction, which starts near 1
        // under a full push.
        const float now = player->direction.SqrMagnitude();
        ASSERT_LE(now, previous);
        // Above the threshold it is still smoothing; below it, it is exactly zero.
        if (now < PlayerCharacter::STOP_THRESHOLD)
        {
            // The frame that would fall below the threshold gives exactly zero, while the frame
            // before it was still at or above. No small leftover direction may remain to keep the
            // hero creeping.
            ASSERT_EQ(now, 0.0F);
            ASSERT_GE(previous, PlayerCharacter::STOP_THRESHOLD);
            stoppedAt = Engine::Time::GameTime() - released;
        }
        previous = now;
    }
    EXPECT_GT(stoppedAt, 0.4);
    EXPECT_LT(stoppedAt, 1.0);
    Step(); // the motor takes the last request
    const Vector3 still = PlayerPosition();
    Advance(0.5);
    ExpectNear(PlayerPosition(), still, 1e-4F);
}

TEST_F(PlayerCharacterTest, PushingUpWalksWhereTheTurnedCameraLooksWhateverItsPitch)
{
    for (float pitch : {0.0F, 50.0F, -30.0F})
    {
        SCOPED_TRACE(testing::Message() << "pitch " << pitch);
        Restart();
        // With a yaw of 90 the camera looks along +x. The pitch must not shorten the push: merely
        // flattening a view tilted by 50 degrees would leave cos 50, about 0.64, and a speed near
        // 2.6 where 4 is expected.
        TurnCamera(90.0F, pitch);
        MakePlayer();
        HoldStick({0, 1});
        Advance(1.0);
        const Vector3 from = PlayerPosition();
        Advance(0.5);
        const Vector3 moved = Flat(PlayerPosition() - from);
        EXPECT_NEAR(moved.Magnitude() / 0.5F, 4.0F, 0.05F);
        ExpectNear(moved.Normalized(), {1, 0, 0}, 1e-3F);
    }
}

TEST_F(PlayerCharacterTest, APlayerThatCannotBeSteeredHidesTheStickStopsAtOnceAndDoesNotJump)
{
    MakePlayer();
    std::vector<std::int32_t> jumps;
    player->onJump.AddListener([&jumps](std::int32_t chain) { jumps.push_back(chain); });
    HoldStick({0, 1});
    Advance(0.5);
    player->characterLocomotion.SetIsControllable(false);
    Step();
    EXPECT_FALSE(Stick()->GetGameObject().IsActiveInHierarchy());
    // A single frame is enough here, unlike letting go of the stick, where the direction fades
    // over several tenths of a second.
    ExpectNear(player->direction, {0, 0, 0});
    const Vector3 stopped = PlayerPosition();
    Script().TapKey(Engine::KeyCode::Space);
    Advance(0.5);
    ExpectNear(PlayerPosition(), stopped, 1e-4F);
    EXPECT_TRUE(jumps.empty());

    player->characterLocomotion.SetIsControllable(true);
    Step();
    EXPECT_TRUE(Stick()->GetGameObject().IsActiveInHierarchy());
    Script().TapKey(Engine::KeyCode::Space);
    Step(2);
    // One entry only: the tap made while control was off was dropped, not kept for later. The 0 is
    // the chain value of a first jump.
    EXPECT_EQ(jumps, std::vector<std::int32_t>{0});
}

TEST_F(PlayerCharacterTest, KeysSteerEverySchemeOffThePhone)
{
    struct Case
    {
        const char* name;
        PlayerCharacter::INPUT_TYPE scheme;
        bool invertAxis;
        Engine::KeyCode key;
        // With the camera looking along +x, its left is +z. The tank scheme goes by the hero's own
        // facing and the side-scroll schemes by a fixed world axis, so the camera's turn must not
        // affect them.
        Vector3 heading; // of the movement, in the world
    };
    // The camera is turned 90 degrees right: "up" walks along +x in the directional scheme only.
    const Case cases[] = {
        {"directional up",
         PlayerCharacter::INPUT_TYPE::Directional,
         false,
         Engine::KeyCode::UpArrow,
         {1, 0, 0}},
        {"directional left",
         PlayerCharacter::INPUT_TYPE::Directional,
         false,
         Engine::KeyCode::LeftArrow,
         {0, 0, 1}},
        {"tank forward",
         PlayerCharacter::INPUT_TYPE::TankControl,
         false,
         Engine::KeyCode::UpArrow,
         {0, 0, 1}},
        {"side-scroll x right",
         PlayerCharacter::INPUT_TYPE::SideScrollX,
         false,
         Engine::KeyCode::RightArrow,
         {1, 0, 0}},
        {"side-scroll x right, inverted",
         PlayerCharacter::INPUT_TYPE::SideScrollX,
         true,
         Engine::KeyCode::RightArrow,
         {-1, 0, 0}},
        {"side-scroll z right",
         PlayerCharacter::INPUT_TYPE::SideScrollZ,
         false,
         Engine::KeyCode::RightArrow,
         {0, 0, 1}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Restart();
        // Set before the player is made, because no stick may appear at any point off the phone.
        Core::Trigger::SetRunningPlatform(Core::Trigger::Platforms::Desktop);
        TurnCamera(90.0F, 30.0F);
        MakePlayer();
        player->inputType = c.scheme;
        player->invertAxis = c.invertAxis;
        Script().PressKey(c.key);
        // Gives the smoothed direction time to settle, so that the heading below comes from steady
        // movement.
        Advance(1.5);
        const Vector3 from = PlayerPosition();
        Advance(0.5);
        ExpectNear(Flat(PlayerPosition() - from).Normalized(), c.heading, 1e-2F);
        // Off the phone the stick is never made.
        EXPECT_EQ(GetWorld().FindObjectOfType<TouchStickManager>(), nullptr);
    }
}

TEST_F(PlayerCharacterTest, WithoutACameraTheDirectionalSchemeSendsNothingAndSaysWhy)
{
    // Removed before the player exists, so it can't have found and kept this camera earlier.
    GetWorld().DestroyImmediate(cameraObject);
    MakePlayer();
    HoldStick({0, 1});
    Advance(0.5);
    ExpectNear(Flat(PlayerPosition()), {0, 0, 0}, 1e-4F);
    EXPECT_TRUE(CapturedLog().Contains("No Main Camera found."));
}

TEST_F(PlayerCharacterTest, ThePlayerMarksItselfAsThePlayerAndKeepsOneSharedRecord)
{
    MakePlayer();
    ASSERT_NE(Core::Hooks::HookPlayer::Instance(), nullptr);
    // Compares addresses: the hook has to sit on this very object, not merely on some player.
    EXPECT_EQ(&Core::Hooks::HookPlayer::Instance()->GetGameObject(), &player->GetGameObject());
    EXPECT_EQ(player->GetUniqueName(), "character:player");
}

TEST_F(PlayerCharacterTest, APendingPlacementIsTakenByTheNextScenesPlayerOnce)
{
    // The builder runs on each load and puts its hero at z = 5, so any other position after a load
    // comes from the pending placement.
    GetWorld().GetSceneManager().RegisterScene(
        "Field",
        [this](Engine::Scene& scene)
        {
            Engine::GameObject* ground = GetWorld().CreateGameObjectInScene("Ground", &scene);
            ground->GetTransform().SetPosition({0, -0.5F, 0});
            ground->AddComponent<Engine::BoxCollider>()->size = {100, 1, 100};
            Engine::GameObject* hero = GetWorld().CreateGameObjectInScene("Hero", &scene);
            hero->GetTransform().SetPosition({0, 0, 5});
            hero->AddComponent<Engine::CharacterController>()->center = {0, 1, 0};
            hero->AddComponent<PlayerCharacter>();
            return true;
        });
    PlayerCharacter::ON_LOAD_SCENE_DATA =
        PlayerCharacter::OnLoadSceneData({3, 0, -2}, Quaternion::Euler(0, 90, 0));
    // Looks the hero up afresh on each call, because loading the scene again replaces the object
    // and a pointer kept from the first load would be stale.
    auto heroOfScene = [this]
    {
        Engine::GameObject* hero = GetWorld().FindGameObject("Hero");
        return hero != nullptr ? &hero->GetTransform() : nullptr;
    };
    GetWorld().GetSceneManager().LoadScene("Field");
    Step();
    ASSERT_NE(heroOfScene(), nullptr);
    ExpectNear(Flat(heroOfScene()->GetPosition()), {3, 0, -2}, 1e-3F);
    EXPECT_NEAR(heroOfScene()->GetEulerAngles().y, 90.0F, 1e-2F);
    // Taking the placement also switches it off. Otherwise the second load below would put the
    // hero at (3, 0, -2) again and not at the scene's own place.
    EXPECT_FALSE(static_cast<PlayerCharacter::OnLoadSceneData>(PlayerCharacter::ON_LOAD_SCENE_DATA).active);

    GetWorld().GetSceneManager().LoadScene("Field");
    Step();
    ExpectNear(Flat(heroOfScene()->GetPosition()), {0, 0, 5}, 1e-3F);
    EXPECT_NEAR(heroOfScene()->GetEulerAngles().y, 0.0F, 1e-2F);
}

TEST_F(PlayerCharacterTest, TheMovementInputActionSwitchesTheSchemeAndItsSettings)
{
    struct Case
    {
        PlayerCharacter::INPUT_TYPE scheme;
        bool takesButton;
        bool takesInvert;
    };
    const Case cases[] = {
        {PlayerCharacter::INPUT_TYPE::PointAndClick, true, false},
        {PlayerCharacter::INPUT_TYPE::FollowPointer, true, false},
        {PlayerCharacter::INPUT_TYPE::SideScrollZ, false, true},
        {PlayerCharacter::INPUT_TYPE::TankControl, false, false},
    };
    Engine::GameObject* holder = Create("Actions");
    auto* action = holder->AddComponent<ActionPlayerMovementInput>();
    // The action carries a button and an inversion for all the cases; only a scheme that uses a
    // setting may pass it on to the player.
    action->mouseButton = PlayerCharacter::MOUSE_BUTTON::RightClick;
    action->invertAxis = true;
    EXPECT_TRUE(action->InstantExecute(Core::IAction::Target(), {}, 0)); // no player yet: nothing
    MakePlayer();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(static_cast<int>(c.scheme));
        // Reset for each case, so that a value left by the one before can't pass for one the
        // action has just written.
        player->mouseButtonMove = PlayerCharacter::MOUSE_BUTTON::LeftClick;
        player->invertAxis = false;
        action->inputType = c.scheme;
        EXPECT_TRUE(action->InstantExecute(Core::IAction::Target(), {}, 0));
        EXPECT_EQ(player->inputType, c.scheme);
        EXPECT_EQ(player->mouseButtonMove == PlayerCharacter::MOUSE_BUTTON::RightClick, c.takesButton);
        EXPECT_EQ(player->invertAxis, c.takesInvert);
    }
}

} // namespace
} // namespace Loomwork::Characters::Testing
