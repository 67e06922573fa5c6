/*
 * Exercises the event layer from its callable wrapper up to hooks with stored calls. A good part
 * of it is about lifetime: subscribers, connections, or the event itself vanish while a dispatch
 * is still on the stack, and the tests check who still runs and whose state stays readable.
 * Handlers mostly leave evidence in counters, captured strings or a trace. The second half drives
 * calls stored as target, method name and argument, which depend on methods being registered under
 * those names before the hook is invoked.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>

#include "engine/events/BindableMethods.h"
#include "engine/events/Delegate.h"
#include "engine/events/Event.h"
#include "engine/events/EventHook.h"
#include "tests/engine/core/Trace.h"
#include "tests/support/WorldFixture.h"

namespace Engine::Testing
{
namespace
{

class Listener : public Component
{
    ENGINE_COMPONENT(Listener, Component)

public:
    int calls = 0;
    int lastValue = 0;
    void OnValue(int value)
    {
        ++calls;
        lastValue = value;
    }
};

using EventTest = WorldFixture;

TEST_F(EventTest, ADestroyedSubscriberIsNeverCalled)
{
    Event<int> changed;
    auto* listener = Create("L")->AddComponent<Listener>();
    // Connecting through the component ties the connection to its lifetime, so no explicit
    // disconnect is needed when it is destroyed.
    changed.Connect(listener, &Listener::OnValue);
    changed.Invoke(1);
    EXPECT_EQ(listener->calls, 1);
    Object::DestroyImmediate(&listener->GetGameObject());
    changed.Invoke(2); // would be a use after free if the connection outlived its subscriber
    EXPECT_EQ(changed.ConnectionCount(), 0u);
}

TEST_F(EventTest, ASubscriberDestroyedDuringADispatchIsNotCalled)
{
    Event<int> changed;
    auto* first = Create("First")->AddComponent<Listener>();
    auto* second = Create("Second")->AddComponent<Listener>();
    // The handler and the final check need a reference that turns empty on destruction; the raw
    // pointer would dangle by then.
    Ref<Listener> secondRef(second);
    // Passing the component along with a lambda ties the lambda to that component's lifetime, here
    // first's.
    changed.Connect(*first, [&](int) { Object::DestroyImmediate(&secondRef->GetGameObject()); });
    changed.Connect(second, &Listener::OnValue);
    changed.Invoke(5);
    EXPECT_FALSE(secondRef);
    // The connection of the destroyed subscriber is gone and the one tied to first is left.
    EXPECT_EQ(changed.ConnectionCount(), 1u);
}

TEST_F(EventTest, ConnectingAndDisconnectingDuringADispatch)
{
    Event<> fired;
    Trace trace;
    // Declared before the first handler so that the handler can capture it by reference. It is
    // assigned further down, before the event fires.
    Connection second;
    fired.Connect(
        [&]
        {
            trace.Add("first");
            second.Disconnect(); // not called later in this very dispatch
            // Adds one more handler per run. The second dispatch therefore runs the handler added
            // by the first and adds another, which does not run yet, so "added" appears once.
            fired.Connect([&] { trace.Add("added"); });
        });
    second = fired.Connect([&] { trace.Add("second"); });
    fired.Invoke();
    EXPECT_EQ(trace.lines, (std::vector<std::string>{"first"}));
    trace.Clear();
    fired.Invoke();
    EXPECT_EQ(trace.lines, (std::vector<std::string>{"first", "added"}));
}

TEST_F(EventTest, DestroyingTheEventFromAHandlerStopsTheDispatch)
{
    auto fired = std::make_unique<Event<>>();
    int later = 0;
    // The handler destroys the event whose Invoke is still on the stack, so Invoke must not touch
    // the event's members after it returns.
    fired->Connect([&] { fired.reset(); });
    fired->Connect([&] { ++later; });
    fired->Invoke();
    EXPECT_EQ(later, 0);
}

TEST_F(EventTest, AHandlerDestroyingTheEventKeepsItsOwnStateUntilItReturns)
{
    auto fired = std::make_unique<Event<>>();
    // At 64 characters the text exceeds the usual small-string buffer. A handler freed too early
    // would leave this copy pointing at released memory.
    const std::string kept(64, 'k'); // heap memory owned by the handler
    std::string seen;
    fired->Connect(
        [&fired, &seen, kept]
        {
            fired.reset();
            // Reads the captured copy after the event has been destroyed, which works only if the
            // running handler is kept alive until it returns.
            seen = kept;
        });
    fired->Invoke();
    EXPECT_EQ(seen, kept);
}

TEST_F(EventTest, HandlersConnectedInANestedDispatchWaitForTheNextOutermostOne)
{
    Event<int> fired;
    Trace trace;
    fired.Connect(
        [&](int depth)
        {
            trace.Add("outer" + std::to_string(depth));
            // Limits the nesting: depth 0 connects and fires once more, depth 1 just records. The
            // new handler runs neither in the nested dispatch nor in the rest of the outer one.
            if (depth == 0)
            {
                fired.Connect([&](int) { trace.Add("added"); });
                fired.Invoke(1);
            }
        });
    fired.Invoke(0);
    EXPECT_EQ(trace.lines, (std::vector<std::string>{"outer0", "outer1"}));
    trace.Clear();
    fired.Invoke(2);
    // Depth 2 connects nothing, so this outermost dispatch shows the earlier handler joining in,
    // after the one connected before it.
    EXPECT_EQ(trace.lines, (std::vector<std::string>{"outer2", "added"}));
}

TEST_F(EventTest, AnEventDestroyedInANestedDispatchKeepsTheOuterHandlerAlive)
{
    auto fired = std::make_unique<Event<int>>();
    const std::string kept(64, 'k');
    std::string seen;
    fired->Connect(
        [&fired, &seen, kept](int depth)
        {
            // The same handler is on the stack twice: the call at depth 0 fires depth 1, which
            // destroys the event and returns into the outer call. Releasing the handler as soon as
            // the inner dispatch ends would be too early.
            if (depth > 0)
            {
                fired.reset();
                return;
            }
            fired->Invoke(1);
            seen = kept; // the handler's own state, after the event is gone
        });
    fired->Invoke(0);
    EXPECT_EQ(seen, kept);
}

TEST_F(EventTest, ConnectionsTellWhetherTheyStillReachTheirHandler)
{
    auto changed = std::make_unique<Event<int>>();
    auto* listener = Create("L")->AddComponent<Listener>();
    Connection bySubscriber = changed->Connect(listener, &Listener::OnValue);
    Connection plain = changed->Connect([](int) {});
    EXPECT_TRUE(bySubscriber.IsConnected());
    Object::DestroyImmediate(&listener->GetGameObject());
    EXPECT_FALSE(bySubscriber.IsConnected());
    // Destroying the listener cut its own connection only; the one without a subscriber lasts as
    // long as the event.
    EXPECT_TRUE(plain.IsConnected());
    changed.reset();
    EXPECT_FALSE(plain.IsConnected());
    plain.Disconnect(); // harmless once the event is gone
}

struct Counter
{
    int total = 0;
    void Add(int value) { total += value; }
};

TEST(Delegate, SmallCallablesStayInsideAndLargeOnesGoToTheHeap)
{
    Counter counter;
    Counter* target = &counter;
    void (Counter::*method)(int) = &Counter::Add;
    auto owned = std::make_shared<int>(0);
    const std::string text(64, 'x');

    // Captures what a bound method needs, an object pointer and a member function pointer, and
    // both must fit into the inline storage.
    Delegate<void(int)> member([target, method](int value) { (target->*method)(value); });
    Delegate<void(int)> holding([owned](int value) { *owned += value; });
    // A shared pointer and a string together exceed the inline storage, so this callable is
    // allocated separately.
    Delegate<void(int)> large([owned, text](int value) { *owned += value * static_cast<int>(text.size()); });
    EXPECT_TRUE(member.IsInline());
    EXPECT_TRUE(holding.IsInline());
    EXPECT_FALSE(large.IsInline());

    Delegate<void(int)> moved = std::move(holding);
    // Moving empties the source, so the captured shared pointer is held once, not twice.
    EXPECT_FALSE(holding);
    member(2);
    moved(3);
    large(1);
    EXPECT_EQ(counter.total, 2);
    // moved(3) adds 3, and large(1) adds 1 times the 64 characters of the text, which gives 67.
    EXPECT_EQ(*owned, 3 + 64);
    // The three owners are the local variable, moved and large; holding gave its share away in the
    // move.
    EXPECT_EQ(owned.use_count(), 3);
    moved.Reset();
    // Assigning an empty delegate must release the old captures just as Reset does, here from the
    // heap case.
    large = Delegate<void(int)>();
    EXPECT_EQ(owned.use_count(), 1); // captured state is released with its delegate
}

TEST_F(EventTest, AThrowingHandlerIsLoggedAndTheOthersStillRun)
{
    Event<> fired;
    int calls = 0;
    // Connected first, so the counter below moves only if the dispatch goes on after the
    // exception.
    fired.Connect([] { throw std::runtime_error("handler failed"); });
    fired.Connect([&] { ++calls; });
    fired.Invoke();
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(CapturedLog().Contains(LogLevel::Error, "handler failed"));
}

TEST_F(EventTest, ScopedConnectionsEndWithTheirScope)
{
    Event<int> changed;
    int calls = 0;
    {
        ScopedConnection connection = changed.Connect([&](int) { ++calls; });
        changed.Invoke(1);
    }
    changed.Invoke(2);
    EXPECT_EQ(calls, 1);
}

// ---- persistent calls

class Door : public Component
{
    ENGINE_COMPONENT(Door, Component)

public:
    int opened = 0;
    int speed = 0;
    std::string label;
    GameObject* opener = nullptr;
    void Open() { ++opened; }
    void SetSpeed(int value) { speed = value; }
    void SetLabel(const std::string& text) { label = text; }
    void OpenedBy(GameObject* who) { opener = who; }
    // Replaces every call of the hook it is bound in while that hook runs it.
    EventHook<>* hook = nullptr;
    // Fills the hook's list with 50 calls to Open on this door, overwriting the entry that is
    // being run.
    void Rebind() { hook->persistentCalls.assign(50, PersistentCall{Ref<Object>(this), "Open", {}}); }
};

class PersistentCallTest : public WorldFixture
{
protected:
    void SetUp() override
    {
        WorldFixture::SetUp();
        // Stored calls find methods by name, so the names have to be registered before a test
        // invokes a hook.
        BindableMethods::Register<Door>("Open", &Door::Open);
        BindableMethods::Register<Door>("SetSpeed", &Door::SetSpeed);
        BindableMethods::Register<Door>("SetLabel", &Door::SetLabel);
        BindableMethods::Register<Door>("OpenedBy", &Door::OpenedBy);
        BindableMethods::Register<Door>("Rebind", &Door::Rebind);
        doorObject = Create("Door");
        door = doorObject->AddComponent<Door>();
    }
    GameObject* doorObject = nullptr;
    Door* door = nullptr;
};

TEST_F(PersistentCallTest, CallsResolveByNameAndPassStoredOrHookArguments)
{
    GameObject* player = Create("Player");
    EventHook<GameObject*> onUse;
    // Open takes no parameter and the stored argument is left empty, so the player passed to the
    // hook is not used here.
    onUse.persistentCalls.push_back({Ref<Object>(door), "Open", {}});
    onUse.persistentCalls.push_back({Ref<Object>(door), "SetSpeed", 7});
    // The text contains format marks on purpose: it must arrive unchanged and never be treated as
    // a format string.
    onUse.persistentCalls.push_back({Ref<Object>(door), "SetLabel", std::string("{0} %s")});
    onUse.persistentCalls.push_back(
        {Ref<Object>(doorObject), "OpenedBy", {}}); // game object target reaches its component
    // Targets the game object's own method, which the fixture does not register. It comes last in
    // the list and switches the door object off, yet the runtime listener must still run.
    onUse.persistentCalls.push_back({Ref<Object>(doorObject), "SetActive", false});
    int runtimeCalls = 0;
    onUse.AddListener([&](GameObject*) { ++runtimeCalls; });

    onUse.Invoke(player);
    EXPECT_EQ(door->opened, 1);
    EXPECT_EQ(door->speed, 7);
    EXPECT_EQ(door->label, "{0} %s");
    // This entry also had an empty stored argument, but its method takes a game object, so the
    // hook's own argument was passed on.
    EXPECT_EQ(door->opener, player);
    EXPECT_FALSE(doorObject->IsActiveSelf());
    EXPECT_EQ(runtimeCalls, 1);
}

TEST_F(PersistentCallTest, MissingTargetsAreSkippedAndUnknownMethodsReportedOnce)
{
    EventHook<> onFire;
    onFire.persistentCalls.push_back({Ref<Object>(door), "Explode", {}});
    onFire.persistentCalls.push_back({Ref<Object>(door), "Open", {}});
    onFire.Invoke();
    onFire.Invoke();
    // The unknown method comes first in the list and must not block Open, which runs once in each
    // of the two invocations.
    EXPECT_EQ(door->opened, 2);
    EXPECT_EQ(CapturedLog().CountContaining("Event hook method 'Explode' is not available on 'Door'"), 1u);
    EXPECT_FALSE(onFire.persistentCalls[0].IsResolvable());
    EXPECT_TRUE(onFire.persistentCalls[1].IsResolvable());

    Object::DestroyImmediate(doorObject);
    onFire.Invoke(); // the target is gone: nothing happens
    // Still the single error for "Explode": a vanished target is passed over silently, unlike an
    // unknown method name.
    EXPECT_EQ(CapturedLog().Count(LogLevel::Error), 1u);
}

TEST_F(PersistentCallTest, AResolvedCallFollowsItsTargetTheObjectItReachedAndTheRegistry)
{
    EventHook<> onUse;
    onUse.persistentCalls.push_back({Ref<Object>(doorObject), "Open", {}});
    onUse.Invoke();
    EXPECT_EQ(door->opened, 1);

    // The component it reached is gone: the game object's next one with the method is found.
    auto* spare = doorObject->AddComponent<Door>();
    // The spare was added before this, so the object still has a door for the next invocation to
    // find in place of the one resolved earlier.
    Object::DestroyImmediate(door);
    onUse.Invoke();
    EXPECT_EQ(spare->opened, 1);

    GameObject* other = Create("Other");
    auto* otherDoor = other->AddComponent<Door>();
    // Refers to the entry inside the list, so the edits below change the call that has already
    // been resolved. The reference holds as long as the list is not resized.
    PersistentCall& call = onUse.persistentCalls[0];
    call.target = Ref<Object>(other);
    onUse.Invoke();
    EXPECT_EQ(otherDoor->opened, 1);
    call.method = "SetSpeed";
    call.argument = 4;
    onUse.Invoke();
    EXPECT_EQ(otherDoor->speed, 4);
    // Open is not run again after the rename, which shows that the earlier resolution was dropped
    // and not called alongside the new one.
    EXPECT_EQ(otherDoor->opened, 1);

    // Registering an existing name again replaces the method. The stored call was resolved before
    // that and must notice: argument 4 now sets the speed to 2 * 4 = 8.
    BindableMethods::Register<Door>("SetSpeed", BindableMethods::Parameter::Int,
                                    [](Door& target, const PersistentArgument& argument)
                                    { target.speed = 2 * BindableMethods::Convert<int>(argument); });
    onUse.Invoke();
    EXPECT_EQ(otherDoor->speed, 8);
    BindableMethods::Register<Door>("SetSpeed", &Door::SetSpeed);
    // The spare door was called once, before the target changed; later invocations must not reach
    // it.
    EXPECT_EQ(spare->opened, 1);
}

TEST_F(PersistentCallTest, ACallMayReplaceTheListItIsCalledFrom)
{
    EventHook<> onUse;
    door->hook = &onUse;
    onUse.persistentCalls.push_back({Ref<Object>(door), "Rebind", {}});
    onUse.Invoke(); // the old list is freed while its only call runs
    // The 50 new calls are not picked up by the invocation that installed them. The next one runs
    // them in full, giving 50.
    EXPECT_EQ(door->opened, 0);
    onUse.Invoke();
    EXPECT_EQ(door->opened, 50);
}

TEST_F(PersistentCallTest, ArgumentsConvertBetweenKinds)
{
    // Conversion to int drops the fraction instead of rounding, so 2.9 becomes 2.
    EXPECT_EQ(BindableMethods::Convert<int>(PersistentArgument{2.9f}), 2);
    EXPECT_EQ(BindableMethods::Convert<float>(PersistentArgument{3}), 3.0f);
    EXPECT_TRUE(BindableMethods::Convert<bool>(PersistentArgument{1}));
    // Numbers are not formatted as text: 5 does not turn into the string "5".
    EXPECT_EQ(BindableMethods::Convert<std::string>(PersistentArgument{5}), "");
    // Object references convert both ways: a game object yields its component of the wanted type,
    // and a component yields its game object.
    EXPECT_EQ(BindableMethods::Convert<Door*>(PersistentArgument{Ref<Object>(doorObject)}), door);
    EXPECT_EQ(BindableMethods::Convert<GameObject*>(PersistentArgument{Ref<Object>(door)}), doorObject);
    EXPECT_EQ(BindableMethods::Convert<Door*>(PersistentArgument{}), nullptr);
}

} // namespace
} // namespace Engine::Testing
