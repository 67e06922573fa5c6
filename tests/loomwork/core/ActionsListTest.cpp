/*
 * Runs lists of actions and checks their order, timing, jumps, cancellation and end. Actions write
 * their names to a shared journal, Run counts the finish callbacks, and Idle tells whether a list
 * is back at rest. Instant actions complete inside Execute, while timed ones go on over the frames
 * that Step advances and then hand back an integer that moves the position. Cancelled, stopped and
 * broken runs must still invoke the callback once.
 */
#include <gtest/gtest.h>

#include <climits>

#include "engine/log/LogCapture.h"
#include "engine/time/Time.h"
#include "loomwork/core/actions/ActionRestartActions.h"
#include "loomwork/core/actions/ActionWait.h"
#include "loomwork/core/services/CoroutinesManager.h"
#include "tests/loomwork/core/CoreTestSupport.h"

namespace Loomwork::Core::Testing
{
namespace
{

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

class ActionsListTest : public CoreFixture
{
protected:
    void Run(IActionsList& list, const Parameters& parameters = Parameters::None())
    {
        list.Execute(
            IAction::Target(), [this] { ++callbacks; }, parameters);
    }

    // Both marks are checked because a finished run has to clear the busy flag and also put the
    // position back to -1.
    bool Idle(const IActionsList& list) const { return !list.isExecuting && list.executingIndex == -1; }

