/*
 * Runs the list actions and list conditions against a list on the bag object and checks the
 * elements, cursor and variables they leave behind. Each test adds a list of the type it needs,
 * points a component at it with On, then calls Run for an action or Check for a condition. The
 * loop tests add a nested action list from RecordingActions, whose recorder notes the invoker of
 * each run. When that nested list contains a wait, Run returns before the loop is over, and the
 * test steps frames to let it go on.
 */
#include "tests/loomwork/variables/VariableActionsSupport.h"

#include "engine/scene/Transform.h"
#include "loomwork/core/actions/ActionWait.h"
#include "loomwork/core/actions/Actions.h"
#include "loomwork/core/conditions/Conditions.h"
#include "loomwork/variables/actions/ActionListVariableAdd.h"
#include "loomwork/variables/actions/ActionListVariableClear.h"
#include "loomwork/variables/actions/ActionListVariableIterator.h"
#include "loomwork/variables/actions/ActionListVariableLoop.h"
#include "loomwork/variables/actions/ActionListVariableRemove.h"
#include "loomwork/variables/actions/ActionListVariableSelect.h"
#include "loomwork/variables/conditions/ConditionGameObjectInList.h"
#include "loomwork/variables/conditions/ConditionListVariableCount.h"

namespace Loomwork::Variables::Testing
{
namespace
{

using Ref = Engine::Ref<Engine::GameObject>;
using Position = ListVariables::Position;

// SetUp leaves the bag without a list, because the tests need lists of different types and the
// condition test first checks a count with no list there.
class ListActionsTest : public VariableActionsFixture
{
protected:
    void SetUp() override
    {
        VariableActionsFixture::SetUp();
        bag = Create("Bag");
        a = Create("A");
        b = Create("B");
        c = Create("C");
    }

    // Serves both HelperListVariable and HelperGetListVariable. The latter also has a select
    // position, which stays at its default until a test sets it.
    template <class H> static H On(Engine::GameObject* owner)
    {
        H reference;
        reference.targetType = HelperListVariable::Target::GameObject;
        reference.targetObject = owner;
        return reference;
    }

    // Reads the object slot of each element without looking at its type, so it suits only lists of
    // GameObject. The pointers come back in list order.
    std::vector<Engine::GameObject*> Elements(ListVariables* list)
    {
        std::vector<Engine::GameObject*> objects;
        VariablesManager::GetListCount(list); // a list copies its design-time elements on first use
        for (const Variable& element : list->variables)
            objects.push_back(element.varObj.value.Get());
        return objects;
    }

    // An Actions component whose list records its invokers, optionally after a wait.
    Core::Actions* RecordingActions(InvokerRecorder*& recorder, float waitFirst = -1.0f)
    {
        Engine::GameObject* object = Create("Nested");
        auto* actions = object->AddComponent<Core::Actions>();
        Core::IActionsList* list = actions->GetActionsList();
        // A negative waitFirst adds no wait action at all, whereas zero would still add one.
        if (waitFirst >= 0.0f)
        {
            // The wait has to be appended before the recorder. The recorder then notes an invoker
            // only once the wait is over, so a run stopped during the wait leaves no entry.
            auto* wait = object->AddComponent<Core::ActionWait>();
            wait->waitTime = waitFirst;
            list->actions.emplace_back(wait);
        }
        recorder = object->AddComponent<InvokerRecorder>();
        list->actions.emplace_back(recorder);
        return actions;
    }

    // Leaves source at its default, under which the loop runs the actions passed in. A test that
    // picks another source passes null, so that this reference cannot supply the runner.
    ActionListVariableLoop* Loop(Core::Actions* actions)
    {
        auto* loop = Make<ActionListVariableLoop>();
        loop->listVariables = On<HelperListVariable>(bag);
        loop->actions = actions;
        return loop;
    }

