/*
 * Exercises the event bus from both sides: raw Subscribe and Dispatch calls, and the component
 * pair in which an executed ActionDispatchEvent reaches a Trigger through an IgniterEventReceive.
 * The tests share one bus singleton, and names are normalized on the way in, so any accepted
 * spelling reaches the same subscribers. A subscription is tied to a subscriber object and ends
 * with it, and a receiver has to be active and stepped once before it can hear anything.
 */
#include <gtest/gtest.h>

#include "loomwork/core/events/ActionDispatchEvent.h"
#include "loomwork/core/events/EventDispatchManager.h"
#include "loomwork/core/events/IgniterEventReceive.h"
#include "loomwork/core/triggers/Trigger.h"
#include "tests/loomwork/core/CoreTestSupport.h"

namespace Loomwork::Core::Testing
{
namespace
{

class EventDispatchTest : public CoreFixture
{
protected:
    EventDispatchManager& Bus() { return *EventDispatchManager::Instance(); }

    // A trigger fired by an IgniterEventReceive on the given name; records its invokers.
    IgniterEventReceive* Receiver(const std::string& eventName, std::vector<Engine::GameObject*>& invokers)
    {
        Engine::GameObject* object = Create("Receiver");
        // Kept inactive while it is assembled, so the event name and the trigger link are in place
        // before activation lets the igniter subscribe.
        object->SetActive(false);
        auto* igniter = object->AddComponent<IgniterEventReceive>();
        igniter->eventName = eventName;
        auto* trigger = object->AddComponent<Trigger>();
        igniter->Setup(trigger);
        trigger->igniters.insert_or_assign(Trigger::ALL_PLATFORMS_KEY, Engine::Ref<Igniter>(igniter));
        // The listener holds the caller's vector by reference, so that vector must outlive every
        // dispatch that can reach this trigger.
        trigger->onExecute.AddListener([&invokers](Engine::GameObject* invoker)
                                       { invokers.push_back(invoker); });
        object->SetActive(true);
        Step(); // subscribes before its first frame
        return igniter;
    }
};

TEST_F(EventDispatchTest, NamesDifferingInCaseSurroundingSpaceOrSpaceForHyphenAreOneEvent)
{
    Journal heard;
    Engine::GameObject* listener = Create("Listener");
    Bus().Subscribe("  Door Opened ", *listener, [&](Engine::GameObject*) { heard.push_back("door"); });
    for (const char* name : {"door-opened", "DOOR OPENED", "\tdoor opened\n", "Door-Opened"})
        Bus().Dispatch(name, nullptr);
    EXPECT_EQ(heard.size(), 4u);
    // Only spaces and hyphens are interchangeable. A missing separator or an underscore makes a
    // different event, so the count stays at 4.
    Bus().Dispatch("dooropened", nullptr);
    Bus().Dispatch("door_opened", nullptr);
    EXPECT_EQ(heard.size(), 4u);
    // Outer spaces are trimmed, letters lowered, and each inner space becomes its own hyphen: the
    // two spaces before "Event" give two hyphens rather than one.
    EXPECT_EQ(EventDispatchManager::NormalizeName("  My Big  Event "), "my-big--event");
    const std::vector<std::string> keys = Bus().GetSubscribedKeys();
    EXPECT_EQ(keys.front(), "door-opened");
}

TEST_F(EventDispatchTest, SubscribersRunInOrderWithTheInvokerAndEndWithTheirSubscriber)
{
    Journal heard;
    Engine::GameObject* invoker = Create("Invoker");
    Engine::GameObject* first = Create("First");
    Engine::GameObject* second = Create("Second");
    Engine::GameObject* seen = nullptr;
    Bus().Subscribe("ping", *first,
                    [&](Engine::GameObject* who)
                    {
                        heard.push_back("first");
                        seen = who;
                    });
    Bus().Subscribe("ping", *second, [&](Engine::GameObject*) { heard.push_back("second"); });
    Bus().Dispatch("ping", invoker);
    EXPECT_EQ(heard, Journal({"first", "second"}));
    EXPECT_EQ(seen, invoker);

    // No Unsubscribe is made for this object; its destruction alone ends the subscription, so the
    // next dispatch adds just one "second".
    Engine::Object::DestroyImmediate(first);
    Bus().Unsubscribe("ping", *Create("Never subscribed")); // does nothing
    Bus().Dispatch("ping", invoker);
    EXPECT_EQ(heard, Journal({"first", "second", "second"}));
    // Unsubscribe normalizes its name as well, so "PING" removes the subscription made under
    // "ping".
    Bus().Unsubscribe("PING", *second);
    Bus().Dispatch("ping", invoker);
    EXPECT_EQ(heard.size(), 3u);
    Bus().Dispatch("nobody listens", invoker); // silently accepted
}

TEST_F(EventDispatchTest, ADefaultNamedDispatchReachesADefaultNamedReceiverWithItsInvoker)
{
    std::vector<Engine::GameObject*> invokers;
    // The name comes from a temporary igniter, so the test holds for whatever default the class
    // declares, as long as the action's default normalizes to the same key.
    IgniterEventReceive* receiver = Receiver(IgniterEventReceive().eventName, invokers);
    Engine::GameObject* caller = Create("Caller");
    auto* dispatch = Create("Dispatch")->AddComponent<ActionDispatchEvent>();
    auto* actions = MakeActions({dispatch});
    actions->Execute(Engine::Ref<Engine::GameObject>(caller), Parameters::None());
    ASSERT_EQ(invokers.size(), 1u);
    EXPECT_EQ(invokers[0], caller);

    // An empty invoker: the igniter's own object.
    Bus().Dispatch("my-event", nullptr);
    ASSERT_EQ(invokers.size(), 2u);
    EXPECT_EQ(invokers[1], &receiver->GetGameObject());
}

TEST_F(EventDispatchTest, ADestroyedReceiverNoLongerListens)
{
    std::vector<Engine::GameObject*> invokers;
    IgniterEventReceive* receiver = Receiver("leave", invokers);
    Engine::Object::Destroy(&receiver->GetGameObject());
    Step();
    Bus().Dispatch("leave", nullptr);
    EXPECT_TRUE(invokers.empty());
    // The event's entry outlives its last listener: at() would throw if the key had been erased,
    // and the connection count is 0.
    EXPECT_EQ(Bus().events.at("leave")->ConnectionCount(), 0u);
}

} // namespace
} // namespace Loomwork::Core::Testing
