/*
 * Runs igniters, the components that start a Trigger, against real input and physics: keys,
 * enabling and disabling, trigger volumes and solid collisions. Each test builds inactive objects,
 * attaches igniters with Ignite, sets their filters, activates the objects and then steps frames
 * while scripting keys or moving bodies. Every trigger built this way appends its invoker to one
 * shared list, so the assertions read who fired, how often and in what order. The platform key an
 * igniter is stored under decides whether activation switches it on.
 */
#include <gtest/gtest.h>

#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInputSource.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/Transform.h"
#include "loomwork/core/igniters/IgniterCollisionEnter.h"
#include "loomwork/core/igniters/IgniterCollisionEnterTag.h"
#include "loomwork/core/igniters/IgniterCollisionExit.h"
#include "loomwork/core/igniters/IgniterCollisionExitTag.h"
#include "loomwork/core/igniters/IgniterKeyDown.h"
#include "loomwork/core/igniters/IgniterKeyUp.h"
#include "loomwork/core/igniters/IgniterOnDisable.h"
#include "loomwork/core/igniters/IgniterOnEnable.h"
#include "loomwork/core/igniters/IgniterTriggerEnter.h"
#include "loomwork/core/igniters/IgniterTriggerEnterTag.h"
#include "loomwork/core/igniters/IgniterTriggerExit.h"
#include "loomwork/core/igniters/IgniterTriggerExitTag.h"
#include "loomwork/core/igniters/IgniterWhileKeyDown.h"
#include "loomwork/core/triggers/Trigger.h"
#include "tests/loomwork/core/CoreTestSupport.h"

namespace Loomwork::Core::Testing
{
namespace
{

// A world with input and physics; triggers record the invoker of every accepted execution.
class IgnitersTest : public CoreFixture
{
protected:
    // The pointer kept here is what Script() goes through, so scripted keys work only once the
    // world has its systems.
    void AddSystems(Engine::World& world) override
    {
        input = &world.AddSystem<Engine::InputSystem>();
        world.AddSystem<Engine::PhysicsSystem>();
    }

    Engine::ScriptedInputSource& Script() { return *input->GetScript(); }

    // A trigger on `object` whose igniters are stored under the given keys (enabled as given).
    template <class T>
    T* Ignite(Engine::GameObject* object, int32_t key = Trigger::ALL_PLATFORMS_KEY, bool enabled = true)
    {
        // An object gets one trigger however many igniters are added. The recording listener is
        // attached only when the trigger is created; attaching it per igniter would record one
        // execution several times.
        Trigger* trigger = object->GetComponent<Trigger>();
        if (trigger == nullptr)
        {
            trigger = object->AddComponent<Trigger>();
            trigger->onExecute.AddListener([this](Engine::GameObject* invoker) { fired.push_back(invoker); });
        }
        auto* igniter = object->AddComponent<T>();
        igniter->SetEnabled(enabled);
        igniter->Setup(trigger);
        // A second igniter under the same key takes the first one's place in the map, though both
        // components stay on the object.
        trigger->igniters.insert_or_assign(key, Engine::Ref<Igniter>(igniter));
        return igniter;
    }

    // Igniters are set up while the object is inactive, so that callers can still fill in the key,
    // tag or collider on the returned igniter before it goes live.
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
        // Centred on its object, the box reaches 1 unit each way. A visitor of radius 0.25 waiting
        // at x = 10 is well clear of it.
        box->size = {2, 2, 2};
        box->SetTrigger(true);
        return object;
    }

    // A small collider without a body, far from the volume.
    Engine::GameObject* Visitor(const std::string& name, const std::string& tag = "")
    {
        Engine::GameObject* object = Create(name);
        object->SetTag(tag);
        object->GetTransform().SetPosition({10, 0, 0});
        object->AddComponent<Engine::SphereCollider>()->radius = 0.25f;
        return object;
    }

    // The object jumps to its target without crossing the space between, so it touches only what
    // lies at the two ends. The frames that follow give physics time to report the overlap or
    // separation.
    void MoveTo(Engine::GameObject* object, const Engine::Vector3& position, int frames = 3)
    {
        object->GetTransform().SetPosition(position);
        Step(frames);
    }