    Engine::GameObject* bag = nullptr;
    Engine::GameObject* a = nullptr;
    Engine::GameObject* b = nullptr;
    Engine::GameObject* c = nullptr;
};

TEST_F(ListActionsTest, AddAndRemoveWorkAtTheReferencePositionAndNeedAListAndAnObject)
{
    ListVariables* list = AddList(bag, DataType::GameObject, {Ref(a)});
    auto* add = Make<ActionListVariableAdd>();
    add->listVariables = On<HelperGetListVariable>(bag);
    add->listVariables.select = Position::Last;
    // The item added is the invoker, so the second argument of Run decides which object goes into
    // the list.
    add->item.target = Core::TargetGameObject::Target::Invoker;
    EXPECT_TRUE(Run(add, b));
    add->listVariables.select = Position::First;
    EXPECT_TRUE(Run(add, c));
    EXPECT_TRUE(Run(add, nullptr)); // no object: nothing added
    // From {a}, adding b at Last gives {a, b}, and adding c at First gives {c, a, b}. The run
    // without an object changes nothing, yet still reports success.
    EXPECT_EQ(Elements(list), (std::vector<Engine::GameObject*>{c, a, b}));
    add->listVariables.targetObject = Ref();
    EXPECT_TRUE(Run(add, c)); // no list: nothing to do

    auto* remove = Make<ActionListVariableRemove>();
    remove->listVariables = On<HelperGetListVariable>(bag);
    remove->listVariables.select = Position::Last;
    // Last now means b, so {c, a, b} becomes {c, a}.
    EXPECT_TRUE(Run(remove));
    EXPECT_EQ(Elements(list), (std::vector<Engine::GameObject*>{c, a}));
    VariablesManager::ListClear(bag);
    // Removing from an empty list also succeeds and leaves the count at 0.
    EXPECT_TRUE(Run(remove));
    EXPECT_EQ(list->Count(), 0);
}

TEST_F(ListActionsTest, ClearingEmptiesRemovesOnlyEmptyAndDestroyedElementsLastFirst)
{
    Engine::GameObject* gone = Create("Gone");
    ListVariables* list = AddList(bag, DataType::GameObject, {Ref(a), Ref(), Ref(b), Ref(gone)});
    // Destroyed at once, so the reference at index 3 is already dead when the action runs. Index 1
    // is the other case, a reference that never had an object.
    Engine::Object::DestroyImmediate(gone);
    std::vector<int32_t> removed;
    auto connection = VariablesManager::Events().StartListenListAny(
        [&](int32_t index, const VariableValue&, const VariableValue& next)
        {
            // A removal shows up here as a change whose new value is empty, reported with the
            // index of the element.
            if (IsEmpty(next))
                removed.push_back(index);
        },
        *bag);
    auto* clear = Make<ActionListVariableClear>();
    clear->listVariables = On<HelperListVariable>(bag);
    clear->clear = ActionListVariableClear::ClearType::ClearEmpty;
    EXPECT_TRUE(Run(clear));
    EXPECT_EQ(Elements(list), (std::vector<Engine::GameObject*>{a, b}));
    // Going from the end, removing index 3 leaves index 1 where it was. From the front, removing
    // index 1 first would have moved the destroyed element from 3 to 2.
    EXPECT_EQ(removed, (std::vector<int32_t>{3, 1}));

    removed.clear();
    clear->clear = ActionListVariableClear::ClearType::ClearAll;
    EXPECT_TRUE(Run(clear));
    EXPECT_EQ(list->Count(), 0);
    // Two elements are left, at 0 and 1, and clearing everything goes from the end as well.
    EXPECT_EQ(removed, (std::vector<int32_t>{1, 0}));
    // The listener holds a reference to the local vector removed, so it must be gone before the
    // test returns.
    connection.Disconnect();
}

TEST_F(ListActionsTest, TheIteratorIsSetClampedReadAndWrapped)
{
    // The variable starts at -1, which is no valid index, so the 2 read at the end must have come
    // from the iterator.
    DefineGlobals({Variable("cursor", DataType::Number, -1.0f)});
    ListVariables* list = AddList(bag, DataType::Number, {1.0f, 2.0f, 3.0f});
    auto* iterator = Make<ActionListVariableIterator>();
    iterator->listVariables = On<HelperListVariable>(bag);
    iterator->variable = GlobalNamed("cursor");
    // pointer matters only for VariableToIterator; the other operations carry a 0. cursor is the
    // index expected afterwards.
    struct Step
    {
        ActionListVariableIterator::Operation operation;
        float pointer;
        int32_t cursor;
    };
    using Op = ActionListVariableIterator::Operation;
    // With three elements the cursor ranges over 0 to 2: 7 is clamped to 2, next wraps to 0,
    // previous wraps to 2, 1.9 is cut to 1, -3 is clamped to 0, and previous wraps to 2 again.
    const Step steps[] = {{Op::VariableToIterator, 7.0f, 2},  {Op::IteratorToNext, 0, 0},
                          {Op::IteratorToPrevious, 0, 2},     {Op::VariableToIterator, 1.9f, 1},
                          {Op::VariableToIterator, -3.0f, 0}, {Op::IteratorToPrevious, 0, 2}};
    // Each step starts from the cursor the one before it left, so the order of the table matters.
    for (const Step& step : steps)
    {
        iterator->operation = step.operation;
        iterator->pointer.value = step.pointer;
        EXPECT_TRUE(Run(iterator));
        EXPECT_EQ(list->iterator, step.cursor);
    }
    iterator->operation = Op::IteratorToVariable;
    EXPECT_TRUE(Run(iterator));
    // The integer cursor, 2 after the last step, arrives in the variable as a float.
    EXPECT_EQ(Global("cursor"), VariableValue(2.0f));
}

TEST_F(ListActionsTest, SelectKeepsTheEarlierOfEqualDistancesAndSkipsDestroyedObjects)
{
    DefineGlobals({Variable("chosen", DataType::GameObject, Ref())});
    Engine::GameObject* origin = Create("Origin");
    a->GetTransform().SetPosition({2, 0, 0});
    b->GetTransform().SetPosition({-2, 0, 0});
    c->GetTransform().SetPosition({0, 0, 5});
    Engine::GameObject* gone = Create("Gone");
    gone->GetTransform().SetPosition({0, 0, 1});
    // Seen from the origin, gone is at distance 1, b and a at 2, and c at 5. The destroyed object
    // would win if it were not skipped, and b comes before a in the list, so the tie goes to b.
    ListVariables* list = AddList(bag, DataType::GameObject, {Ref(gone), Ref(b), Ref(a), Ref(c)});
    Engine::Object::DestroyImmediate(gone);

    auto* select = Make<ActionListVariableSelect>();
    select->fromListVariables = On<HelperListVariable>(bag);
    select->assignToVariable = GlobalNamed("chosen");
    // The invoker is the point distances are measured from. select has not been set yet, so this
    // run also relies on Nearest being the default.
    EXPECT_TRUE(Run(select, origin));
    EXPECT_EQ(Global("chosen"), VariableValue(Ref(b)));
    select->select = ActionListVariableSelect::Select::Farthest;
    EXPECT_TRUE(Run(select, origin));
    EXPECT_EQ(Global("chosen"), VariableValue(Ref(c)));

    // Only destroyed objects, or no reference object: the variable stays.
    list->variables.clear();
    Engine::GameObject* dead = Create("Dead");
    VariablesManager::ListPush(bag, 0, Ref(dead));
    Engine::Object::DestroyImmediate(dead);
    // "chosen" still holds c from the farthest run, so reading c again shows that nothing was
    // written, not even an empty reference.
    EXPECT_TRUE(Run(select, origin));
    EXPECT_EQ(Global("chosen"), VariableValue(Ref(c)));
    // With a live object back in the list, the missing invoker is the only reason left for not
    // choosing.
    VariablesManager::ListPush(bag, 0, Ref(a));
    EXPECT_TRUE(Run(select, nullptr));
    EXPECT_EQ(Global("chosen"), VariableValue(Ref(c)));
}

TEST_F(ListActionsTest, LoopRunsForEachLiveObjectAndLeavesTheCursorOnTheLast)
{
    Engine::GameObject* gone = Create("Gone");
    ListVariables* list = AddList(bag, DataType::GameObject, {Ref(a), Ref(gone), Ref(b)});
    Engine::Object::DestroyImmediate(gone);
    InvokerRecorder* recorder = nullptr;
    EXPECT_TRUE(Run(Loop(RecordingActions(recorder))));
    // This nested list has no wait, so the whole loop is over when Run returns and no frames need
    // stepping.
    EXPECT_EQ(recorder->invokers, (std::vector<Engine::GameObject*>{a, b}));
    // The cursor holds the index of b in the full list. It counts the skipped destroyed element,
    // so it is 2 although only two runs took place.
    EXPECT_EQ(list->iterator, 2);
}

TEST_F(ListActionsTest, LoopWaitsForEachRunVisitsAddedElementsAndRestartsAfterAStop)
{
    AddList(bag, DataType::GameObject, {Ref(a), Ref(b)});
    Step(); // the list has had its first frame
    InvokerRecorder* recorder = nullptr;
    ActionListVariableLoop* loop = Loop(RecordingActions(recorder, 0.1f));
    EXPECT_TRUE(Run(loop));
    Core::IActionsList* outer = lastList;
    // Index 2 is the end of the two-element list, so the loop has to look at the current length
    // after each wait, not at the length it started with.
    VariablesManager::ListPush(bag, 2, Ref(c)); // added while looping: visited too
    // The limit makes a loop that never finishes fail the test instead of hanging it. Three waits
    // of 0.1 s, one for each element, have to fit into it.
    for (int frame = 0; frame < 60 && !finished; ++frame)
        Step();
    EXPECT_TRUE(finished);
    EXPECT_EQ(recorder->invokers, (std::vector<Engine::GameObject*>{a, b, c}));

    // Stopped during the first element's wait: the nested list stops too and the loop ends.
    recorder->invokers.clear();
    EXPECT_TRUE(Run(loop));
    // Taken again after Run, so that Stop reaches the list of this run and not that of the first
    // one.
    outer = lastList;
    Step(2);
    outer->Stop();
    // Long enough for the first wait to have run out, as 10 steps are enough for that further
    // down. An empty recorder therefore means the nested list was stopped, not that it is still
    // waiting.
    Step(20);
    EXPECT_TRUE(finished);
    EXPECT_TRUE(recorder->invokers.empty());
    EXPECT_FALSE(loop->actions->GetActionsList()->isExecuting);

    // Run again, it starts from the first element.
    EXPECT_TRUE(Run(loop));
    Step(10);
    ASSERT_FALSE(recorder->invokers.empty());
    // Had the loop resumed where it was stopped or where the first run ended, the first invoker
    // could have been b or c.
    EXPECT_EQ(recorder->invokers.front(), a);
}

TEST_F(ListActionsTest, LoopFindsItsRunnerInAVariableOrInteractsWithConditions)
{
    AddList(bag, DataType::GameObject, {Ref(a), Ref(b)});
    InvokerRecorder* recorder = nullptr;
    Core::Actions* actions = RecordingActions(recorder);
    // The variable holds the object that carries the Actions component, and the loop has to find
    // the component on it.
    DefineGlobals({Variable("runner", DataType::GameObject, Ref(&actions->GetGameObject()))});
    ActionListVariableLoop* loop = Loop(nullptr);
    loop->source = ActionListVariableLoop::Source::VariableWithActions;
    loop->variable = GlobalNamed("runner");
    EXPECT_TRUE(Run(loop));
    EXPECT_EQ(recorder->invokers, (std::vector<Engine::GameObject*>{a, b}));

    // Conditions choose their default actions here, once per element, without waiting.
    recorder->invokers.clear();
    auto* conditions = Create("Chooser")->AddComponent<Core::Conditions>();
    conditions->defaultActions = actions;
    loop->source = ActionListVariableLoop::Source::Conditions;
    loop->conditions = conditions;
    EXPECT_TRUE(Run(loop));
    // The recorder was cleared before this run, so the two entries belong to the two elements
    // visited through the conditions.
    EXPECT_EQ(recorder->invokers.size(), 2u);
}

TEST_F(ListActionsTest, ListConditionsCountAndFindObjects)
{
    auto* count = Make<ConditionListVariableCount>("Condition");
    count->listVariable = On<HelperListVariable>(bag);
    count->comparison = ConditionListVariableCount::Comparison::Different;
    // Different is used here because it could easily hold by accident if a missing list were
    // simply counted as empty.
    EXPECT_FALSE(Check(count)); // no list: false whatever the comparison
    AddList(bag, DataType::GameObject, {Ref(a), Ref(b)});
    using Cmp = ConditionListVariableCount::Comparison;
    struct Case
    {
        Cmp comparison;
        int32_t count;
        bool expected;
    };
    // The list has two elements and stands on the left of the comparison: LessThan 3 asks whether
    // 2 < 3, GreaterThan 1 whether 2 > 1. The value 9 is no known comparison and gives false.
    const Case cases[] = {
        {Cmp::Equals, 2, true},      {Cmp::Equals, 3, false},      {Cmp::Different, 3, true},
        {Cmp::Different, 2, false},  {Cmp::LessThan, 3, true},     {Cmp::LessThan, 2, false},
        {Cmp::GreaterThan, 1, true}, {Cmp::GreaterThan, 2, false}, {static_cast<Cmp>(9), 2, false}};
    // Inside this loop c is the table entry and hides the fixture's object c. The checks after the
    // loop mean the object again.
    for (const Case& c : cases)
    {
        count->comparison = c.comparison;
        count->count = c.count;
        EXPECT_EQ(Check(count), c.expected) << static_cast<int>(c.comparison) << " " << c.count;
    }

    auto* contains = Make<ConditionGameObjectInList>("Condition");
    contains->listVariables = On<HelperListVariable>(bag);
    contains->containsObject.target = Core::TargetGameObject::Target::Invoker;
    EXPECT_TRUE(Check(contains, b));
    // c exists but was never put in the list, and the next check shows that having no object at
    // all also counts as not found.
    EXPECT_FALSE(Check(contains, c));
    EXPECT_FALSE(Check(contains, nullptr));
    Engine::GameObject* numbers = Create("Numbers");
    AddList(numbers, DataType::Number, {1.0f});
    contains->listVariables.targetObject = numbers;
    // b is still in the bag's list, but the condition now looks at a list of numbers, which cannot
    // contain it.
    EXPECT_FALSE(Check(contains, b));
}

} // namespace
} // namespace Loomwork::Variables::Testing
