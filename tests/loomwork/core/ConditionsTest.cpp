/*
 * Checks how a Conditions component chooses what to run: it tries its clauses in order, runs the
 * actions of the first one that passes and falls back to the default actions when none does.
 * Clauses add their label to `checked` when they are evaluated, and their actions add it to the
 * journal when they run, so the two lists together show what was tried and what was done. The last
 * tests cover InteractCoroutine, which runs the chosen list without going through its Actions
 * component and ends when that list ends.
 */
#include <gtest/gtest.h>

#include "loomwork/core/actions/ActionWait.h"
#include "loomwork/core/conditions/Clause.h"
#include "loomwork/core/conditions/Conditions.h"
#include "loomwork/core/conditions/IConditionsList.h"
#include "loomwork/core/services/CoroutinesManager.h"
#include "tests/loomwork/core/CoreTestSupport.h"

namespace Loomwork::Core::Testing
{
namespace
{

using ::testing::ElementsAre;

class ConditionsTest : public CoreFixture
{
protected:
    FixedCondition* Condition(bool result)
    {
        auto* condition = Create("Condition")->AddComponent<FixedCondition>();
        condition->result = result;
        return condition;
    }

    IConditionsList* ConditionList(std::initializer_list<ICondition*> entries)
    {
        auto* list = Create("Conditions list")->AddComponent<IConditionsList>();
        // Null entries are kept as empty slots, so tests can check how the list treats them.
        for (ICondition* condition : entries)
            list->conditions.emplace_back(condition);
        return list;
    }

    // A clause that passes or fails, running a recording action labelled after it.
    Clause* MakeClause(const std::string& label, bool passes, bool withActions = true)
    {
        auto* clause = Create("Clause " + label)->AddComponent<Clause>();
        clause->description = label;
        // The list holds a single fixed condition, so `passes` alone decides the outcome of the
        // clause.
        clause->conditionsList = ConditionList({Condition(passes)});
        if (withActions)
            clause->actions = MakeActions({Recording(label)});
        // The label is captured by value because the listener runs long after this call, when the
        // caller's string may be gone.
        clause->onCheckConditions.AddListener([this, label] { checked.push_back(label); });
        return clause;
    }

    // The default actions record "default", so the journal tells a fallback apart from any clause
    // that ran.
    Conditions* MakeConditions(std::initializer_list<Clause*> clauses, bool withDefault = true)
    {
        auto* conditions = Create("Conditions")->AddComponent<Conditions>();
        for (Clause* clause : clauses)
            conditions->clauses.emplace_back(clause);
        if (withDefault)
            conditions->defaultActions = MakeActions({Recording("default")});
        conditions->onInteract.AddListener([this] { ++interactions; });
        return conditions;
    }