    int callbacks = 0;
};

TEST_F(ActionsListTest, InstantActionsFinishInsideExecute)
{
    IActionsList* list = MakeList({Recording("a"), nullptr, Recording("b"), Recording("c")});

    Run(*list);

    // The null entry is passed over without ending the run, and no Step was needed.
    EXPECT_THAT(journal, ElementsAre("a", "b", "c"));
    EXPECT_EQ(callbacks, 1);
    EXPECT_TRUE(Idle(*list));
}

TEST_F(ActionsListTest, EmptyListFinishesAtOnceWithCallback)
{
    IActionsList* list = MakeList({});
    Run(*list);
    EXPECT_EQ(callbacks, 1);
    EXPECT_TRUE(Idle(*list));
}

TEST_F(ActionsListTest, TimedActionHoldsTheListForAtLeastOneFrameAndResumesInTheFrameItEnds)
{
    IActionsList* list = MakeList({Recording("a"), Timed("t"), Recording("b")});

    Run(*list);
    // Leading instant actions and the first step of the timed one ran inside Execute.
    EXPECT_THAT(journal, ElementsAre("a", "t"));
    EXPECT_TRUE(list->isExecuting);
    // While the timed action runs, the position stays on it, here the second entry.
    EXPECT_EQ(list->executingIndex, 1);

    Step();
    EXPECT_THAT(journal, ElementsAre("a", "t", "b"));
    EXPECT_EQ(callbacks, 1);
    EXPECT_TRUE(Idle(*list));
}

// The final value of the second of four actions moves the list.
TEST_F(ActionsListTest, OffsetsMoveThePosition)
{
    struct Case
    {
        const char* name;
        std::vector<int> offsets; // one per run of the timed action
        std::vector<std::string> expected;
    };
    // The rows fit next = position + 1 + offset, with the timed action at position 1. Offset 1
    // gives 3, which is "d"; -1 gives 1, the same action again; 2 and 5 give 4 and 7, at or past
    // the end, so the list finishes. A result below zero restarts at 0.
    const Case cases[] = {
        {"zero goes on", {0}, {"a", "t", "c", "d"}},
        {"one skips the next", {1}, {"a", "t", "d"}},
        {"two skips to the end", {2}, {"a", "t"}},
        {"five finishes", {5}, {"a", "t"}},
        {"minus one repeats", {-1, -1, 0}, {"a", "t", "t", "t", "c", "d"}},
        {"minus two restarts", {-2, 0}, {"a", "t", "a", "t", "c", "d"}},
        {"smallest integer restarts", {INT_MIN, 0}, {"a", "t", "a", "t", "c", "d"}},
        {"largest integer wraps below zero and restarts", {INT_MAX, 0}, {"a", "t", "a", "t", "c", "d"}},
    };
    for (const Case& each : cases)
    {
        SCOPED_TRACE(each.name);
        // The journal and the counter belong to the fixture, so each row has to clear what the row
        // before left.
        journal.clear();
        callbacks = 0;
        IActionsList* list =
            MakeList({Recording("a"), Timed("t", each.offsets), Recording("c"), Recording("d")});

        Run(*list);
        // Ten frames are enough for the longest row, in which the timed action runs three times.
        Step(10);

        EXPECT_THAT(journal, ElementsAreArray(each.expected));
        EXPECT_EQ(callbacks, 1);
        EXPECT_TRUE(Idle(*list));
    }
}

TEST_F(ActionsListTest, RestartAsLastEntryLoopsForeverOneFramePerPass)
{
    auto* restart = Create("Restart")->AddComponent<ActionRestartActions>();
    IActionsList* list = MakeList({Recording("a"), restart});

    Run(*list);
    EXPECT_EQ(journal.size(), 1u);
    Step(5);
    // One pass inside Execute and one for each of the five frames. If a restart did not wait for
    // the next frame, Execute would never return.
    EXPECT_EQ(journal.size(), 6u);
    EXPECT_TRUE(list->isExecuting);
    EXPECT_EQ(callbacks, 0);
}

TEST_F(ActionsListTest, WaitCountsGameTimeStrictlyAndStandsStillAtScaleZero)
{
    ActionWait* wait = Wait(0.5f);
    IActionsList* list = MakeList({wait, Recording("after")});

    Run(*list);
    // That is about 0.483 s, just short of the 0.5 s asked for.
    Step(29); // game time 29/60: still waiting
    EXPECT_TRUE(journal.empty());

    Engine::Time::SetTimeScale(0.0f);
    // In real time 100 frames would be about 1.67 s, so a wait on unscaled time would end here.
    Step(100);
    EXPECT_TRUE(journal.empty());

    Engine::Time::SetTimeScale(1.0f);
    // Frame 30 brings the game time to about 0.5 s, which a strict comparison does not accept yet,
    // so the wait needs a frame beyond that.
    Step(3); // passes 0.5 s, produces 0, resumes the list
    EXPECT_THAT(journal, ElementsAre("after"));
    EXPECT_EQ(callbacks, 1);
}

TEST_F(ActionsListTest, CancelLetsTheWaitRunOutThenEndsWithCallback)
{
    ActionWait* wait = Wait(1.0f);
    IActionsList* list = MakeList({wait, Recording("after")});

    Run(*list);
    Step(10);
    list->Cancel();
    // 40 frames so far, about 0.67 s of the 1 s wait, so the list is still busy although it was
    // cancelled.
    Step(30);
    EXPECT_TRUE(list->isExecuting) << "the running action finishes normally";

    // At 80 frames the wait is long over. The cancellation takes effect between actions, so
    // "after" does not run.
    Step(40);
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(callbacks, 1);
    EXPECT_TRUE(Idle(*list));
}

TEST_F(ActionsListTest, StopEndsTheWaitWithinAFrameThenEndsWithCallback)
{
    ActionWait* wait = Wait(10.0f);
    IActionsList* list = MakeList({wait, Recording("after")});

    Run(*list);
    Step(10);
    list->Stop();
    // Stop does not end the run inside the call: the position still points at the wait until the
    // following frames.
    EXPECT_EQ(list->executingIndex, 0);
    // The full wait of 10 s would take about 600 frames.
    Step(2); // the predicate sees forceStop, the wait produces 0, the list ends
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(callbacks, 1);
    EXPECT_TRUE(Idle(*list));
}

TEST_F(ActionsListTest, StopTellsTheRunningActionAndCancelDoesNot)
{
    TimedAction* timed = Timed("t", {0}, 5);
    IActionsList* list = MakeList({timed});

    Run(*list);
    list->Cancel();
    EXPECT_EQ(timed->stops, 0);
    // The earlier Cancel does not keep Stop from reaching the action.
    list->Stop();
    EXPECT_EQ(timed->stops, 1);
}

TEST_F(ActionsListTest, CancelAndStopOnAnIdleListChangeNothing)
{
    TimedAction* timed = Timed("t");
    IActionsList* list = MakeList({timed});

    list->Cancel();
    list->Stop();

    // A flag left set here would cut short the next run, which the end of this test checks.
    EXPECT_FALSE(list->cancelExecution);
    EXPECT_EQ(list->executingIndex, -1);
    EXPECT_EQ(timed->stops, 0);
    Run(*list);
    EXPECT_THAT(journal, ElementsAre("t")) << "a later run is not cancelled by the earlier requests";
}

TEST_F(ActionsListTest, InvokerAndParametersReachEveryActionUnchanged)
{
    RecordingAction* instant = Recording("a");
    TimedAction* timed = Timed("t");
    IActionsList* list = MakeList({instant, timed});
    Engine::GameObject* invoker = Create("Invoker");
    const Parameters parameters{42, std::string("text")};

    // The callback is left empty. No Step follows, because even the timed action receives its
    // arguments during Execute.
    list->Execute(IAction::Target(invoker), {}, parameters);

    EXPECT_EQ(instant->lastTarget.Get(), invoker);
    // Asks for the same array, not an equal one, so a copy made on the way would fail.
    EXPECT_TRUE(instant->lastParameters.IsSameArray(parameters));
    EXPECT_EQ(timed->lastTarget.Get(), invoker);
    EXPECT_TRUE(timed->lastParameters.IsSameArray(parameters));
}

TEST_F(ActionsListTest, RunSurvivesTheDeactivationOfTheListsObject)
{
    IActionsList* list = MakeList({Timed("t", {0}, 3), Recording("after")});

    Run(*list);
    // Timed actions run on a shared host object, so deactivating the list's own object does not
    // halt their routine.
    list->GetGameObject().SetActive(false);
    Step(5);

    EXPECT_THAT(journal, ElementsAre("t", "after"));
    EXPECT_EQ(callbacks, 1);
}

// A run that cannot go on still passes through the normal end: busy mark cleared, position -1,
// callback invoked; and the log says what happened.
TEST_F(ActionsListTest, MisbehavingActionEndsTheRunThroughItsNormalEnd)
{
    struct Case
    {
        const char* name;
        Misbehaviour mode;
        const char* logged;
    };
    const Case cases[] = {
        {"throws instantly", Misbehaviour::ThrowsInstantly, "broken instant action"},
        {"throws creating its routine", Misbehaviour::ThrowsCreatingRoutine, "no routine for you"},
        {"throws while running", Misbehaviour::ThrowsWhileRunning, "broken timed action"},
        {"ends without a value", Misbehaviour::EndsWithoutValue, "ended without producing a value"},
        {"produces an empty value", Misbehaviour::ProducesNull, "ended without producing a value"},
    };
    for (const Case& each : cases)
    {
        SCOPED_TRACE(each.name);
        journal.clear();
        callbacks = 0;
        // Needed because the last two rows expect the same text: a message left by one would
        // satisfy the check of the other.
        CapturedLog().Clear();
        auto* broken = Create("Broken")->AddComponent<MisbehavingAction>();
        broken->mode = each.mode;
        IActionsList* list = MakeList({Recording("before"), broken, Recording("after")});

        Run(*list);
        Step(3);

        // A broken action ends the whole run. It is not skipped like a null entry, so "after"
        // stays out.
        EXPECT_THAT(journal, ElementsAre("before"));
        EXPECT_EQ(callbacks, 1);
        EXPECT_TRUE(Idle(*list));
        EXPECT_TRUE(CapturedLog().Contains(Engine::LogLevel::Error, each.logged));
    }
}

TEST_F(ActionsListTest, ListDestroyedDuringATimedActionEndsTheRunWithCallback)
{
    IActionsList* list = MakeList({Timed("t", {0}, 3), Recording("after")});

    Run(*list);
    GetWorld().Destroy(&list->GetGameObject());
    // Longer than the timed action needs. The list is gone by now, so the checks use the journal
    // and the counter and leave the list pointer alone.
    Step(6);

    EXPECT_THAT(journal, ElementsAre("t"));
    EXPECT_EQ(callbacks, 1);
}

TEST_F(ActionsListTest, ActionDestroyedWhileWaitingIsNotResumedAndTheListGoesOn)
{
    ActionWait* wait = Wait(10.0f);
    IActionsList* list = MakeList({wait, Recording("after")});

    Run(*list);
    Step();
    GetWorld().Destroy(&wait->GetGameObject());
    Step(3);

    // Losing one action differs from losing the list: the run goes on with the next entry, within
    // 3 frames and not after the 10 s wait.
    EXPECT_THAT(journal, ElementsAre("after"));
    EXPECT_EQ(callbacks, 1);
}

TEST_F(ActionsListTest, TimedActionsRunOnTheSharedHost)
{
    IActionsList* list = MakeList({Timed("t", {0}, 2)});
    Run(*list);
    ASSERT_TRUE(list->actionCoroutine);
    EXPECT_TRUE(list->actionCoroutine->IsRunning());
    EXPECT_NE(GetWorld().FindObjectOfType<CoroutinesManager>(), nullptr);
    // The single root in the persistent scene shows that running a list adds one host object
    // there.
    EXPECT_EQ(GetWorld().GetSceneManager().GetPersistentScene().GetRootCount(), 1u);
    Step(3);
    EXPECT_FALSE(list->actionCoroutine->IsRunning()) << "kept after it ends";
    // The result stays readable through the kept handle after the routine has ended; it is the
    // integer that moves the list.
    EXPECT_TRUE(list->actionCoroutine->result.IsInt());
}

} // namespace
} // namespace Loomwork::Core::Testing
