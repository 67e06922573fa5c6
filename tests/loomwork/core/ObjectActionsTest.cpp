/*
 * Checks the actions that work on game objects and their components by running them in real action
 * lists. A test builds its objects with Create, gets actions from Make, fills in their public
 * fields and passes them to Run, with an invoker where the target or a variable is looked up
 * through it. The outcome is then read from the objects themselves, or from the shared journal and
 * the finished flag. A Recording action placed last writes its word to the journal when the list
 * reaches it, which proves that the actions before it did not stop the list.
 */
#include <gtest/gtest.h>

#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "loomwork/core/actions/ActionAddComponent.h"
#include "loomwork/core/actions/ActionChangeTag.h"
#include "loomwork/core/actions/ActionComment.h"
#include "loomwork/core/actions/ActionDestroy.h"
#include "loomwork/core/actions/ActionEnableComponent.h"
#include "loomwork/core/actions/ActionInstantiate.h"
#include "loomwork/core/actions/ActionInstantiatePool.h"
#include "loomwork/core/actions/ActionMethods.h"
#include "loomwork/core/actions/ActionSendMessage.h"
#include "loomwork/core/actions/ActionSetActive.h"
#include "loomwork/core/actions/ActionToggleActive.h"
#include "loomwork/core/actions/ActionTrigger.h"
#include "loomwork/core/pool/PoolManager.h"
#include "loomwork/core/triggers/Trigger.h"
#include "tests/loomwork/core/BuiltinActionsSupport.h"

