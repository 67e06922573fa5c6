/*
 * Checks how an Actions component starts its list, raises its start and finish hooks, drops
 * requests it can't serve, and shares one static foreground flag with other components. Tests
 * build components with the fixture's helpers, start them with Execute and then call Step so that
 * timed waits can run out. Recording actions are instant, so their journal entries are there as
 * soon as Execute returns, while a Wait action keeps a list busy across steps. Because the flag is
 * static and not tied to one component, several tests check who raises it, who lowers it and what
 * happens when its owner disappears first.
 */
#include <gtest/gtest.h>

#include "loomwork/core/actions/ActionWait.h"
#include "loomwork/core/actions/Actions.h"
#include "tests/loomwork/core/CoreTestSupport.h"

namespace Loomwork::Core::Testing
{
namespace
{

using ::testing::ElementsAre;

// GoogleTest builds a new fixture object for each test, so the counters start from zero without
// any reset.
class ActionsTest : public CoreFixture
{
protected:
    // Counts the component's start and finish hooks.
    void Watch(Actions& actions)
    {
        // Listeners only count runs that begin after they are added, so Watch has to come before
        // Execute. They capture the fixture and write straight into its counters.
        actions.onExecute.AddListener(
            [this](Engine::GameObject* invoker)
            {
                ++started;
                lastInvoker = invoker;
            });
        actions.onFinish.AddListener([this] { ++finished; });
    }

