/*
 * Checks the rules for reading, writing and announcing variables while the game runs, without
 * saves. Calls go mostly through VariablesManager, which finds the variable or list by name or
 * target object, changes it and raises events that the tests collect in vectors. Writes are
 * checked against the declared type, and a refused write must leave both the value and the
 * listeners alone. Further tests cover list cursors, the registry shared by components with one
 * gid, Reset, and the parsing of hex colours.
 */
#include "tests/loomwork/variables/VariablesTestSupport.h"

#include <cmath>
#include <functional>
#include <limits>

namespace Loomwork::Variables::Testing
{
namespace
{

using ::testing::ElementsAre;
using Position = ListVariables::Position;

// Gives -12345 for an empty value or one of another kind, so that a lookup that found nothing
// fails the comparison instead of throwing.
float NumberOf(const VariableValue& value)
{
    const float* number = std::get_if<float>(&value);
    return number != nullptr ? *number : -12345.0f;
}

TEST_F(VariablesFixture, GlobalsAreReadWrittenAndAnnouncedByName)
{
    // The third entry repeats the name "gold". It must neither replace the 5 with 99 nor make the
    // name appear twice in GetNames.
    DefineGlobals({Variable("gold", DataType::Number, 5.0f),
                   Variable("name", DataType::String, std::string("Ada")),
                   Variable("gold", DataType::Number, 99.0f)});
    EXPECT_EQ(NumberOf(VariablesManager::GetGlobal("gold")), 5.0f) << "the first of two with one name wins";
    EXPECT_EQ(GlobalVariablesManager::Instance()->GetNames(), (std::vector<std::string>{"gold", "name"}));
    EXPECT_TRUE(IsEmpty(VariablesManager::GetGlobal("missing")));
    EXPECT_EQ(VariablesManager::GetGlobalType("name"), DataType::String);
    EXPECT_EQ(VariablesManager::GetGlobalType("missing"), DataType::Null);

    std::vector<std::string> gold;
    std::vector<std::string> names;
    VariablesManager::Events().SetOnChangeGlobal(
        *listener, [&](const std::string& n) { gold.push_back(n); }, "gold");
    VariablesManager::Events().SetOnChangeGlobal(
        *listener, [&](const std::string& n) { names.push_back(n); }, "name");
    VariablesManager::SetGlobal("gold", 7.5f);
    // Text that reads as a number is converted for a Number variable: "8" is stored as 8.0, while
    // "eight" further down is refused.
    VariablesManager::SetGlobal("gold", std::string("8"));
    // Writing to an unknown name is ignored: it does not throw, creates nothing that is announced,
    // and adds no entry to either listener.
    VariablesManager::SetGlobal("missing", 1.0f);
    EXPECT_EQ(NumberOf(VariablesManager::GetGlobal("gold")), 8.0f);
    EXPECT_THAT(gold, ElementsAre("gold", "gold"));
    EXPECT_TRUE(names.empty());

    // Both refusals must happen before anything is stored or raised, so gold still reads 8 and its
    // listener still counts two changes.
    EXPECT_THROW(VariablesManager::SetGlobal("gold", true), VariableTypeError);
    EXPECT_THROW(VariablesManager::SetGlobal("gold", std::string("eight")), VariableTypeError);
    EXPECT_EQ(NumberOf(VariablesManager::GetGlobal("gold")), 8.0f);
    EXPECT_EQ(gold.size(), 2u) << "a refused write raises nothing";

    VariablesManager::Events().RemoveChangeGlobal(*listener, "gold");
    VariablesManager::SetGlobal("gold", 1.0f);
    EXPECT_EQ(gold.size(), 2u);
}

TEST_F(VariablesFixture, ValuesOfEachKindAreTakenOnlyInTheirKind)
{
    // One row per kind: a value it takes, a value it refuses, and whether it may be set to an
    // empty value. Strings, textures and object references may be empty; numbers, bools, colours
    // and vectors may not. Conversion is not symmetric: a Number takes numeric text, as the test
    // above shows, but a String refuses a number.
    struct Case
    {
        DataType type;
        VariableValue good;
        VariableValue bad;
        bool emptyAllowed;
    };
    Engine::GameObject* object = Create("thing");
    const Case cases[] = {
        {DataType::String, std::string("x"), 1.0f, true},
        {DataType::Number, 2.0f, Engine::Vector2(1, 2), false},
        {DataType::Bool, true, 1.0f, false},
        {DataType::Color, Engine::Color(1, 0, 0, 1), Engine::Vector3(), false},
        {DataType::Vector2, Engine::Vector2(1, 2), Engine::Vector3(1, 2, 3), false},
        {DataType::Vector3, Engine::Vector3(1, 2, 3), Engine::Vector2(1, 2), false},
        {DataType::Texture2D, TextureReference{"Art/Sky"}, std::string("Art/Sky"), true},
        {DataType::GameObject, Engine::Ref<Engine::GameObject>(object), std::string("thing"), true},
    };
    for (const Case& c : cases)
    {
        // A new variable for each row, since the last update of a row may leave it empty. The
        // value is compared again after the refused update to show that a throw changes nothing.
        Variable variable("v", c.type, c.good);
        EXPECT_EQ(variable.Get(), c.good) << static_cast<int>(c.type);
        EXPECT_THROW(variable.Update(c.bad), VariableTypeError) << static_cast<int>(c.type);
        EXPECT_EQ(variable.Get(), c.good) << static_cast<int>(c.type);
        if (c.emptyAllowed)
            EXPECT_NO_THROW(variable.Update(VariableValue()));
        else
            EXPECT_THROW(variable.Update(VariableValue()), VariableTypeError);
    }
    // CanSave answers for the type alone. It accepts sprites, although the save tests find a
    // sprite missing from the global record, so a true here does not promise that a value gets
    // written.
    EXPECT_TRUE(Variable::CanSave(DataType::Sprite));
    EXPECT_FALSE(Variable::CanSave(DataType::GameObject));
    EXPECT_FALSE(Variable::CanSave(DataType::Null));
}

TEST_F(VariablesFixture, LocalPathsFollowObjectVariablesAndSkipOtherKinds)
{
    Engine::GameObject* chest = Create("chest");
    AddVariables(chest, {Variable("gold", DataType::Number, 40.0f)});
    Engine::GameObject* hero = Create("hero");
    AddVariables(hero, {Variable("chest", DataType::GameObject, Engine::Ref<Engine::GameObject>(chest)),
                        Variable("level", DataType::Number, 3.0f)});
    // The first segment is looked up on the hero and yields the chest object; "gold" is then
    // looked up on that object, giving 40.
    EXPECT_EQ(NumberOf(VariablesManager::GetLocal(hero, "chest/gold")), 40.0f);
    EXPECT_EQ(NumberOf(VariablesManager::GetLocal(hero, "level/gold")), 3.0f)
        << "after a variable that holds no object the segment is skipped";
    // A path reads as empty when a name cannot be found, whether it is the last segment, as here,
    // or the first, as in "nothing/gold".
    EXPECT_TRUE(IsEmpty(VariablesManager::GetLocal(hero, "chest/silver")));
    EXPECT_TRUE(IsEmpty(VariablesManager::GetLocal(hero, "nothing/gold")));
}

TEST_F(VariablesFixture, ALocalFoundOnAChildIsAnnouncedForTheObjectAskedAbout)
{
    Engine::GameObject* parent = Create("parent");
    Engine::GameObject* child = Create("child", &parent->GetTransform());
    AddVariables(child, {Variable("hp", DataType::Number, 10.0f)});
    std::vector<std::string> parentChanges;
    std::vector<std::string> childChanges;
    VariablesManager::Events().SetOnChangeLocal(
        *listener, [&](const std::string& n) { parentChanges.push_back(n); }, *parent, "hp");
    VariablesManager::Events().SetOnChangeLocal(
        *listener, [&](const std::string& n) { childChanges.push_back(n); }, *child, "hp");
    // The last argument extends the search to descendants. The variable lives on the child, so the
    // child's value changes, but the event is raised for the parent that was passed in; a listener
    // on the child hears nothing.
    VariablesManager::SetLocal(parent, "hp", 4.0f, true);
    EXPECT_EQ(NumberOf(VariablesManager::GetLocal(child, "hp", false)), 4.0f);
    EXPECT_THAT(parentChanges, ElementsAre("hp"));
    EXPECT_TRUE(childChanges.empty());
    // The write must not have created a copy on the parent: without descendants the parent still
    // has no "hp".
    EXPECT_TRUE(IsEmpty(VariablesManager::GetLocal(parent, "hp", false)));
    EXPECT_TRUE(IsEmpty(VariablesManager::GetLocal(nullptr, "hp")));
    EXPECT_TRUE(CapturedLog().Contains(Engine::LogLevel::Error, "the target object is empty"));
}

// A name is taken from the first component of an object that holds it, and with descendants from
// the first active object, in hierarchy order, that holds it.
TEST_F(VariablesFixture, ALocalNameIsTakenFromTheFirstComponentThatHoldsIt)
{
    Engine::GameObject* hero = Create("hero");
    AddVariables(hero, {Variable("hp", DataType::Number, 1.0f)});
    // The second component repeats "hp" and adds "mp". A search that stopped at the first
    // component would miss "mp", and one that let later components win would read "hp" as 2.
    AddVariables(hero, {Variable("hp", DataType::Number, 2.0f), Variable("mp", DataType::Number, 5.0f)});
    EXPECT_EQ(NumberOf(VariablesManager::GetLocal(hero, "hp", false)), 1.0f);
    EXPECT_EQ(NumberOf(VariablesManager::GetLocal(hero, "mp", false)), 5.0f)
        << "the first component lacks the name; the second holds it";
    VariablesManager::SetLocal(hero, "mp", 6.0f, false);
    EXPECT_EQ(NumberOf(VariablesManager::GetLocal(hero, "mp", false)), 6.0f);
    EXPECT_TRUE(VariablesManager::ExistsLocal(hero, "mp", false));

    Engine::GameObject* parent = Create("parent");
    // The inactive object comes first in the hierarchy with 7, so it would win if inactive objects
    // counted. Of the two active ones, 8 precedes 9.
    Engine::GameObject* hidden = Create("hidden", &parent->GetTransform());
    AddVariables(hidden, {Variable("key", DataType::Number, 7.0f)});
    hidden->SetActive(false);
    Engine::GameObject* shown = Create("shown", &parent->GetTransform());
    AddVariables(shown, {Variable("key", DataType::Number, 8.0f)});
    Engine::GameObject* later = Create("later", &parent->GetTransform());
    AddVariables(later, {Variable("key", DataType::Number, 9.0f)});
    EXPECT_EQ(NumberOf(VariablesManager::GetLocal(parent, "key", true)), 8.0f)
        << "inactive descendants are passed over";
    // Added last of all, yet it wins over the children, because the object itself is searched
    // before its descendants whatever the order of creation.
    AddVariables(parent, {Variable("key", DataType::Number, 1.0f)});
    EXPECT_EQ(NumberOf(VariablesManager::GetLocal(parent, "key", true)), 1.0f) << "the object's own first";
    EXPECT_TRUE(IsEmpty(VariablesManager::GetLocal(parent, "missing", true)));
}

// Every operation that takes a target object logs an error naming itself when the target is
// empty, and reads as empty without throwing.
TEST_F(VariablesFixture, AnEmptyTargetLogsAnErrorInsteadOfThrowing)
{
    Engine::GameObject* none = nullptr;
    // The operation name is built into the expected log text, so it must match the name the
    // manager writes. emptyResult makes the call and tells whether the result reads as empty;
    // calls that return nothing answer true and are judged by the log and by not throwing.
    struct Case
    {
        const char* operation;
        std::function<bool()> emptyResult;
    };
    const std::vector<Case> cases = {
        {"GetLocal", [&] { return IsEmpty(VariablesManager::GetLocal(none, "hp")); }},
        {"GetLocalType", [&] { return VariablesManager::GetLocalType(none, "hp", true) == DataType::Null; }},
        {"SetLocal",
         [&]
         {
             // Here true is the value to be stored, not the flag for searching descendants that
             // the neighbouring calls pass in the same place.
             VariablesManager::SetLocal(none, "hp", true);
             return true;
         }},
        {"ExistsLocal", [&] { return !VariablesManager::ExistsLocal(none, "hp", true); }},
        {"GetListItem", [&] { return VariablesManager::GetListItem(none, Position::First) == nullptr; }},
        {"GetListCount", [&] { return VariablesManager::GetListCount(none) == 0; }},
        {"ListPush",
         [&]
         {
             // Both forms of the call are run, the one with an index and the one with a Position.
             VariablesManager::ListPush(none, 0, 1.0f);
             VariablesManager::ListPush(none, Position::Last, 1.0f);
             return true;
         }},
        {"ListRemove",
         [&]
         {
             VariablesManager::ListRemove(none, 0);
             VariablesManager::ListRemove(none, Position::Last);
             return true;
         }},
        {"ListClear",
         [&]
         {
             VariablesManager::ListClear(none);
             return true;
         }},
    };
    for (const Case& entry : cases)
    {
        SCOPED_TRACE(entry.operation);
        // Clearing first ties the message found below to this entry. empty starts as false, so a
        // call that throws before giving its result fails the second check as well.
        CapturedLog().Clear();
        bool empty = false;
        EXPECT_NO_THROW(empty = entry.emptyResult());
        EXPECT_TRUE(empty);
        EXPECT_TRUE(CapturedLog().Contains(Engine::LogLevel::Error, std::string("VariablesManager.") +
                                                                        entry.operation +
                                                                        ": the target object is empty"));
    }
}

// Collects the add, remove and any events of one list in a single vector, so the order between the
// kinds can be checked too. The callbacks keep the address of the journal, so it must not be
// moved, and must be alive whenever an event can reach them.
struct ListJournal
{
    std::vector<std::string> lines;
    // An add event carries the new value in its last argument and a remove event the old value in
    // the one before, which is why the two callbacks print different parameters.
    void Attach(Engine::GameObject& subscriber, Engine::GameObject& owner)
    {
        auto& events = VariablesManager::Events();
        events.StartListenListAdd(
            subscriber,
            [this](int32_t i, const VariableValue&, const VariableValue& v)
            { lines.push_back("add " + std::to_string(i) + " " + Variable::ToText(v)); },
            owner);
        events.StartListenListRmv(
            subscriber,
            [this](int32_t i, const VariableValue& p, const VariableValue&)
            { lines.push_back("remove " + std::to_string(i) + " " + Variable::ToText(p)); },
            owner);
        events.StartListenListAny(
            subscriber,
            [this](int32_t, const VariableValue&, const VariableValue&) { lines.push_back("any"); }, owner);
    }
};

TEST_F(VariablesFixture, ListCursorPushRemoveAndClearFollowTheirRules)
{
    Engine::GameObject* bag = Create("bag");
    ListVariables* list = AddList(bag, DataType::Number, {1.0f, 2.0f, 3.0f});
    // The cursor starts on the last of three elements. Next wraps from 2 to 0 and reads 1;
    // Previous then wraps from 0 back to 2 and reads 3. Reading by position moves the cursor.
    list->SetInterator(2);
    Variable* next = VariablesManager::GetListItem(bag, Position::Next);
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(NumberOf(next->Get()), 1.0f);
    EXPECT_EQ(list->iterator, 0);
    EXPECT_EQ(NumberOf(VariablesManager::GetListItem(bag, Position::Previous)->Get()), 3.0f);
    EXPECT_EQ(VariablesManager::GetListItem(bag, Position::Index, 7), nullptr);
    EXPECT_EQ(list->iterator, 2) << "an index out of range leaves the cursor";

    ListJournal journal;
    journal.Attach(*listener, *bag);
    // Push indices are clamped to the list: 99 becomes 3, the end of three elements, and -5
    // becomes 0. The list then holds 0, 1, 2, 3, 4, each value equal to its index.
    VariablesManager::ListPush(bag, 99, 4.0f);
    VariablesManager::ListPush(bag, -5, 0.0f);
    EXPECT_EQ(VariablesManager::GetListCount(bag), 5);
    EXPECT_EQ(NumberOf(list->variables.front().Get()), 0.0f);
    EXPECT_EQ(NumberOf(list->variables.back().Get()), 4.0f);
    // The pushed element was given no name by the caller, so the list has to supply one, 32
    // characters long.
    EXPECT_EQ(list->variables.front().name.size(), 32u);
    EXPECT_THAT(journal.lines, ElementsAre("add 3 4", "any", "add 0 0", "any"));
    EXPECT_THROW(VariablesManager::ListPush(bag, 0, true), VariableTypeError);

    journal.lines.clear();
    Engine::GameObject* empty = Create("empty");
    AddList(empty, DataType::Number, {});
    // Removing from an empty list must pass without throwing. The journal is attached to bag, so
    // it does not record this call.
    VariablesManager::ListRemove(empty, Position::Last);
    VariablesManager::ListClear(bag);
    EXPECT_EQ(VariablesManager::GetListCount(bag), 0);
    // Clearing works from the back, so each reported index is still valid for the list as it was
    // before that removal. Every removal is followed by its own "any", giving ten lines for five
    // elements.
    EXPECT_THAT(journal.lines, ElementsAre("remove 4 4", "any", "remove 3 3", "any", "remove 2 2", "any",
                                           "remove 1 1", "any", "remove 0 0", "any"));
    EXPECT_EQ(VariablesManager::GetListCount(static_cast<Engine::GameObject*>(Create("no list"))), 0);
}

// An empty list draws and clamps through the engine's forms for empty ranges: a random read finds
// nothing, a random push lands at 0, and the cursor stays at 0.
TEST_F(VariablesFixture, AnEmptyListDrawsAndClampsWithoutAnInvertedRange)
{
    Engine::GameObject* bag = Create("bag");
    ListVariables* list = AddList(bag, DataType::Number, {});
    EXPECT_EQ(VariablesManager::GetListItem(bag, Position::Random), nullptr);
    // With no elements there is no valid index, so 5 is clamped to 0, and stepping either way must
    // leave the cursor there instead of wrapping to -1.
    list->SetInterator(5);
    EXPECT_EQ(list->iterator, 0);
    list->NextIterator();
    list->PrevIterator();
    EXPECT_EQ(list->iterator, 0);
    VariablesManager::ListPush(bag, Position::Random, 1.0f);
    // Previous means one before the cursor, here -1, which is clamped to 0. The 2 therefore lands
    // in front of the 1 pushed before it.
    VariablesManager::ListPush(bag, Position::Previous, 2.0f);
    ASSERT_EQ(list->Count(), 2);
    EXPECT_EQ(NumberOf(list->variables[0].Get()), 2.0f) << "previous of cursor 0 clamps to 0";
    // The draw may return either element, so the check accepts both 1 and 2; a value of the wrong
    // kind would read as -12345 and fail.
    EXPECT_EQ(NumberOf(VariablesManager::GetListItem(bag, Position::Random)->Get()) > 0.0f, true);
}

// A local variable component copied with its object shares the gid; destroying one of the two
// must not take the other's registry entry.
TEST_F(VariablesFixture, ADestroyedCopyLeavesTheRegistryEntryOfTheOther)
{
    Engine::GameObject* first = Create("first");
    LocalVariables* original = AddVariables(first, {Variable("a", DataType::Number, 1.0f)}, "shared-gid");
    // Initialising the first component before the copy exists gives it the registry entry, and the
    // entry must still point to it once the copy has been added.
    original->Initialize(false);
    Engine::GameObject* second = Create("second");
    AddVariables(second, {}, "shared-gid");
    ASSERT_EQ(LocalVariables::REGISTER().at("shared-gid").Get(), original);
    // Removal has to compare the component as well as the gid. Going by the gid alone would drop
    // the original's entry here and leave it unreachable through the registry.
    Engine::Object::DestroyImmediate(second);
    ASSERT_TRUE(LocalVariables::REGISTER().count("shared-gid"));
    EXPECT_EQ(LocalVariables::REGISTER().at("shared-gid").Get(), original);
    Engine::Object::DestroyImmediate(first);
    EXPECT_FALSE(LocalVariables::REGISTER().count("shared-gid"));
}

TEST_F(VariablesFixture, ResetPutsDesignTimeValuesBackWithoutEvents)
{
    DefineGlobals({Variable("gold", DataType::Number, 5.0f)});
    Engine::GameObject* hero = Create("hero");
    AddVariables(hero, {Variable("hp", DataType::Number, 10.0f)})->Initialize(false);
    int changes = 0;
    VariablesManager::Events().SetOnChangeGlobal(
        *listener, [&](const std::string&) { ++changes; }, "gold");
    VariablesManager::SetGlobal("gold", 1.0f);
    VariablesManager::SetLocal(hero, "hp", 2.0f);
    VariablesManager::Reset();
    EXPECT_EQ(NumberOf(VariablesManager::GetGlobal("gold")), 5.0f);
    EXPECT_EQ(NumberOf(VariablesManager::GetLocal(hero, "hp")), 10.0f);
    // The one change counted is the write of 1. Reset moves gold from 1 back to 5 without telling
    // the listener, so code that caches values must refresh them itself after a Reset.
    EXPECT_EQ(changes, 1);
}

TEST(HexColors, TheTagTableAndHtmlColoursParse)
{
    // Tag colours are chosen by index into a table: 5 is the entry named "Blue", while 40 reads as
    // white instead of failing.
    GlobalTags::Tag tag;
    tag.color = 5;
    const Engine::Color blue = tag.GetColor();
    EXPECT_NEAR(blue.r, 0x1c / 255.0f, 1e-6f);
    EXPECT_NEAR(blue.b, 0xd6 / 255.0f, 1e-6f);
    EXPECT_EQ(GlobalTags::COLOR_NAMES[5], "Blue");
    tag.color = 40;
    EXPECT_EQ(tag.GetColor(), Engine::Color::White());
    HexColor hex;
    // With eight digits the last pair is alpha: 80 in hex is 128, so alpha is 128/255, about
    // 0.502. The init flag must be set once GetColor has run.
    hex.hex = "#00ff0080";
    EXPECT_NEAR(hex.GetColor().a, 128 / 255.0f, 1e-6f);
    EXPECT_TRUE(hex.init);
    // Colour names are not understood: "red" gives white, not red, and raises no error.
    EXPECT_EQ(HexColor::Parse("red"), Engine::Color::White());
}

} // namespace
} // namespace Loomwork::Variables::Testing
