/*
 * Runs igniters inside real triggers and checks when they fire and with which invoker. A test
 * builds an object switched off, puts igniters under its trigger with Ignite, sets their fields,
 * and then activates it, so the trigger comes up with its setup complete. Scripted input or moved
 * colliders then cause events while Step runs the frames. The listener added by Ignite appends
 * every accepted invoker to fired, which the tests compare as a whole list or count per object.
 * Volumes sit a few units apart and visitors start at x = 10, so a move touches one volume at a
 * time.
 */
#include <gtest/gtest.h>

#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInputSource.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/Transform.h"
#include "loomwork/core/hooks/HookPlayer.h"
#include "loomwork/core/igniters/IgniterCollisionEnter.h"
#include "loomwork/core/igniters/IgniterCollisionEnterTag.h"
#include "loomwork/core/igniters/IgniterCollisionExit.h"
#include "loomwork/core/igniters/IgniterCollisionExitTag.h"
#include "loomwork/core/igniters/IgniterInvoke.h"
#include "loomwork/core/igniters/IgniterKeyDown.h"
#include "loomwork/core/igniters/IgniterKeyHold.h"
#include "loomwork/core/igniters/IgniterKeyUp.h"
#include "loomwork/core/igniters/IgniterMouseDown.h"
#include "loomwork/core/igniters/IgniterMouseUp.h"
#include "loomwork/core/igniters/IgniterOnDisable.h"
#include "loomwork/core/igniters/IgniterOnEnable.h"
#include "loomwork/core/igniters/IgniterPlayerEnter.h"
#include "loomwork/core/igniters/IgniterPlayerEnterPressKey.h"
#include "loomwork/core/igniters/IgniterPlayerExit.h"
#include "loomwork/core/igniters/IgniterPlayerStayTimeout.h"
#include "loomwork/core/igniters/IgniterTriggerEnter.h"
#include "loomwork/core/igniters/IgniterTriggerEnterTag.h"
#include "loomwork/core/igniters/IgniterTriggerExit.h"
#include "loomwork/core/igniters/IgniterTriggerExitTag.h"
#include "loomwork/core/igniters/IgniterTriggerStayTimeout.h"
#include "loomwork/core/igniters/IgniterWhileKeyDown.h"
#include "loomwork/core/igniters/IgniterWhileMouseDown.h"
#include "loomwork/core/triggers/Trigger.h"
#include "tests/loomwork/core/CoreTestSupport.h"
#include "tests/loomwork/core/IgniterTestSupport.h"

namespace Loomwork::Core::Testing
{
namespace
{

// A world with input and physics; triggers record the invoker of every accepted execution.
class IgnitersTest : public CoreFixture, public TriggerRecorder
{
protected:
    void AddSystems(Engine::World& world) override
    {
        // Script relies on this pointer, so it can be used only after the fixture has called
        // AddSystems.
        input = &world.AddSystem<Engine::InputSystem>();
        world.AddSystem<Engine::PhysicsSystem>();
    }

    Engine::ScriptedInputSource& Script() { return *input->GetScript(); }

    // Activation is left to the test, because the trigger and its igniters have to be complete
    // before the object is enabled.
    Engine::GameObject* Inactive(const std::string& name)
    {
        Engine::GameObject* object = Create(name);
        object->SetActive(false);
        return object;
    }

    // A trigger volume (a box without a body) at the origin.
    Engine::GameObject* Volume(const std::string& name)
    {
        Engine::GameObject* object = Inactive(name);
        auto* box = object->AddComponent<Engine::BoxCollider>();
        // The box reaches one unit from its centre along each axis. Volumes placed at z = -5, 0
        // and 5 therefore cover -6 to -4, -1 to 1 and 4 to 6 and never overlap.
        box->size = {2, 2, 2};
        box->SetTrigger(true);
        return object;
    }

    // A small collider without a body, far from the volume.
    Engine::GameObject* Visitor(const std::string& name, const std::string& tag = "")
    {
        Engine::GameObject* object = Create(name);
        object->SetTag(tag);
        // With a radius of 0.25 the sphere starts well outside volumes that end at x = 1, so its
        // creation causes no entry.
        object->GetTransform().SetPosition({10, 0, 0});
        object->AddComponent<Engine::SphereCollider>()->radius = 0.25f;
        return object;
    }