    int started = 0;
    int finished = 0;
    Engine::GameObject* lastInvoker = nullptr;
};

TEST_F(ActionsTest, MakesItsOwnListWhenNoneIsSet)
{
    auto* actions = Create("Owner")->AddComponent<Actions>();
    // The list is there as soon as AddComponent returns; no step is needed before it can be
    // filled.
    ASSERT_NE(actions->actionsList.Get(), nullptr);
    EXPECT_EQ(&actions->actionsList->GetGameObject(), &actions->GetGameObject());
}

TEST_F(ActionsTest, RaisesItsHooksWithTheInvoker)
{
    Actions* actions = MakeActions({Recording("a")});
    Watch(*actions);
    Engine::GameObject* invoker = Create("Invoker");

    // The only action is instant, so both hooks are raised before this call returns and the checks
    // need no Step.
    actions->ExecuteWithTarget(invoker);

    EXPECT_EQ(started, 1);
    EXPECT_EQ(lastInvoker, invoker);
    EXPECT_EQ(finished, 1);
}

TEST_F(ActionsTest, BusyListIgnoresFurtherRequestsUntilItEnds)
{
    // The instant action marks each accepted run in the journal, and the wait behind it keeps the
    // list busy while the second request arrives.
    Actions* actions = MakeActions({Recording("a"), Wait(0.1f)});
    Watch(*actions);

    actions->Execute();
    actions->Execute();
    EXPECT_THAT(journal, ElementsAre("a"));
    EXPECT_EQ(started, 1) << "a dropped request raises no hook";

    // Ten steps outlast the 0.1 second wait. The dropped request was not queued: the second "a"
    // appears only after the new Execute below.
    Step(10);
    EXPECT_EQ(finished, 1);
    actions->Execute();
    EXPECT_THAT(journal, ElementsAre("a", "a"));
}

// At debug level a designer sees each run start and finish with its owner, and each dropped request
// with the reason it was dropped.
TEST_F(ActionsTest, DebugLinesNameTheOwnerOfEachRunAndWhyARequestWasDropped)
{
    // The level has to be set before the runs, since the expected lines are logged at debug level.
    Engine::Log::SetLevel(Engine::LogLevel::Debug);
    // Both components run in the foreground (the second argument is false), so one running list is
    // enough to reject the next two requests for two different reasons.
    Actions* first = MakeActions({Wait(0.1f)}, false);
    Actions* second = MakeActions({Wait(0.1f)}, false);
    Engine::GameObject* hero = Create("Hero");
    // The order of the three calls sets the expected log. The first starts, the same owner is then
    // refused because its own list is busy, and the second owner, whose list is idle, is refused
    // because of the foreground rule.
    first->ExecuteWithTarget(Actions::Target(hero));
    first->Execute();
    second->Execute();
    Step(10);

    std::vector<std::string> lines;
    for (const Engine::LogEntry& entry : CapturedLog().Entries())
    {
        // rfind with position 0 can only match at the very start, so this is a prefix test that
        // filters out debug lines from other sources.
        if (entry.level == Engine::LogLevel::Debug && entry.message.rfind("Actions ", 0) == 0)
        {
            lines.push_back(entry.message + " [" + entry.contextName + "]");
        }
    }
    const std::string owner = " [" + first->GetGameObject().GetName() + "]";
    // The second owner never starts, so it has a refusal line but no start or finish line.
    EXPECT_THAT(lines, ElementsAre("Actions started a list of 1 actions, invoked by 'Hero'" + owner,
                                   "Actions ignored a start: its list is already running" + owner,
                                   "Actions ignored a start: another foreground list is running [" +
                                       second->GetGameObject().GetName() + "]",
                                   "Actions finished its list" + owner));
}

TEST_F(ActionsTest, OnlyOneForegroundListRunsAtATime)
{
    Actions* first = MakeActions({Wait(0.1f)}, false);
    RecordingAction* secondAction = Recording("second");
    Actions* second = MakeActions({secondAction}, false);
    Actions* background = MakeActions({Recording("background")});

    // The first list takes the foreground, the second request is refused, and the background one
    // runs although the flag is up.
    first->Execute();
    second->Execute();
    background->Execute();
    EXPECT_TRUE(Actions::IS_BLOCKING_ACTION_RUNNING);
    EXPECT_THAT(journal, ElementsAre("background")) << "background lists are not held back";

    Step(10);
    EXPECT_FALSE(Actions::IS_BLOCKING_ACTION_RUNNING);
    // Had the refused request been queued, "second" would already have run during the steps and
    // would now appear twice.
    second->Execute();
    EXPECT_THAT(journal, ElementsAre("background", "second"));
    EXPECT_FALSE(Actions::IS_BLOCKING_ACTION_RUNNING) << "an instant foreground list lowers the flag at once";
}

// The flag goes down with the destroyed owner; the orphaned list finishing later must not lower
// the flag that another foreground list has raised since.
TEST_F(ActionsTest, ForegroundFlagIsOnlyEverLoweredByTheRunThatRaisedIt)
{
    // The list pointer is taken before the owner is destroyed, because the component can't be
    // asked for it afterwards. Only the Actions component is destroyed here, not the object it
    // sits on.
    Actions* doomed = MakeActions({Wait(0.5f)}, false);
    IActionsList* orphan = doomed->actionsList.Get();
    doomed->Execute();
    ASSERT_TRUE(Actions::IS_BLOCKING_ACTION_RUNNING);

    GetWorld().Destroy(doomed);
    // The flag is read one step after Destroy, so the test doesn't depend on it dropping within
    // that call.
    Step();
    EXPECT_FALSE(Actions::IS_BLOCKING_ACTION_RUNNING);
    EXPECT_TRUE(orphan->isExecuting) << "the list keeps running on the shared host";

    // The wait lengths leave a window between the two endings: 40 steps must finish the 0.5 second
    // orphan while this 2 second list is still running, and the later 100 steps must finish this
    // one too.
    Actions* next = MakeActions({Wait(2.0f)}, false);
    next->Execute();
    ASSERT_TRUE(Actions::IS_BLOCKING_ACTION_RUNNING);

    Step(40);
    EXPECT_FALSE(orphan->isExecuting);
    EXPECT_TRUE(Actions::IS_BLOCKING_ACTION_RUNNING);
    EXPECT_TRUE(next->actionsList->isExecuting);

    Step(100);
    EXPECT_FALSE(Actions::IS_BLOCKING_ACTION_RUNNING);
}

TEST_F(ActionsTest, ForegroundFlagClearsWhenAFailingListEnds)
{
    // This action waits one frame before it throws, so the raised flag can be seen before the
    // failure happens.
    auto* broken = Create("Broken")->AddComponent<MisbehavingAction>();
    broken->mode = Misbehaviour::ThrowsWhileRunning;
    Actions* actions = MakeActions({broken}, false);
    Watch(*actions);

    actions->Execute();
    EXPECT_TRUE(Actions::IS_BLOCKING_ACTION_RUNNING);
    Step(3);

    EXPECT_FALSE(Actions::IS_BLOCKING_ACTION_RUNNING);
    // A list that ends through a failing action still raises its finish hook once.
    EXPECT_EQ(finished, 1);
}

TEST_F(ActionsTest, DestroyAfterFinishingRemovesTheObjectWhenTheListEnds)
{
    Actions* actions = MakeActions({Wait(0.1f)});
    actions->destroyAfterFinishing = true;
    // The reference turns false once the object is destroyed, where a raw pointer would be left
    // dangling.
    Engine::Ref<Engine::GameObject> object(&actions->GetGameObject());

    actions->Execute();
    // Three steps fall short of the 0.1 second wait, so the object must still exist; ten more
    // carry the list past its end.
    Step(3);
    EXPECT_TRUE(object);
    Step(10);
    EXPECT_FALSE(object);
}

// The list lives on another object and outlives its owner: when it ends, the owner is gone and
// nothing is done on its behalf.
TEST_F(ActionsTest, ListOutlivingItsDestroyedOwnerEndsQuietly)
{
    IActionsList* list = MakeList({Wait(0.2f), Recording("after")});
    auto* actions = Create("Owner")->AddComponent<Actions>();
    // This replaces the list the component made for itself with one on a separate object.
    actions->actionsList = list;
    // With this set, a finish handled on the list's side could remove the wrong object, which the
    // check on listObject would show.
    actions->destroyAfterFinishing = true;
    actions->runInBackground = false;
    Engine::Ref<Engine::GameObject> listObject(&list->GetGameObject());

    actions->Execute();
    // The owner goes while the list is still in its wait, so "after" in the journal shows that the
    // remaining actions ran without it.
    GetWorld().Destroy(&actions->GetGameObject());
    Step(20);

    EXPECT_THAT(journal, ElementsAre("after"));
    EXPECT_FALSE(list->isExecuting);
    EXPECT_TRUE(listObject) << "only the owner's own object is ever destroyed";
    EXPECT_FALSE(Actions::IS_BLOCKING_ACTION_RUNNING);
}

TEST_F(ActionsTest, ExecuteFormsPassTheirInvokerAndParameters)
{
    RecordingAction* recorder = Recording("a");
    Actions* actions = MakeActions({recorder});
    Engine::GameObject* invoker = Create("Invoker");
    const Parameters parameters{1, 2};

    actions->Execute(invoker, parameters);
    EXPECT_EQ(recorder->lastTarget.Get(), invoker);
    EXPECT_TRUE(recorder->lastParameters.IsSameArray(parameters));

    // The recorder still holds the invoker from the run above, so a null target shows that this
    // form passes no invoker and that the old one isn't reused.
    actions->Execute(parameters);
    EXPECT_EQ(recorder->lastTarget.Get(), nullptr);
    EXPECT_TRUE(recorder->lastParameters.IsSameArray(parameters));

    actions->Execute();
    EXPECT_TRUE(recorder->lastParameters.Empty());
}

TEST_F(ActionsTest, StopForwardsToTheList)
{
    // Ten seconds is far longer than the two steps below, so only Stop can have ended the list.
    Actions* actions = MakeActions({Wait(10.0f), Recording("after")});
    Watch(*actions);
    actions->Execute();
    actions->Stop();
    Step(2);
    EXPECT_TRUE(journal.empty());
    // A stopped list still counts as finished: the hook is raised once although "after" never ran.
    EXPECT_EQ(finished, 1);
}

TEST_F(ActionsTest, ForegroundFlagResetsWithTheWorld)
{
    // The long wait keeps the foreground taken at the moment the world is replaced.
    MakeActions({Wait(10.0f)}, false)->Execute();
    ASSERT_TRUE(Actions::IS_BLOCKING_ACTION_RUNNING);
    RecreateWorld();
    EXPECT_FALSE(Actions::IS_BLOCKING_ACTION_RUNNING);
    // If the static flag had survived the old world, this start would be refused and the journal
    // would stay empty.
    MakeActions({Recording("fresh")}, false)->Execute();
    EXPECT_THAT(journal, ElementsAre("fresh"));
}

} // namespace
} // namespace Loomwork::Core::Testing
