/*
 * Drives igniters through physics steps and event dispatch, and checks which objects end up in the
 * "caller" and "self" globals, and when. Each test keeps an object inactive while its igniter is
 * configured and wired to a trigger, then activates it and steps the world. The listener added by
 * Wire copies "caller" into runs while the trigger executes, which separates a value stored before
 * the run from one stored after it. The enter and exit tests use a wanted ball and a stranger to
 * tell storing apart from firing.
 */
#include "tests/loomwork/variables/VariablesTestSupport.h"

#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/Transform.h"
#include "loomwork/core/CoreTypes.h"
#include "loomwork/core/events/EventDispatchManager.h"
#include "loomwork/core/events/IgniterEventReceive.h"
#include "loomwork/core/igniters/IgniterTriggerEnter.h"
#include "loomwork/core/igniters/IgniterTriggerExit.h"
#include "loomwork/core/triggers/Trigger.h"
#include "loomwork/variables/VariablesManager.h"

namespace Loomwork::Variables::Testing
{
namespace
{

// Igniters that write facts about their event into variables do so before their trigger runs,
// and some write them even when they then decline to fire.
class IgnitersStoreTest : public VariablesFixture
{
protected:
    // The enter and exit tests only move colliders about; the overlaps they wait for come from the
    // physics step.
    void AddSystems(Engine::World& world) override { world.AddSystem<Engine::PhysicsSystem>(); }

    // Both globals start as empty references, so a null read later means no igniter has stored an
    // object there.
    void SetUp() override
    {
        VariablesFixture::SetUp();
        Core::RegisterCoreTypes();
        DefineGlobals({Variable("caller", DataType::GameObject, Engine::Ref<Engine::GameObject>()),
                       Variable("self", DataType::GameObject, Engine::Ref<Engine::GameObject>())});
    }

    // Gives null both for an empty reference and for a variable of another kind, since get_if
    // yields null when the variant holds a different type.
    static Engine::GameObject* Global(const char* name)
    {
        const VariableValue value = VariablesManager::GetGlobal(name);
        const auto* ref = std::get_if<Engine::Ref<Engine::GameObject>>(&value);
        return ref != nullptr ? ref->Get() : nullptr;
    }

    static VariableProperty GlobalNamed(const char* name)
    {
        VariableProperty property(VarType::GlobalVariable);
        property.global.name = name;
        return property;
    }

    // A trigger volume, a 2 m box at the origin, inactive until its igniter is wired.
    Engine::GameObject* Volume()
    {
        Engine::GameObject* volume = Create("Volume");
        volume->SetActive(false);
        auto* box = volume->AddComponent<Engine::BoxCollider>();
        box->size = {2, 2, 2};
        box->SetTrigger(true);
        return volume;
    }

    // At x = 10 or -10 a ball of radius 0.25 is well clear of the volume, which reaches 1 m from
    // the origin on each axis; at the origin it lies wholly inside.
    Engine::GameObject* Ball(const char* name, const Engine::Vector3& at)
    {
        Engine::GameObject* ball = Create(name);
        ball->GetTransform().SetPosition(at);
        ball->AddComponent<Engine::SphereCollider>()->radius = 0.25f;
        return ball;
    }

    // A trigger on `object` fired by `igniter`, recording what "caller" held when it ran.
    void Wire(Engine::GameObject* object, Core::Igniter* igniter)
    {
        auto* trigger = object->AddComponent<Core::Trigger>();
        igniter->Setup(trigger);
        trigger->igniters.insert_or_assign(Core::Trigger::ALL_PLATFORMS_KEY,
                                           Engine::Ref<Core::Igniter>(igniter));
        trigger->onExecute.AddListener(
            [this](Engine::GameObject* invoker) {
                // "caller" has to be read here, during the execution. Read after Step, it would
                // look the same even if the igniter stored the object once its trigger had run.
                runs.push_back({invoker, Global("caller")});
            });
    }

