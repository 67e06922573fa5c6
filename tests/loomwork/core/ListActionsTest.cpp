/*
 * Checks actions that start, cancel or evaluate another action list from within a list of their
 * own. The tests build the other list from timed or recording actions, start the calling list and
 * step the world frame by frame. The evidence is the shared journal, which gets an entry as an
 * action starts, together with the finished flag and the stop and run counters of the timed
 * actions. A recording action called "after" usually follows the action under test, so its place
 * in the journal shows whether the calling list waited.
 */
#include <gtest/gtest.h>

#include "loomwork/core/actions/ActionActions.h"
#include "loomwork/core/actions/ActionCancelActions.h"
#include "loomwork/core/actions/ActionConditions.h"
#include "loomwork/core/conditions/Clause.h"
#include "loomwork/core/conditions/Conditions.h"
#include "loomwork/core/conditions/IConditionsList.h"
#include "tests/loomwork/core/BuiltinActionsSupport.h"

namespace Loomwork::Core::Testing
{
namespace
{

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Actions that run, cancel or evaluate other lists, each inside a list of its own.
class ListActionsTest : public BuiltinActionsFixture
{
protected:
    ActionActions* RunOther(Actions* other, bool wait)
    {
        auto* action = Make<ActionActions>();
        action->actions = other;
        action->waitToFinish = wait;
        return action;
    }