    Engine::InputSystem* input = nullptr;
    // Shared by all triggers of a test and not emptied between steps, so later counts include
    // earlier firings unless a test clears it.
    std::vector<Engine::GameObject*> fired;
};

TEST_F(IgnitersTest, KeyIgnitersFollowEngineInput)
{
    Engine::GameObject* downObject = Inactive("Down");
    Ignite<IgniterKeyDown>(downObject);
    Engine::GameObject* upObject = Inactive("Up");
    Ignite<IgniterKeyUp>(upObject)->keyCode = Engine::KeyCode::E;
    Engine::GameObject* heldObject = Inactive("Held");
    Ignite<IgniterWhileKeyDown>(heldObject);
    for (Engine::GameObject* object : {downObject, upObject, heldObject})
        object->SetActive(true);
    Step();

    // Space is held for three frames: the key-down igniter fires on the first alone, the
    // while-down igniter on each. With no invoker supplied, a trigger reports its own object,
    // which is why the counts are taken by object.
    Script().PressKey(Engine::KeyCode::Space);
    Step(3);
    EXPECT_EQ(std::count(fired.begin(), fired.end(), downObject), 1);
    EXPECT_EQ(std::count(fired.begin(), fired.end(), heldObject), 3);
    Script().ReleaseKey(Engine::KeyCode::Space);
    Step(2);
    EXPECT_EQ(std::count(fired.begin(), fired.end(), heldObject), 3);
    EXPECT_EQ(std::count(fired.begin(), fired.end(), upObject), 0); // another key
    // A tap is a press and a release, and the key-up igniter answers the release with a single
    // firing.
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
    other->SetActive(false); // the trigger goes down in the same frame and still runs
    // The list already held the entry from the enable half, so 2 means disabling added exactly
    // one.
    EXPECT_EQ(fired.size(), 2u);
    EXPECT_EQ(fired.back(), other);
}

TEST_F(IgnitersTest, VolumeIgnitersGetAKinematicBodyAndFireWithTheEnteringAndLeavingObject)
{
    Engine::GameObject* volume = Volume("Volume");
    // Both stored enabled: the running platform's (exit) is chosen, the other keeps its state.
    Ignite<IgniterTriggerEnter>(volume, Trigger::ALL_PLATFORMS_KEY, true);
    Ignite<IgniterTriggerExit>(volume, static_cast<int32_t>(Trigger::Platforms::Mobile), true);
    volume->SetActive(true);
    Engine::GameObject* visitor = Visitor("Visitor"); // a collider without a body
    Step();
    // Neither the volume nor the visitor was given a body, so the one found here was added on the
    // igniters' behalf. It is kinematic, so gravity does not pull the volume away.
    auto* body = volume->GetComponent<Engine::Rigidbody>();
    ASSERT_NE(body, nullptr);
    EXPECT_TRUE(body->isKinematic);
    MoveTo(visitor, {0, 0, 0});
    // Entry is recorded although the exit igniter is the chosen one: the enter igniter was stored
    // enabled and keeps hearing physics. Leaving then adds the second record.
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
    // The volumes sit 5 apart along z and each reaches 1 unit, covering 4 to 6, -1 to 1 and -6 to
    // -4. A visitor can therefore be in only one at a time.
    exitEmpty->GetTransform().SetPosition({0, 0, 5});
    Ignite<IgniterTriggerExitTag>(exitEmpty);
    Engine::GameObject* enterTagged = Volume("Enter, Coin");
    enterTagged->GetTransform().SetPosition({0, 0, -5});
    Ignite<IgniterTriggerEnterTag>(enterTagged)->objectWithTag = "Coin";
    for (Engine::GameObject* object : {enterEmpty, exitEmpty, enterTagged})
        object->SetActive(true);
    Engine::GameObject* plain = Visitor("Plain");
    Engine::GameObject* coin = Visitor("Coin", "Coin");
    Step();

    MoveTo(plain, {0, 0, 0});
    MoveTo(coin, {0, 0, 0});
    EXPECT_TRUE(fired.empty()); // an empty tag never matches on entry
    // Leaving the origin for z = 5 fires nothing, since the volume there has only an enter
    // igniter. The one record comes from the next move, out of the exit volume.
    MoveTo(plain, {0, 0, 5});
    MoveTo(plain, {10, 0, 0});
    EXPECT_EQ(fired, std::vector<Engine::GameObject*>({plain})); // ... and lets every exit through
    fired.clear();
    // The untagged visitor goes first and stays inside, so the single record that follows has to
    // come from the tag match and not from the order of arrival.
    MoveTo(plain, {0, 0, -5});
    MoveTo(coin, {0, 0, -5});
    EXPECT_EQ(fired, std::vector<Engine::GameObject*>({coin}));
}

TEST_F(IgnitersTest, OnlyTheOtherColliderFiresAnEnterIgniter)
{
    Engine::GameObject* volume = Volume("Volume");
    Engine::GameObject* wanted = Visitor("Wanted");
    Engine::GameObject* stranger = Visitor("Stranger");
    // The filter compares against one particular collider, so the stranger's entry is ignored even
    // though it has the same shape and tag.
    Ignite<IgniterTriggerEnter>(volume)->otherCollider = wanted->GetComponent<Engine::Collider>();
    volume->SetActive(true);
    Step();
    MoveTo(stranger, {0, 0, 0});
    EXPECT_TRUE(fired.empty());
    MoveTo(wanted, {0, 0, 0});
    EXPECT_EQ(fired, std::vector<Engine::GameObject*>({wanted}));
}

TEST_F(IgnitersTest, CollisionExitIgnitersFireWhenTheCollisionEnds)
{
    Engine::GameObject* ground = Inactive("Ground");
    // A box 1 unit high centred at y = -0.5 has its top at y = 0. The ball's centre starts at 0.6
    // with radius 0.5, so it begins 0.1 above the surface and lands by falling.
    ground->GetTransform().SetPosition({0, -0.5f, 0});
    ground->AddComponent<Engine::BoxCollider>()->size = {20, 1, 20};
    Ignite<IgniterCollisionEnter>(ground);
    ground->SetActive(true);
    Engine::GameObject* exitGround = Inactive("Exit ground");
    // Set 40 units away, this 20-wide ground covers x from 30 to 50 and the first from -10 to 10,
    // so each ball meets one igniter only.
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
    Step(30);
    // Resting: the enter igniter fired once, the exit igniter not yet.
    EXPECT_EQ(fired, std::vector<Engine::GameObject*>({ball}));
    // Lifting the ball to y = 20 ends the contact, and five frames are too few for it to fall back
    // and touch again. The first ball stays at rest and adds nothing.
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
    // Stored under the running platform's key, so this one is switched on at activation. The tag
    // is set beforehand, while the ground is still inactive.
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
    MoveTo(rock, {0, 20, 0}, 5);
    // ... and the rock when the collision ends.
    EXPECT_EQ(fired, std::vector<Engine::GameObject*>({rock}));
}

TEST_F(IgnitersTest, IgnitersStoredDisabledForOtherPlatformsNeverFireThroughPhysics)
{
    Engine::GameObject* volume = Volume("Volume");
    // All three share one trigger and start disabled under different keys. If activation enabled
    // every igniter, a single entry would record the visitor three times; if it enabled none, the
    // list would stay empty.
    Ignite<IgniterTriggerEnter>(volume, static_cast<int32_t>(Trigger::Platforms::Mobile), false);
    Ignite<IgniterTriggerEnter>(volume, static_cast<int32_t>(Trigger::Platforms::Desktop), false);
    Ignite<IgniterTriggerEnter>(volume, static_cast<int32_t>(Trigger::Platforms::Switch), false);
    volume->SetActive(true);
    Engine::GameObject* visitor = Visitor("Visitor");
    Step();
    MoveTo(visitor, {0, 0, 0});
    EXPECT_EQ(fired.size(), 1u); // the Mobile igniter alone
}

} // namespace
} // namespace Loomwork::Core::Testing