namespace Loomwork::Core::Testing
{
namespace
{

using ::testing::ElementsAre;

// Adds nothing to the base fixture; the name just groups these tests.
class ObjectActionsTest : public BuiltinActionsFixture
{
};

TEST_F(ObjectActionsTest, SetActiveAndChangeTagActOnTheFixedObject)
{
    Engine::GameObject* door = Create("Door");
    auto* hide = Make<ActionSetActive>();
    // Only the object is set here, not the kind of target, so this also relies on a fixed object
    // being what ActionSetActive targets by default. The tag action below spells the same choice
    // out.
    hide->target.gameObject = door;
    hide->active = false;
    // The tag is changed after the door has been switched off, so the action has to work on an
    // inactive object too.
    auto* tag = Make<ActionChangeTag>();
    tag->target.target = TargetGameObject::Target::GameObject;
    tag->target.gameObject = door;
    tag->newTag = "Opened";

    Run({hide, tag, Recording("after")});

    EXPECT_FALSE(door->IsActiveSelf());
    EXPECT_TRUE(door->CompareTag("Opened"));
    EXPECT_THAT(journal, ElementsAre("after"));
    EXPECT_TRUE(finished);
}

// The toggle reads the object's own flag: under an inactive parent the child still flips.
TEST_F(ObjectActionsTest, ToggleFlipsTheOwnFlagEvenUnderAnInactiveParent)
{
    Engine::GameObject* parent = Create("Parent");
    Engine::GameObject* child = Create("Child", &parent->GetTransform());
    parent->SetActive(false);
    auto* toggle = Make<ActionToggleActive>();
    // The target is whatever object is passed to Run as invoker, so the same action can be run
    // again without naming the child in it.
    toggle->target.target = TargetGameObject::Target::Invoker;

    // The child's own flag goes from true to false. A toggle that read the state in the hierarchy
    // would find false under the inactive parent, write true and fail the next check.
    Run({toggle}, child);
    EXPECT_FALSE(child->IsActiveSelf());
    Run({toggle}, child);
    EXPECT_TRUE(child->IsActiveSelf());
    // The own flag is back on, yet the parent is still inactive, so the child stays inactive in
    // the hierarchy.
    EXPECT_FALSE(child->IsActiveInHierarchy());
}

TEST_F(ObjectActionsTest, DestroyRemovesTheInvokerAtTheEndOfTheFrame)
{
    Engine::GameObject* crate = Create("Crate");
    // The Ref turns null once the object is gone, so it can be asked after the destruction, when
    // the raw pointer must no longer be used.
    const Engine::Ref<Engine::GameObject> watched(crate);
    auto* destroy = Make<ActionDestroy>();
    destroy->target.target = TargetGameObject::Target::Invoker;

    Run({destroy}, crate);
    // Destruction is deferred, so a frame has to pass before the Ref is checked.
    Step();

    EXPECT_EQ(watched.Get(), nullptr);
}

// A missing target is nothing to do: every action succeeds and the list goes on in the same frame.
TEST_F(ObjectActionsTest, MissingTargetsDoNothingAndTheListGoesOn)
{
    // A fixed target with no object set. The toggle and destroy actions below cover the other way
    // to have no target: they ask for the invoker, and Run is called without one.
    auto* hide = Make<ActionSetActive>();
    auto* toggle = Make<ActionToggleActive>();
    toggle->target.target = TargetGameObject::Target::Invoker;
    auto* destroy = Make<ActionDestroy>();
    destroy->target.target = TargetGameObject::Target::Invoker;
    // Neither a target nor a new tag is given, so both fields keep their defaults.
    auto* tag = Make<ActionChangeTag>();
    auto* comment = Make<ActionComment>();
    comment->comment = "opens the door";

    Run({hide, toggle, destroy, tag, comment, Recording("after")});

    EXPECT_THAT(journal, ElementsAre("after"));
    EXPECT_TRUE(finished);
}

TEST_F(ObjectActionsTest, MethodsRaiseTheirHookAndTriggersRunWithTheInvoker)
{
    auto* methods = Make<ActionMethods>();
    int raised = 0;
    // The listener captures a local by reference, which holds because Run is called while this
    // test is still on the stack. The same goes for the listener on the trigger below.
    methods->events.AddListener([&raised] { ++raised; });
    Engine::GameObject* door = Create("Door");
    auto* trigger = door->AddComponent<Trigger>();
    // Starts as null so that a trigger that did not run, or ran without an invoker, cannot be
    // mistaken for one that was given the hero.
    Engine::GameObject* firedWith = nullptr;
    trigger->onExecute.AddListener([&firedWith](Engine::GameObject* invoker) { firedWith = invoker; });
    auto* fire = Make<ActionTrigger>();
    fire->trigger = trigger;
    Engine::GameObject* hero = Create("Hero");

    // The third action has no trigger set. It must be passed over without stopping the list, which
    // the journal entry shows.
    Run({methods, fire, Make<ActionTrigger>(), Recording("after")}, hero);

    EXPECT_EQ(raised, 1);
    EXPECT_EQ(firedWith, hero);
    EXPECT_THAT(journal, ElementsAre("after"));
}

TEST_F(ObjectActionsTest, AddComponentByTypeNameOnceWhenUnique)
{
    Engine::GameObject* lamp = Create("Lamp");
    auto* add = Make<ActionAddComponent>();
    add->target.gameObject = lamp;

    // The same action object stands in the list twice. With unique off, each run adds another
    // component, so the lamp ends up with two lights. No component name is set, so the default
    // type is used.
    Run({add, add});
    EXPECT_EQ(lamp->GetComponents<Engine::Light>().size(), 2u) << "the default type is the light";
    // With unique on, a light that is already there is enough: the count stays at two and does not
    // rise to three.
    add->unique = true;
    Run({add});
    EXPECT_EQ(lamp->GetComponents<Engine::Light>().size(), 2u);

    // The type name is misspelt on purpose. An unknown type adds nothing, leaves its name in the
    // log and lets the list go on.
    add->componentName = "Engine.Lihgt";
    Run({add, Recording("after")});
    EXPECT_EQ(lamp->GetComponentCount(), 3u) << "the transform and two lights";
    EXPECT_TRUE(CapturedLog().Contains("Engine.Lihgt"));
    EXPECT_THAT(journal, ElementsAre("after"));
}

// Short and full type names both find the component; kinds without an on/off switch are left alone.
TEST_F(ObjectActionsTest, EnableComponentSwitchesWhatHasASwitch)
{
    Engine::GameObject* crate = Create("Crate");
    auto* renderer = crate->AddComponent<Engine::MeshRenderer>();
    auto* collider = crate->AddComponent<Engine::SphereCollider>();
    auto* body = crate->AddComponent<Engine::Rigidbody>();
    // One row per lookup: the name given to the action, the component to watch, and whether
    // switching off should reach it. The last row gives no name and expects the renderer to stay
    // on.
    struct Case
    {
        const char* name;
        Engine::Component* component;
        bool switched;
    };
    for (const Case& c : {Case{"MeshRenderer", renderer, true}, Case{"Engine.SphereCollider", collider, true},
                          Case{"Rigidbody", body, false}, Case{"", renderer, false}})
    {
        SCOPED_TRACE(c.name);
        // The rows share one crate, so the component is switched on again first. The first row
        // turns the renderer off, and without this line the last row, which expects it on, would
        // fail.
        c.component->SetEnabled(true);
        auto* enable = Make<ActionEnableComponent>();
        enable->target.gameObject = crate;
        enable->componentName = c.name;
        enable->enable = Variables::BoolProperty(false);
        Run({enable});
        // The action asks for off, so a component that can be switched must now read false and one
        // that is left alone must still read true.
        EXPECT_EQ(c.component->IsEnabled(), !c.switched);
    }
    // The transform was not named in any row and must not be touched, not even by the row with the
    // empty name.
    EXPECT_TRUE(crate->GetTransform().IsEnabled());
}

// The registered method of that name runs on each component that has it (here: an action list
// started by name).
TEST_F(ObjectActionsTest, SendMessageCallsTheNamedMethodOnTheObjectsComponents)
{
    // The message goes to the object that carries this list, so its Actions component is the one
    // whose Execute method gets called.
    Actions* other = MakeActions({Recording("started by message")});
    auto* send = Make<ActionSendMessage>();
    send->target.gameObject = &other->GetGameObject();
    send->method = "Execute";
    // No method name is set here, so there is nothing to call: it adds no entry to the journal and
    // the list goes on.
    auto* unknown = Make<ActionSendMessage>();
    unknown->target.gameObject = &other->GetGameObject();

    Run({send, unknown, Recording("after")});

    EXPECT_THAT(journal, ElementsAre("started by message", "after"));
}

TEST_F(ObjectActionsTest, InstantiateCopiesAtThePlaceAndStoresTheCopy)
{
    Engine::GameObject* prefab = GetWorld().CreateTemplate("Coin");
    prefab->SetTag("Coin");
    // The spawner carries a local variable called "spawned", into which the action is to write the
    // copy.
    Engine::GameObject* spawner = WithLocalObject("Spawner", "spawned");
    spawner->GetTransform().SetPosition({5, 0, 0});
    spawner->GetTransform().SetRotation(Engine::Quaternion::Euler(0, 90, 0));
    auto* spawn = Make<ActionInstantiate>();
    spawn->prefab.gameObject = prefab;
    spawn->initLocation = TargetPosition(TargetPosition::Target::Invoker);
    // The offset is added to the invoker's position: (5, 0, 0) plus (0, 1, 0) gives the expected
    // (5, 1, 0). The spawner's turn is about the y axis, so it does not change an offset along y.
    spawn->initLocation.offset = {0, 1, 0};
    spawn->storeInstance = InvokerLocal("spawned");

    Run({spawn}, spawner);

    Engine::GameObject* copy = LocalObject(spawner, "spawned");
    ASSERT_NE(copy, nullptr);
    // The variable must hold a new object, not the template itself.
    EXPECT_NE(copy, prefab);
    EXPECT_TRUE(copy->CompareTag("Coin"));
    EXPECT_TRUE(copy->IsActiveInHierarchy());
    EXPECT_NEAR((copy->GetTransform().GetPosition() - Engine::Vector3(5, 1, 0)).Magnitude(), 0.0f, 1e-5f);
    // Placing by the invoker takes over its rotation as well as its position, so the copy is
    // turned by the same 90 degrees.
    EXPECT_TRUE(Engine::Quaternion::Approximately(copy->GetTransform().GetRotation(),
                                                  Engine::Quaternion::Euler(0, 90, 0), 1e-4f));
}

TEST_F(ObjectActionsTest, InstantiatePoolPlacesAnActivePooledCopy)
{
    Engine::GameObject* prefab = GetWorld().CreateTemplate("Spark");
    auto* spawn = Make<ActionInstantiatePool>();
    spawn->prefab.gameObject = prefab;
    // No kind of target is chosen, so the copies go to the plain position given here.
    spawn->initLocation.targetPosition = {0, 0, 3};

    // Running the same action twice must hand out two different copies, not move the first one
    // again.
    Run({spawn, spawn});

    // The pool may hold copies that are waiting unused, so the ones in use are counted and the
    // total size is not checked.
    std::size_t active = 0;
    // Pools are keyed by the instance id of the prefab. The at call throws if the action has not
    // set up a pool for it, which fails the test.
    for (const Engine::Ref<Engine::GameObject>& copy :
         Pool::PoolManager::Instance()->pool.at(prefab->GetInstanceId()).instances)
    {
        if (copy && copy->IsActiveInHierarchy())
        {
            ++active;
            EXPECT_EQ(copy->GetTransform().GetPosition(), Engine::Vector3(0, 0, 3));
        }
    }
    EXPECT_EQ(active, 2u);
}

} // namespace
} // namespace Loomwork::Core::Testing