    // A Conditions component whose single passing clause runs `chosen`.
    Conditions* Choosing(Actions* chosen)
    {
        // Built from the inside out, each part on an object of its own. FixedCondition keeps its
        // default settings, which have to count as a pass, or the clause would not run `chosen`.
        auto* passing = Create("Condition")->AddComponent<FixedCondition>();
        auto* list = Create("Conditions list")->AddComponent<IConditionsList>();
        list->conditions.emplace_back(passing);
        auto* clause = Create("Clause")->AddComponent<Clause>();
        clause->conditionsList = list;
        clause->actions = chosen;
        auto* conditions = Create("Conditions")->AddComponent<Conditions>();
        conditions->clauses.emplace_back(clause);
        return conditions;
    }
};

TEST_F(ListActionsTest, RunningAnotherListWaitsForItOnlyWhenAsked)
{
    Actions* other = MakeActions({Timed("other", {0}, 3)});
    Run({RunOther(other, true), Recording("after")});
    EXPECT_THAT(journal, ElementsAre("other"));
    // An action timed at 3 must still hold the list after three frames and have released it after
    // five, so the resume may fall in the fourth or the fifth.
    Step(3);
    EXPECT_THAT(journal, ElementsAre("other"));
    Step(2);
    EXPECT_THAT(journal, ElementsAre("other", "after"));
    EXPECT_TRUE(finished);

    journal.clear();
    Actions* again = MakeActions({Timed("again", {0}, 3)});
    // Without waiting, "after" is expected straight after Run, with no Step in between.
    Run({RunOther(again, false), Recording("after")});
    EXPECT_THAT(journal, ElementsAre("again", "after"));
    EXPECT_TRUE(finished);
}

// The other list's component going away must not leave this list waiting for ever.
TEST_F(ListActionsTest, WaitingResumesTheFrameAfterTheOtherComponentIsDestroyed)
{
    // 1000 lies far beyond the three frames stepped below, so "after" can only come from the
    // destruction.
    Actions* other = MakeActions({Timed("other", {0}, 1000)});
    Run({RunOther(other, true), Recording("after")});
    Step();
    GetWorld().DestroyImmediate(&other->GetGameObject());
    // The wait ends in the next frame; the 0 it then produces moves the list one frame later.
    Step(2);
    EXPECT_THAT(journal, ElementsAre("other", "after"));
    EXPECT_TRUE(finished);
}

TEST_F(ListActionsTest, StoppingTheWaitingActionStopsTheOtherList)
{
    TimedAction* running = Timed("other", {0}, 1000);
    TimedAction* next = Timed("never", {0}, 0);
    // `next` tells a stopped list from one whose current action alone was stopped: the latter
    // would move on to it.
    Actions* other = MakeActions({running, next});
    IActionsList* own = Run({RunOther(other, true), Recording("after")});
    Step();
    own->Stop();
    Step(3);
    EXPECT_EQ(running->stops, 1);
    EXPECT_TRUE(finished);
    Step(1001);
    EXPECT_EQ(next->runs, 0);
}

// The other list is started directly: even while it is already busy, and without the caller's
// parameters.
TEST_F(ListActionsTest, TheOtherListIsFoundThroughAVariableOnTheObjectItself)
{
    Actions* other = MakeActions({Recording("through variable")});
    Engine::GameObject* invoker = WithLocalObject("Invoker", "list", &other->GetGameObject());
    auto* action = Make<ActionActions>();
    action->source = ActionActions::Source::Variable;
    action->variable = InvokerLocal("list");
    Run({action}, invoker);
    EXPECT_THAT(journal, ElementsAre("through variable"));

    // An object with the component only below it is not searched.
    journal.clear();
    // The variable now holds the parent while the Actions component sits on its child. The same
    // action is used again with another invoker, so the variable has to be read anew for this run.
    Engine::GameObject* parent = Create("Parent");
    other->GetGameObject().GetTransform().SetParent(&parent->GetTransform());
    Engine::GameObject* second = WithLocalObject("Second", "list", parent);
    Run({action, Recording("after")}, second);
    EXPECT_THAT(journal, ElementsAre("after"));
}

TEST_F(ListActionsTest, CancelLetsTheRunningActionFinishAndStopAlsoStopsIt)
{
    for (const bool immediately : {false, true})
    {
        TimedAction* running = Timed("running", {0}, 1000);
        TimedAction* next = Timed("next");
        Actions* other = MakeActions({running, next});
        // Started directly and not through Run, so `finished` below speaks for the cancelling list
        // alone.
        other->Execute();
        Step();
        auto* cancel = Make<ActionCancelActions>();
        cancel->actions = other;
        cancel->stopImmidiately = immediately;
        Run({cancel, Recording("after")});

        EXPECT_TRUE(finished);
        // A plain cancel leaves `running` to use up its 1000, hence 0 stops; an immediate one
        // stops it at once, hence 1. Either way `next` must not start, which only shows after the
        // 1001 frames.
        EXPECT_EQ(running->stops, immediately ? 1 : 0) << immediately;
        Step(1001);
        EXPECT_EQ(next->runs, 0) << immediately;
        EXPECT_FALSE(other->GetActionsList()->isExecuting) << immediately;
    }
}

TEST_F(ListActionsTest, CancelThroughAVariableSearchesBelowTheObject)
{
    TimedAction* running = Timed("running", {0}, 1000);
    Actions* other = MakeActions({running});
    Engine::GameObject* parent = Create("Parent");
    // Here the component sits one level below the object in the variable, and unlike starting a
    // list, cancelling is expected to find it there.
    other->GetGameObject().GetTransform().SetParent(&parent->GetTransform());
    other->Execute();
    Engine::GameObject* invoker = WithLocalObject("Invoker", "list", parent);
    auto* cancel = Make<ActionCancelActions>();
    cancel->source = ActionCancelActions::Source::Variable;
    cancel->variable = InvokerLocal("list");
    cancel->stopImmidiately = true;
    Run({cancel}, invoker);
    EXPECT_EQ(running->stops, 1);

    // Nothing to cancel is nothing to do.
    Engine::GameObject* empty = WithLocalObject("Empty", "list");
    Run({cancel, Recording("after")}, empty);
    EXPECT_TRUE(finished);
}

TEST_F(ListActionsTest, ConditionsWaitForTheChosenActionsByDefaultAndNotWhenToldSo)
{
    // waitToFinish is left alone here, so this half pins its default.
    auto* evaluate = Make<ActionConditions>();
    evaluate->conditions = Choosing(MakeActions({Timed("chosen", {0}, 3)}));
    Run({evaluate, Recording("after")});
    EXPECT_THAT(journal, ElementsAre("chosen"));
    Step(3);
    EXPECT_THAT(journal, ElementsAre("chosen"));
    Step(2);
    EXPECT_THAT(journal, ElementsAre("chosen", "after"));

    journal.clear();
    auto* noWait = Make<ActionConditions>();
    noWait->waitToFinish = false;
    noWait->conditions = Choosing(MakeActions({Timed("chosen", {0}, 3)}));
    Run({noWait, Recording("after")});
    EXPECT_THAT(journal, ElementsAre("chosen", "after"));
    EXPECT_TRUE(finished);
}

TEST_F(ListActionsTest, ConditionsResumeWhenTheChosenListIsDestroyedAndNothingIsFine)
{
    Actions* chosen = MakeActions({Timed("chosen", {0}, 1000)});
    auto* evaluate = Make<ActionConditions>();
    evaluate->conditions = Choosing(chosen);
    Run({evaluate, Recording("after")});
    Step();
    GetWorld().DestroyImmediate(&chosen->GetGameObject());
    Step(2);
    EXPECT_THAT(journal, ElementsAre("chosen", "after"));

    // With no conditions set there is nothing to wait for, so both settings of waitToFinish must
    // let the list reach its end by the next frame.
    for (const bool wait : {true, false})
    {
        journal.clear();
        auto* nothing = Make<ActionConditions>();
        nothing->waitToFinish = wait;
        Run({nothing, Recording("after")});
        Step();
        EXPECT_THAT(journal, ElementsAre("after")) << wait;
        EXPECT_TRUE(finished) << wait;
    }
}

} // namespace
} // namespace Loomwork::Core::Testing
