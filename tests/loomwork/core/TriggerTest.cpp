/*
 * Checks how a trigger picks its igniter, when it accepts a run and what it passes on to its
 * items. Most tests build an inactive object, add the trigger and its igniters, and then activate
 * it, because the choice of igniter is made on activation. Runs are started by hand through an
 * igniter or the trigger itself, and the recording actions leave their names in the journal, whose
 * order and length are then compared. The remaining cases cover disabling, the distance to the
 * player and items that are templates.
 */
#include <gtest/gtest.h>

#include "engine/content/ObjectCopier.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "loomwork/core/actions/ActionWait.h"
#include "loomwork/core/conditions/Conditions.h"
#include "loomwork/core/hooks/HookPlayer.h"
#include "loomwork/core/triggers/Igniter.h"
#include "loomwork/core/triggers/IgniterStart.h"
#include "loomwork/core/triggers/Trigger.h"
#include "tests/loomwork/core/CoreTestSupport.h"

namespace Loomwork::Core::Testing
{

// Fires only when told to, and reports enable changes; stands in for an event source in tests.
class ManualIgniter : public Igniter
{
    ENGINE_COMPONENT(ManualIgniter, Igniter)

public:
    int enables = 0;
    void OnEnabled() override { ++enables; }
};

// Fires its trigger from the disable callback, as an igniter watching its object being turned off.
class DisableWatchIgniter : public Igniter
{
    ENGINE_COMPONENT(DisableWatchIgniter, Igniter)

public:
    void OnDisabled() override { ExecuteTrigger(); }
};

namespace
{

class TriggerTest : public CoreFixture
{
protected:
    // An inactive object to configure before the trigger's creation runs on activation.
    Engine::GameObject* Unawake(const std::string& name = "Trigger")
    {
        Engine::GameObject* object = Create(name);
        object->SetActive(false);
        return object;
    }

    // The trigger is filled in after it is added, so the object has to be inactive here; otherwise
    // its creation would run with no items or igniters set.
    Trigger* AddTrigger(Engine::GameObject* object, std::initializer_list<Trigger::Item> items)
    {
        auto* trigger = object->AddComponent<Trigger>();
        trigger->items = items;
        return trigger;
    }