    // One execution of a wired trigger. The two pointers match when the igniter stored the same
    // object that it passed on as invoker.
    struct Run
    {
        Engine::GameObject* invoker;
        Engine::GameObject* storedWhenRunning;
    };
    std::vector<Run> runs;
};

TEST_F(IgnitersStoreTest, EventReceiveStoresTheDispatchersInvokerBeforeItsTriggerRuns)
{
    Engine::GameObject* object = Create("Receiver");
    object->SetActive(false);
    auto* receiver = object->AddComponent<Core::IgniterEventReceive>();
    receiver->storeInvoker = GlobalNamed("caller");
    Wire(object, receiver);
    object->SetActive(true);
    Step();
    Engine::GameObject* sender = Create("Sender");
    // The test sets no event name on the receiver, so "My-Event" has to match the name it has by
    // default.
    Core::EventDispatchManager::Instance()->Dispatch("My-Event", sender);
    // A fatal assertion, because the next lines index runs[0] and must not be reached with an
    // empty vector.
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].invoker, sender);
    EXPECT_EQ(runs[0].storedWhenRunning, sender);
}

TEST_F(IgnitersStoreTest, EnterIgniterStoresANonMatchingColliderWithoutFiring)
{
    Engine::GameObject* volume = Volume();
    Engine::GameObject* wanted = Ball("Wanted", {10, 0, 0});
    Engine::GameObject* stranger = Ball("Stranger", {-10, 0, 0});
    auto* enter = volume->AddComponent<Core::IgniterTriggerEnter>();
    enter->otherCollider = wanted->GetComponent<Engine::Collider>();
    enter->storeSelf = GlobalNamed("self");
    enter->storeCollider = GlobalNamed("caller");
    Wire(volume, enter);
    volume->SetActive(true);
    Step();

    stranger->GetTransform().SetPosition({0, 0, 0});
    Step(3);
    // The stranger is inside but is not otherCollider, so the trigger stays quiet while both
    // variables are written all the same.
    EXPECT_TRUE(runs.empty());
    EXPECT_EQ(Global("caller"), stranger);
    EXPECT_EQ(Global("self"), volume);
    // The stranger leaves in the same frames as the wanted ball enters. Only an entry may fire
    // this igniter, so one run is expected, not two.
    stranger->GetTransform().SetPosition({-10, 0, 0});
    wanted->GetTransform().SetPosition({0, 0, 0});
    Step(3);
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].invoker, wanted);
    // "caller" still held the stranger from the first half, so finding the wanted ball here shows
    // the new store came before the run.
    EXPECT_EQ(runs[0].storedWhenRunning, wanted);
}

// Leaving, only the collider the igniter answers is stored, and only when it fires.
TEST_F(IgnitersStoreTest, ExitIgniterStoresOnlyTheColliderItFiresFor)
{
    Engine::GameObject* volume = Volume();
    Engine::GameObject* wanted = Ball("Wanted", {10, 0, 0});
    Engine::GameObject* stranger = Ball("Stranger", {0, 0, 0});
    auto* exit = volume->AddComponent<Core::IgniterTriggerExit>();
    exit->otherCollider = wanted->GetComponent<Engine::Collider>();
    exit->storeSelf = GlobalNamed("self");
    exit->storeCollider = GlobalNamed("caller");
    Wire(volume, exit);
    volume->SetActive(true);
    // The stranger starts at the origin, and these steps let physics register it as inside;
    // without them, moving it away would not count as leaving.
    Step(3);

    stranger->GetTransform().SetPosition({-10, 0, 0});
    Step(3);
    EXPECT_TRUE(runs.empty());
    // Unlike the enter igniter, this one leaves both variables empty when a collider it does not
    // answer goes out.
    EXPECT_EQ(Global("caller"), nullptr);
    EXPECT_EQ(Global("self"), nullptr);
    // The wanted ball starts outside, so it must first come in before it can leave.
    wanted->GetTransform().SetPosition({0, 0, 0});
    Step(3);
    EXPECT_TRUE(runs.empty()) << "entering is not leaving";
    wanted->GetTransform().SetPosition({10, 0, 0});
    Step(3);
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].invoker, wanted);
    EXPECT_EQ(runs[0].storedWhenRunning, wanted);
    EXPECT_EQ(Global("self"), volume);
}

} // namespace
} // namespace Loomwork::Variables::Testing