    // Labels of the clauses evaluated, in order. It is kept apart from `journal`, which records
    // the actions that ran.
    Journal checked;
    int interactions = 0;
};

TEST_F(ConditionsTest, ListStopsAtTheFirstFailureAndEmptyEntriesPass)
{
    FixedCondition* fail = Condition(false);
    FixedCondition* passAfterFail = Condition(true);
    // The first entry fails, so the check returns false at once and the passing entry behind the
    // empty slot keeps a count of 0.
    EXPECT_FALSE(ConditionList({fail, nullptr, passAfterFail})->Check({}, Parameters::None()));
    EXPECT_EQ(fail->checks, 1);
    EXPECT_EQ(passAfterFail->checks, 0) << "later conditions are not evaluated";

    // The empty slot doesn't fail the list, so the true condition decides. A list with no entries
    // at all passes too.
    EXPECT_TRUE(ConditionList({nullptr, Condition(true)})->Check({}, Parameters::None()));
    EXPECT_TRUE(ConditionList({})->Check({}, Parameters::None()));
}

TEST_F(ConditionsTest, ConditionsSeeTheCallersParameters)
{
    FixedCondition* condition = Condition(true);
    const Parameters parameters{7};
    ConditionList({condition})->Check({}, parameters);
    EXPECT_TRUE(condition->lastParameters.IsSameArray(parameters));
}

TEST_F(ConditionsTest, FirstPassingClauseRunsAndLaterClausesAreNotEvaluated)
{
    // The third clause would pass as well, so its absence from `checked` shows that the search
    // stops at the second.
    Conditions* conditions =
        MakeConditions({MakeClause("first", false), MakeClause("second", true), MakeClause("third", true)});
    int executed = 0;
    conditions->clauses[1]->onExecuteActions.AddListener([&] { ++executed; });

    conditions->Interact();

    EXPECT_EQ(interactions, 1);
    EXPECT_THAT(checked, ElementsAre("first", "second"));
    EXPECT_THAT(journal, ElementsAre("second"));
    EXPECT_EQ(executed, 1);
}

TEST_F(ConditionsTest, DefaultActionsRunWhenNoClausePassesWithoutTheCallersParameters)
{
    Conditions* conditions = MakeConditions({MakeClause("first", false)});
    // The cast holds because MakeConditions puts one recording action first in the default list.
    auto* defaultRecorder =
        static_cast<RecordingAction*>(conditions->defaultActions->actionsList->actions[0].Get());
    const Parameters parameters{1};

    conditions->Interact({}, parameters);

    // This shows that the default action really ran; a recorder that never ran would not have had
    // its parameters set, and the next check would mean little.
    EXPECT_THAT(journal, ElementsAre("default"));
    EXPECT_TRUE(defaultRecorder->lastParameters.Empty());
}

TEST_F(ConditionsTest, ClauseActionsReceiveTheCallersParameters)
{
    Conditions* conditions = MakeConditions({MakeClause("only", true)});
    // MakeClause puts a recording action first in the clause's list, which makes this cast valid.
    auto* recorder =
        static_cast<RecordingAction*>(conditions->clauses[0]->actions->actionsList->actions[0].Get());
    const Parameters parameters{1};

    conditions->Interact({}, parameters);

    EXPECT_TRUE(recorder->lastParameters.IsSameArray(parameters));
}

TEST_F(ConditionsTest, PassingClauseWithoutActionsEndsTheInteraction)
{
    // The last argument leaves the clause without actions. The component below still has default
    // actions, so an empty journal shows that a passing clause ends the search even when it has
    // nothing to run.
    Clause* bare = MakeClause("bare", true, false);
    int executed = 0;
    bare->onExecuteActions.AddListener([&] { ++executed; });
    Conditions* conditions = MakeConditions({bare});

    conditions->Interact();

    EXPECT_TRUE(journal.empty()) << "no default actions either";
    EXPECT_EQ(executed, 0) << "the hook is raised only when actions run";
}

TEST_F(ConditionsTest, NoClausesAndNoDefaultOnlyRaisesTheInteractHook)
{
    // With neither clauses nor defaults there is nothing to choose, yet the interaction itself is
    // still announced once.
    Conditions* conditions = MakeConditions({}, false);
    conditions->Interact();
    EXPECT_EQ(interactions, 1);
    EXPECT_TRUE(journal.empty());
}

TEST_F(ConditionsTest, ClauseWithoutConditionsListNeverRunsItsActions)
{
    // The clause is built as a passing one and then loses its list, so only the missing list can
    // keep its actions from running.
    Clause* broken = MakeClause("broken", true);
    broken->conditionsList = nullptr;
    Conditions* conditions = MakeConditions({broken, MakeClause("next", true)});

    conditions->Interact();

    // A clause without a list counts as failed and doesn't end the search, so the next one gets
    // its turn. The error names the clause by its description.
    EXPECT_THAT(journal, ElementsAre("next"));
    EXPECT_TRUE(CapturedLog().Contains(Engine::LogLevel::Error, "Clause 'broken' has no conditions list"));
}

// The waiting variant runs the chosen list directly and ends when the list does.
class InteractCoroutineTest : public ConditionsTest
{
protected:
    // Starts InteractCoroutine the way a waiting action would, noting when it ends.
    void StartWaiting(Conditions& conditions) { CoroutinesManager::Start(WaitFor(conditions, *this)); }

    // A coroutine keeps reference parameters as references, so both the component and the fixture
    // have to outlive the wait.
    static Engine::Routine WaitFor(Conditions& conditions, InteractCoroutineTest& test)
    {
        Engine::Routine inner = conditions.InteractCoroutine({});
        // Yielding the inner routine hands it to the runner, and this body resumes only when it
        // has ended. That makes `ended` mark the end of the whole interaction.
        co_yield std::move(inner);
        test.ended = true;
    }

    bool ended = false;
};

TEST_F(InteractCoroutineTest, WaitsForTheChosenListAndBypassesItsActionsComponent)
{
    Clause* clause = MakeClause("slow", true);
    ActionWait* wait = Wait(0.2f);
    // The wait is added behind the recording action, so the list writes "slow" at once and then
    // stays busy.
    clause->actions->actionsList->actions.emplace_back(wait);
    // A normal start of this component would raise the foreground flag, so the flag staying down
    // is evidence that the component was bypassed.
    clause->actions->runInBackground = false;
    int started = 0;
    clause->actions->onExecute.AddListener([&](Engine::GameObject*) { ++started; });
    Conditions* conditions = MakeConditions({clause});

    StartWaiting(*conditions);
    // The routine runs up to its first wait inside the start call, so the entry is there before
    // any Step.
    EXPECT_THAT(journal, ElementsAre("slow"));
    EXPECT_FALSE(ended);
    EXPECT_FALSE(Actions::IS_BLOCKING_ACTION_RUNNING) << "no foreground flag";

    Step(20);
    EXPECT_TRUE(ended);
    EXPECT_EQ(started, 0);
    EXPECT_EQ(interactions, 0) << "neither onInteract is raised";
}

TEST_F(InteractCoroutineTest, RunsTheDefaultListWhenNoClausePassesAndEndsAtOnceWithNothingToRun)
{
    // The default list holds only an instant action, so the routine ends within the start call.
    Conditions* withDefault = MakeConditions({MakeClause("no", false)});
    StartWaiting(*withDefault);
    EXPECT_THAT(journal, ElementsAre("default"));
    EXPECT_TRUE(ended);

    // Both halves use the same flag, so it must be cleared or the second check would pass on the
    // first result.
    ended = false;
    // This one has default actions too, but its clause passes with nothing to run. The journal
    // must therefore still hold just the one "default" from above.
    Conditions* bare = MakeConditions({MakeClause("bare", true, false)});
    StartWaiting(*bare);
    EXPECT_TRUE(ended);
    EXPECT_THAT(journal, ElementsAre("default"));
}

} // namespace
} // namespace Loomwork::Core::Testing