    // Adds an igniter in a known enabled state, points it at the trigger and files it under the
    // key. Both directions are needed: the trigger finds the igniter through the map, and the
    // igniter fires through the trigger given to Setup. A second call with the same key replaces
    // the map entry but leaves the earlier component on the object.
    template <class T>
    T* StoredIgniter(Engine::GameObject* object, Trigger* trigger, int32_t key, bool enabled)
    {
        auto* igniter = object->AddComponent<T>();
        igniter->SetEnabled(enabled);
        igniter->Setup(trigger);
        trigger->igniters.insert_or_assign(key, Engine::Ref<Igniter>(igniter));
        return igniter;
    }
};

TEST_F(TriggerTest, MobileIgniterIsChosenAndNoStartIgniterIsAdded)
{
    Engine::GameObject* object = Unawake();
    Trigger* trigger = AddTrigger(object, {Trigger::Item(MakeActions({Recording("ran")}))});
    // Both igniters start disabled, so the enabled flags checked below show which one the trigger
    // touched.
    auto* mobile = StoredIgniter<ManualIgniter>(object, trigger,
                                                static_cast<int32_t>(Trigger::Platforms::Mobile), false);
    auto* desktop = StoredIgniter<ManualIgniter>(object, trigger,
                                                 static_cast<int32_t>(Trigger::Platforms::Desktop), false);
    object->SetActive(true);
    Step();

    EXPECT_EQ(Trigger::RunningPlatform(), Trigger::Platforms::Mobile);
    EXPECT_EQ(trigger->ChosenIgniter(), mobile);
    EXPECT_TRUE(mobile->IsEnabled());
    EXPECT_FALSE(desktop->IsEnabled()); // other platforms keep their stored state
    EXPECT_EQ(object->GetComponent<IgniterStart>(), nullptr);
    // A frame has passed since activation, so an empty journal shows that choosing and enabling an
    // igniter does not run the items by itself.
    EXPECT_TRUE(journal.empty());
    mobile->ExecuteTrigger();
    EXPECT_EQ(journal, Journal({"ran"}));
}

TEST_F(TriggerTest, ChosenPlatformFollowsTheWorldsSetting)
{
    // The platform has to be set before the object is activated, since that is when the igniter is
    // chosen. The Mobile igniter is stored as well, so the result cannot come from there being
    // just one candidate.
    Trigger::SetRunningPlatform(Trigger::Platforms::Desktop);
    Engine::GameObject* object = Unawake();
    Trigger* trigger = AddTrigger(object, {});
    auto* mobile = StoredIgniter<ManualIgniter>(object, trigger,
                                                static_cast<int32_t>(Trigger::Platforms::Mobile), false);
    auto* desktop = StoredIgniter<ManualIgniter>(object, trigger,
                                                 static_cast<int32_t>(Trigger::Platforms::Desktop), false);
    object->SetActive(true);
    EXPECT_EQ(trigger->ChosenIgniter(), desktop);
    EXPECT_FALSE(mobile->IsEnabled());
}

TEST_F(TriggerTest, WithoutIgnitersAStartIgniterRunsTheItemsOnceBeforeTheFirstFrame)
{
    Engine::GameObject* object = Unawake();
    // The empty item in the middle has neither actions nor conditions. It must be passed over
    // without ending the run, so that "b" still follows "a".
    Trigger* trigger = AddTrigger(object, {Trigger::Item(MakeActions({Recording("a")})), Trigger::Item(),
                                           Trigger::Item(MakeActions({Recording("b")}))});
    object->SetActive(true);
    auto* start = object->GetComponent<IgniterStart>();
    ASSERT_NE(start, nullptr);
    EXPECT_EQ(trigger->ChosenIgniter(), start);
    // The added igniter is also stored in the map under the key for every platform, so later
    // lookups find it like one that was configured.
    EXPECT_EQ(trigger->igniters.find(Trigger::ALL_PLATFORMS_KEY)->second.Get(), start);
    // Three frames pass, yet each item is recorded once, so the start igniter does not fire again
    // on later frames.
    Step(3);
    EXPECT_EQ(journal, Journal({"a", "b"}));
}

TEST_F(TriggerTest, AnEveryPlatformIgniterIsUsedWhenTheRunningPlatformHasNone)
{
    Engine::GameObject* object = Unawake();
    Trigger* trigger = AddTrigger(object, {});
    auto* every = StoredIgniter<ManualIgniter>(object, trigger, Trigger::ALL_PLATFORMS_KEY, false);
    object->SetActive(true);
    EXPECT_EQ(trigger->ChosenIgniter(), every);
    EXPECT_TRUE(every->IsEnabled());
    EXPECT_EQ(object->GetComponent<IgniterStart>(), nullptr);
}

TEST_F(TriggerTest, InvokerAndParametersReachEveryItem)
{
    Engine::GameObject* object = Unawake();
    RecordingAction* action = Recording("a");
    // The second item takes the longer path: Conditions holds a clause, the clause tests its
    // condition list and then runs its own actions. The "clause" entry in the journal therefore
    // shows that the condition was evaluated and passed.
    auto* condition = Create("Condition")->AddComponent<FixedCondition>();
    auto* clauseList = Create("List")->AddComponent<IConditionsList>();
    clauseList->conditions.emplace_back(condition);
    auto* clause = Create("Clause")->AddComponent<Clause>();
    clause->conditionsList = clauseList;
    clause->actions = MakeActions({Recording("clause")});
    auto* conditions = Create("Conditions")->AddComponent<Conditions>();
    conditions->clauses.emplace_back(clause);
    Trigger* trigger = AddTrigger(object, {Trigger::Item(MakeActions({action})), Trigger::Item(conditions)});
    auto* igniter = StoredIgniter<ManualIgniter>(object, trigger, Trigger::ALL_PLATFORMS_KEY, true);
    object->SetActive(true);
    Engine::GameObject* seen = nullptr;
    trigger->onExecute.AddListener([&](Engine::GameObject* invoker) { seen = invoker; });

    Engine::GameObject* visitor = Create("Visitor");
    const Parameters extra{7};
    igniter->ExecuteTrigger(visitor, extra);
    EXPECT_EQ(seen, visitor);
    EXPECT_EQ(action->lastTarget.Get(), visitor);
    // This compares the identity of the array, not its contents: the parameters must arrive as the
    // same array at the action and at the condition inside the clause, not as an equal copy.
    EXPECT_TRUE(action->lastParameters.IsSameArray(extra));
    EXPECT_TRUE(condition->lastParameters.IsSameArray(extra));
    EXPECT_EQ(journal, Journal({"a", "clause"}));

    // No invoker: the igniter's own object.
    igniter->ExecuteTrigger();
    EXPECT_EQ(seen, object);
    EXPECT_EQ(action->lastTarget.Get(), object);
}

TEST_F(TriggerTest, AnIgniterWithoutATriggerDoesNothing)
{
    auto* igniter = Create("Lonely")->AddComponent<ManualIgniter>();
    igniter->ExecuteTrigger(); // must not crash
    SUCCEED();
}

TEST_F(TriggerTest, ADisabledTriggerStillRunsInTheFrameOfItsDisablingOnly)
{
    Engine::GameObject* object = Unawake();
    Trigger* trigger = AddTrigger(object, {Trigger::Item(MakeActions({Recording("ran")}))});
    // The igniter fires from its own disable callback, so turning the object off below leads back
    // into the trigger while the object is being disabled.
    StoredIgniter<DisableWatchIgniter>(object, trigger, Trigger::ALL_PLATFORMS_KEY, true);
    object->SetActive(true);
    Step();
    object->SetActive(false); // the igniter's disable callback fires the now disabled trigger
    // The trigger notes the frame in which it was disabled. Execute compares against it, so the
    // two runs in this frame count and the one after the next step does not.
    EXPECT_EQ(trigger->disableFrame, Engine::Time::FrameCount());
    EXPECT_EQ(journal, Journal({"ran"}));
    trigger->Execute(); // same frame: still accepted
    EXPECT_EQ(journal, Journal({"ran", "ran"}));
    Step();
    trigger->Execute(); // a frame later: ignored
    EXPECT_EQ(journal, Journal({"ran", "ran"}));
}

TEST_F(TriggerTest, MinimumDistanceAcceptsExactlyTheRangeAndSkipsTheCheckWithoutAPlayer)
{
    struct Case
    {
        float playerX;
        bool hasPlayer;
        bool runs;
    };
    // The distance limit is left at its default, and the object stands at x = 1. A player at 1 + 5
    // = 6 is exactly 5 away and is accepted, while one 5.01 away is refused. In the last case no
    // player is created, so 100 is only a label for the failure message.
    for (const Case& c : {Case{5.0f, true, true}, Case{5.01f, true, false}, Case{100.0f, false, true}})
    {
        journal.clear();
        Engine::GameObject* object = Unawake();
        object->GetTransform().SetPosition({1, 0, 2});
        Trigger* trigger = AddTrigger(object, {Trigger::Item(MakeActions({Recording("ran")}))});
        trigger->minDistance = true;
        StoredIgniter<ManualIgniter>(object, trigger, Trigger::ALL_PLATFORMS_KEY, true);
        object->SetActive(true);
        Engine::GameObject* player = nullptr;
        if (c.hasPlayer)
        {
            player = Create("Player");
            player->GetTransform().SetPosition({1 + c.playerX, 0, 2});
            player->AddComponent<Hooks::HookPlayer>();
        }
        trigger->Execute();
        EXPECT_EQ(journal.size(), c.runs ? 1u : 0u) << "player at " << c.playerX;
        // The player must be gone before the next case, or the case without a player would still
        // find the hook of the previous one.
        if (player != nullptr)
            Engine::Object::DestroyImmediate(player);
        Engine::Object::DestroyImmediate(object);
    }
}

TEST_F(TriggerTest, TemplateItemsAreCopiedPerRunAtThePoseAndRemovedWhenTheirRunEnds)
{
    // The list lives on a template, which is not itself part of the running scene; the searches
    // for Actions below return only the copies made from it.
    Engine::GameObject* prefab = GetWorld().CreateTemplate("Waiting list");
    auto* wait = prefab->AddComponent<ActionWait>();
    wait->waitTime = 0.5f;
    auto* actions = prefab->AddComponent<Actions>();
    actions->GetActionsList()->actions.emplace_back(wait);

    Engine::GameObject* object = Unawake();
    object->GetTransform().SetPosition({3, 0, 4});
    Trigger* trigger = AddTrigger(object, {Trigger::Item(actions)});
    StoredIgniter<ManualIgniter>(object, trigger, Trigger::ALL_PLATFORMS_KEY, true);
    object->SetActive(true);

    trigger->Execute();
    // A frame between the two calls makes the runs overlap at different stages: the first is still
    // inside its 0.5 s wait when the second starts, so one shared list could not serve both.
    Step();
    trigger->Execute();
    std::vector<Actions*> running = GetWorld().FindObjectsOfType<Actions>();
    ASSERT_EQ(running.size(), 2u); // each run has its own copy
    EXPECT_NE(running[0], running[1]);
    for (Actions* copy : running)
    {
        EXPECT_FALSE(copy->GetGameObject().IsTemplate());
        EXPECT_EQ(copy->GetGameObject().GetTransform().GetPosition(), Engine::Vector3(3, 0, 4));
        EXPECT_TRUE(copy->GetActionsList()->isExecuting);
    }
    // One second outlasts both 0.5 s waits, so both copies have finished and been removed.
    Advance(1.0);
    EXPECT_TRUE(GetWorld().FindObjectsOfType<Actions>().empty());
    EXPECT_FALSE(actions->GetActionsList()->isExecuting); // the template itself never runs

    // A list that ends at once takes its copy with it at the end of the frame.
    wait->waitTime = 0.0f;
    // Emptying the template's list changes what the next copy holds. With nothing to wait for, the
    // run ends in the frame it starts, and one step is enough for its copy to disappear.
    actions->GetActionsList()->actions.clear();
    trigger->Execute();
    Step();
    EXPECT_TRUE(GetWorld().FindObjectsOfType<Actions>().empty());
}

} // namespace
} // namespace Loomwork::Core::Testing