    // Jumps to the position without passing through the space between, then runs frames so that
    // physics can notice the new overlaps and igniters can react. The frame count also serves as
    // the time spent there in the tests that measure a stay.
    void MoveTo(Engine::GameObject* object, const Engine::Vector3& position, int frames = 3)
    {
        object->GetTransform().SetPosition(position);
        Step(frames);
    }

    // The player: a character capsule with the player hook, far from the volumes.
    Engine::GameObject* Player()
    {
        Engine::GameObject* object = Create("Player");
        object->GetTransform().SetPosition({10, 0, 0});
        auto* capsule = object->AddComponent<Engine::CharacterController>();
        capsule->radius = 0.3f;
        capsule->height = 1.0f;
        object->AddComponent<Hooks::HookPlayer>();
        return object;
    }

    Engine::InputSystem* input = nullptr;
};

TEST_F(IgnitersTest, KeyIgnitersFollowEngineInput)
{
    // This igniter and the held one keep their default key, which the Space presses below rely on;
    // the release igniter is moved to E so that it must ignore Space.
    Engine::GameObject* downObject = Inactive("Down");
    Ignite<IgniterKeyDown>(downObject);
    Engine::GameObject* upObject = Inactive("Up");
    Ignite<IgniterKeyUp>(upObject)->keyCode = Engine::KeyCode::E;
    Engine::GameObject* heldObject = Inactive("Held");
    Ignite<IgniterWhileKeyDown>(heldObject);
    for (Engine::GameObject* object : {downObject, upObject, heldObject})
        object->SetActive(true);
    // One frame with the triggers up and no key down, so the press that follows is seen as a new
    // one.
    Step();

    Script().PressKey(Engine::KeyCode::Space);
    Step(3);
    EXPECT_EQ(std::count(fired.begin(), fired.end(), downObject), 1);
    // Three frames with the key down give three executions, while the same press counted once for
    // the key-down igniter.
    EXPECT_EQ(std::count(fired.begin(), fired.end(), heldObject), 3);
    Script().ReleaseKey(Engine::KeyCode::Space);
    Step(2);
    // The count stays at 3, so neither the frame of the release nor the one after it fires.
    EXPECT_EQ(std::count(fired.begin(), fired.end(), heldObject), 3);
    EXPECT_EQ(std::count(fired.begin(), fired.end(), upObject), 0); // another key
    Script().TapKey(Engine::KeyCode::E);
    Step(3);
    EXPECT_EQ(std::count(fired.begin(), fired.end(), upObject), 1);
}

TEST_F(IgnitersTest, EnableAndDisableIgnitersFireOnEachChange)
{
    Engine::GameObject* object = Inactive("Toggled");
    Ignite<IgniterOnEnable>(object);
    object->SetActive(true);
    Step();
    EXPECT_EQ(fired.size(), 1u);
    Engine::GameObject* other = Inactive("Watched");
    Ignite<IgniterOnDisable>(other);
    other->SetActive(true);
    Step();
    // No Step comes between this call and the checks, so the igniter has to fire while the object
    // is being switched off. A total of 2 also shows that activating this object recorded nothing.
    other->SetActive(false); // the trigger goes down in the same frame and still runs
    EXPECT_EQ(fired.size(), 2u);
    EXPECT_EQ(fired.back(), other);
}

TEST_F(IgnitersTest, VolumeIgnitersGetAKinematicBodyAndFireWithTheEnteringAndLeavingObject)
{
    Engine::GameObject* volume = Volume("Volume");
    // Both stored enabled: the running platform's (exit) is chosen, the other keeps its state.
    Ignite<IgniterTriggerEnter>(volume, Trigger::ALL_PLATFORMS_KEY, true);
    // Stored under the Mobile key, which is the running platform's in these tests. The enter
    // igniter under the other key is stored enabled, so it still hears physics, and both
    // executions are expected below.
    Ignite<IgniterTriggerExit>(volume, static_cast<int32_t>(Trigger::Platforms::Mobile), true);
    volume->SetActive(true);
    Engine::GameObject* visitor = Visitor("Visitor"); // a collider without a body
    Step();
    auto* body = volume->GetComponent<Engine::Rigidbody>();
    // Nothing in the test gave either object a body, so this one was added along with the
    // igniters. The assertion stops the test before a null pointer is read.
    ASSERT_NE(body, nullptr);
    EXPECT_TRUE(body->isKinematic);
    MoveTo(visitor, {0, 0, 0});
    // The size is asserted rather than expected because the next line indexes the list.
    ASSERT_EQ(fired.size(), 1u);
    EXPECT_EQ(fired[0], visitor);
    MoveTo(visitor, {10, 0, 0});
    ASSERT_EQ(fired.size(), 2u);
    EXPECT_EQ(fired[1], visitor);
}

TEST_F(IgnitersTest, TagIgnitersFollowTheEmptyTagRules)
{
    Engine::GameObject* enterEmpty = Volume("Enter, empty tag");
    Ignite<IgniterTriggerEnterTag>(enterEmpty);
    Engine::GameObject* exitEmpty = Volume("Exit, empty tag");
    exitEmpty->GetTransform().SetPosition({0, 0, 5});
    Ignite<IgniterTriggerExitTag>(exitEmpty);
    Engine::GameObject* enterTagged = Volume("Enter, Coin");
    enterTagged->GetTransform().SetPosition({0, 0, -5});
    Ignite<IgniterTriggerEnterTag>(enterTagged)->objectWithTag = "Coin";
    // The igniters' tags and the volumes' positions are settled before activation, so no volume is
    // enabled at the origin and then moved.
    for (Engine::GameObject* object : {enterEmpty, exitEmpty, enterTagged})
        object->SetActive(true);
    Engine::GameObject* plain = Visitor("Plain");
    Engine::GameObject* coin = Visitor("Coin", "Coin");
    Step();

    MoveTo(plain, {0, 0, 0});
    MoveTo(coin, {0, 0, 0});
    EXPECT_TRUE(fired.empty()); // an empty tag never matches on entry
    // This jump leaves the first volume, which has no exit igniter, and enters the second, which
    // has no enter igniter. The single record comes from the next move, out of the second volume.
    MoveTo(plain, {0, 0, 5});
    MoveTo(plain, {10, 0, 0});
    EXPECT_EQ(fired, std::vector<Engine::GameObject*>({plain})); // ... and lets every exit through
    fired.clear();
    // The untagged visitor goes in first and stays there, so the one record after the coin arrives
    // shows that the tag decides and not the mere presence of a collider.
    MoveTo(plain, {0, 0, -5});
    MoveTo(coin, {0, 0, -5});
    EXPECT_EQ(fired, std::vector<Engine::GameObject*>({coin}));
}

TEST_F(IgnitersTest, OnlyTheOtherColliderFiresAnEnterIgniter)
{
    Engine::GameObject* volume = Volume("Volume");
    Engine::GameObject* wanted = Visitor("Wanted");
    Engine::GameObject* stranger = Visitor("Stranger");
    // The filter is a certain collider, not a tag or a name, so the wanted visitor must exist
    // before the igniter can be set up.
    Ignite<IgniterTriggerEnter>(volume)->otherCollider = wanted->GetComponent<Engine::Collider>();
    volume->SetActive(true);
    Step();
    MoveTo(stranger, {0, 0, 0});
    EXPECT_TRUE(fired.empty());
    // The stranger is still inside at this point; its presence must not block or add to the
    // execution for the wanted collider.
    MoveTo(wanted, {0, 0, 0});
    EXPECT_EQ(fired, std::vector<Engine::GameObject*>({wanted}));
}

TEST_F(IgnitersTest, CollisionExitIgnitersFireWhenTheCollisionEnds)
{
    Engine::GameObject* ground = Inactive("Ground");
    // The box is 1 high and centred at y = -0.5, so its top lies at y = 0. A ball of radius 0.5
    // placed at y = 0.6 starts 0.1 above it and falls into contact.
    ground->GetTransform().SetPosition({0, -0.5f, 0});
    ground->AddComponent<Engine::BoxCollider>()->size = {20, 1, 20};
    Ignite<IgniterCollisionEnter>(ground);
    ground->SetActive(true);
    Engine::GameObject* exitGround = Inactive("Exit ground");
    // At 20 wide, the two grounds cover x from -10 to 10 and from 30 to 50, so each ball meets its
    // own ground and the records can be told apart.
    exitGround->GetTransform().SetPosition({40, -0.5f, 0});
    exitGround->AddComponent<Engine::BoxCollider>()->size = {20, 1, 20};
    Ignite<IgniterCollisionExit>(exitGround);
    exitGround->SetActive(true);

    Engine::GameObject* ball = Create("Ball");
    ball->GetTransform().SetPosition({0, 0.6f, 0});
    ball->AddComponent<Engine::SphereCollider>()->radius = 0.5f;
    ball->AddComponent<Engine::Rigidbody>();
    Engine::GameObject* other = Create("Other ball");
    other->GetTransform().SetPosition({40, 0.6f, 0});
    other->AddComponent<Engine::SphereCollider>()->radius = 0.5f;
    other->AddComponent<Engine::Rigidbody>();
    // Half a second for the short drop, so that both balls are resting before the list is read.
    Step(30);
    // Resting: the enter igniter fired once, the exit igniter not yet.
    EXPECT_EQ(fired, std::vector<Engine::GameObject*>({ball}));
    // Lifting the second ball to y = 20 ends its contact by position alone; five frames are too
    // short for it to fall back and touch again.
    MoveTo(other, {40, 20, 0}, 5);
    EXPECT_EQ(fired, std::vector<Engine::GameObject*>({ball, other}));
}

TEST_F(IgnitersTest, CollisionTagIgnitersMatchTheirTagAtBeginAndEnd)
{
    Engine::GameObject* ground = Inactive("Ground");
    ground->GetTransform().SetPosition({0, -0.5f, 0});
    ground->AddComponent<Engine::BoxCollider>()->size = {20, 1, 20};
    // Stored disabled for another platform: it hears no contact at all.
    Ignite<IgniterCollisionEnterTag>(ground, static_cast<int32_t>(Trigger::Platforms::Desktop), false)
        ->withTag = "Rock";
    // Under the running platform's key and enabled by default, so this is the igniter the trigger
    // uses, although the disabled one wants the same tag.
    Ignite<IgniterCollisionExitTag>(ground, static_cast<int32_t>(Trigger::Platforms::Mobile))->withTag =
        "Rock";
    ground->SetActive(true);
    Engine::GameObject* rock = Create("Rock");
    rock->SetTag("Rock");
    rock->GetTransform().SetPosition({0, 0.6f, 0});
    rock->AddComponent<Engine::SphereCollider>()->radius = 0.5f;
    rock->AddComponent<Engine::Rigidbody>();
    Step(30);
    // The running platform's igniter is the exit one: nothing when the collision begins...
    EXPECT_TRUE(fired.empty());
    // The rock had been lying on the ground, so the jump ends a contact that began without a
    // record, and the exit igniter reports the rock as invoker.
    MoveTo(rock, {0, 20, 0}, 5);
    // ... and the rock when the collision ends.
    EXPECT_EQ(fired, std::vector<Engine::GameObject*>({rock}));
}

TEST_F(IgnitersTest, IgnitersStoredDisabledForOtherPlatformsNeverFireThroughPhysics)
{
    Engine::GameObject* volume = Volume("Volume");
    // All three igniters are stored disabled, including the one for the running platform, so the
    // trigger itself has to enable the right one. If it enabled the others too, a single entry
    // would be recorded more than once.
    Ignite<IgniterTriggerEnter>(volume, static_cast<int32_t>(Trigger::Platforms::Mobile), false);
    Ignite<IgniterTriggerEnter>(volume, static_cast<int32_t>(Trigger::Platforms::Desktop), false);
    Ignite<IgniterTriggerEnter>(volume, static_cast<int32_t>(Trigger::Platforms::Switch), false);
    volume->SetActive(true);
    Engine::GameObject* visitor = Visitor("Visitor");
    Step();
    MoveTo(visitor, {0, 0, 0});
    EXPECT_EQ(fired.size(), 1u); // the Mobile igniter alone
}

TEST_F(IgnitersTest, KeyHoldFiresAfterTheHoldTimeAtTheReleaseOrAtTheTimeout)
{
    struct Case
    {
        KeyHoldExecute execute;
        int heldFrames; // at 60 frames a second; the hold time is 0.5 s
        int firedWhileHeld;
        int firedAfterRelease;
    };
    // The hold time equals 30 frames. Holding for 24 frames (0.4 s) is too short in both modes, 36
    // frames (0.6 s) fires at the release, and 60 frames (1 s) fires at the timeout and must not
    // fire again at the release.
    for (const Case& c : std::vector<Case>{{KeyHoldExecute::OnKeyUp, 24, 0, 0},
                                           {KeyHoldExecute::OnKeyUp, 36, 0, 1},
                                           {KeyHoldExecute::OnTimeout, 24, 0, 0},
                                           {KeyHoldExecute::OnTimeout, 60, 1, 1}})
    {
        // Emptied for each case because Fired compares addresses, and a new object may be given
        // the address of one destroyed in an earlier round.
        fired.clear();
        Engine::GameObject* object = Inactive("Hold");
        Ignite<IgniterKeyHold>(object)->execute = c.execute;
        object->SetActive(true);
        Step();
        Script().PressKey(Engine::KeyCode::Space);
        Step(c.heldFrames);
        EXPECT_EQ(Fired(object), c.firedWhileHeld) << c.heldFrames;
        Script().ReleaseKey(Engine::KeyCode::Space);
        Step(3);
        EXPECT_EQ(Fired(object), c.firedAfterRelease) << c.heldFrames;
        // Destroy takes effect later, so a frame runs before the next case. Otherwise the old
        // igniter could still hear the next press of Space.
        Engine::Object::Destroy(object);
        Step();
    }
}

TEST_F(IgnitersTest, MouseButtonIgnitersFollowTheirButton)
{
    Engine::GameObject* down = Inactive("Down");
    Ignite<IgniterMouseDown>(down);
    Engine::GameObject* up = Inactive("Up");
    // Moved to the right button, script button 1, while the other two keep their default and
    // answer to button 0.
    Ignite<IgniterMouseUp>(up)->mouseButton = MouseButton::Right;
    Engine::GameObject* held = Inactive("Held");
    Ignite<IgniterWhileMouseDown>(held);
    for (Engine::GameObject* object : {down, up, held})
        object->SetActive(true);
    Step();
    Script().PressMouseButton(0);
    Step(4);
    Script().ReleaseMouseButton(0);
    Step(2);
    EXPECT_EQ(Fired(down), 1);
    // One execution for each of the four frames held, with none added by the two frames after the
    // release.
    EXPECT_EQ(Fired(held), 4);
    EXPECT_EQ(Fired(up), 0); // the left button is not its own
    Script().PressMouseButton(1);
    Step();
    Script().ReleaseMouseButton(1);
    Step();
    EXPECT_EQ(Fired(up), 1);
}

TEST_F(IgnitersTest, InvokeIgniterFiresOnlyWhenCalledWithTheGivenTargetElseItsOwnObject)
{
    Engine::GameObject* object = Inactive("Invoked");
    auto* igniter = Ignite<IgniterInvoke>(object);
    object->SetActive(true);
    Step(3);
    // Being enabled and running for three frames is not enough; this igniter waits for a call from
    // code.
    EXPECT_TRUE(fired.empty());
    Engine::GameObject* caller = Create("Caller");
    igniter->ExecuteTrigger(caller);
    igniter->ExecuteTrigger();
    // Read without a Step, so both calls must have executed the trigger before returning. The
    // second passed no target and records the igniter's own object.
    EXPECT_EQ(fired, std::vector<Engine::GameObject*>({caller, object}));
}

TEST_F(IgnitersTest, PlayerIgnitersHearOnlyThePlayerAndFireWithItsObject)
{
    Engine::GameObject* enter = Volume("Enter");
    Ignite<IgniterPlayerEnter>(enter);
    Engine::GameObject* exit = Volume("Exit");
    Ignite<IgniterPlayerExit>(exit);
    exit->GetTransform().SetPosition({0, 0, 5});
    Engine::GameObject* press = Volume("Press");
    Ignite<IgniterPlayerEnterPressKey>(press);
    press->GetTransform().SetPosition({0, 0, -5});
    for (Engine::GameObject* object : {enter, exit, press})
        object->SetActive(true);
    Engine::GameObject* stranger = Visitor("Stranger");
    // The stranger gets a kinematic body of its own, so its silence cannot be put down to a pair
    // of colliders without any body.
    stranger->AddComponent<Engine::Rigidbody>()->isKinematic = true;
    Engine::GameObject* player = Player();
    Step();

    for (const Engine::Vector3& at :
         {Engine::Vector3{0, 0, 0}, Engine::Vector3{0, 0, 5}, Engine::Vector3{10, 0, 0}})
        MoveTo(stranger, at);
    // Nobody stands in the Press volume at this moment, so the key alone must not fire.
    Script().TapKey(Engine::KeyCode::E);
    Step(2);
    EXPECT_TRUE(fired.empty());

    // The first stop fires the enter igniter, the second goes into the Exit volume silently, and
    // the third leaves it and fires the exit igniter, which makes two records of the player.
    MoveTo(player, {0, 0, 0});
    MoveTo(player, {0, 0, 5});
    MoveTo(player, {10, 0, 0});
    EXPECT_EQ(fired, std::vector<Engine::GameObject*>({player, player}));
    EXPECT_EQ(Fired(player), 2);
    Script().TapKey(Engine::KeyCode::E); // outside: nothing
    Step(2);
    // Entering this volume is not enough to fire; the third record comes from pressing E while
    // inside.
    MoveTo(player, {0, 0, -5});
    Script().TapKey(Engine::KeyCode::E);
    Step(2);
    EXPECT_EQ(Fired(player), 3);
}

TEST_F(IgnitersTest, StayTimeoutsFireOncePerEntryAfterTheDuration)
{
    Engine::GameObject* playerVolume = Volume("Player stay");
    // Keeps the default duration, which has to lie between the 1.7 s and 2.2 s checked below; the
    // other volume gets an explicit 1 s.
    Ignite<IgniterPlayerStayTimeout>(playerVolume);
    Engine::GameObject* anyVolume = Volume("Any stay");
    anyVolume->GetTransform().SetPosition({0, 0, 5});
    anyVolume->AddComponent<Engine::Rigidbody>()->isKinematic = true;
    Ignite<IgniterTriggerStayTimeout>(anyVolume)->duration = 1.0f;
    playerVolume->SetActive(true);
    anyVolume->SetActive(true);
    Engine::GameObject* player = Player();
    Engine::GameObject* crate = Visitor("Crate");
    Step();

    // One frame here and 100 below make 101 frames at 60 a second, about 1.68 s; the next 30 bring
    // it to about 2.18 s.
    MoveTo(player, {0, 0, 0}, 1);
    Step(100); // 1.7 s inside: not yet
    EXPECT_TRUE(fired.empty());
    Step(30); // 2.2 s
    EXPECT_EQ(fired, std::vector<Engine::GameObject*>({player}));
    Step(200); // once per entry
    EXPECT_EQ(fired.size(), 1u);
    // Two frames outside end the first stay. The 130 frames after the return, about 2.17 s, are a
    // full new wait, so the second record needs no time left over from the first entry.
    MoveTo(player, {10, 0, 0}, 2);
    MoveTo(player, {0, 0, 0}, 130);
    EXPECT_EQ(Fired(player), 2);

    // 50 frames are about 0.83 s, short of the 1 s duration; with 20 more the stay reaches 70
    // frames and fires.
    MoveTo(crate, {0, 0, 5}, 50);
    EXPECT_EQ(Fired(crate), 0);
    Step(20); // 1.17 s
    EXPECT_EQ(Fired(crate), 1);
}

} // namespace
} // namespace Loomwork::Core::Testing
