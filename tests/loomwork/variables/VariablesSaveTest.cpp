/*
 * Drives the variable system through saves and loads and checks both the stored text and the live
 * values. Data goes from globals, local components and lists into records, from there as JSON text
 * into the preferences store under keys such as "gamedata:00:variables:global", and back again on
 * a load. Some tests go through the save system, others hand a record straight to OnLoad, which
 * shows what adopting it does by itself. Kinds that a record cannot name, scene objects and
 * sprites, must be left out when writing and left untouched when loading.
 */
#include "tests/loomwork/variables/VariablesTestSupport.h"

#include "engine/prefs/Preferences.h"

#include <cmath>
#include <limits>

namespace Loomwork::Variables::Testing
{
namespace
{

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::StartsWith;

// The text of "variables:global" for five globals as saves store it: every holder written, the
// unused ones with their defaults.
constexpr const char* STORED_GLOBALS =
    R"({"variables":[{"name":"gold","save":true,"type":2,"tags":0,"varStr":{"value":""},"varNum":{"value":-0.5},)"
    R"("varBol":{"value":false},"varCol":{"value":{"r":1,"g":1,"b":1,"a":1}},"varVc2":{"value":{"x":0,"y":0}},)"
    R"("varVc3":{"value":{"x":0,"y":0,"z":0}},"varTxt":{"value":{"path":""}},"varSpr":{"value":null},)"
    R"("varObj":{"value":null}},)"
    R"({"name":"title","save":true,"type":1,"tags":0,"varStr":{"value":"Zo)"
    "\xc3\xab"
    R"( \"the\" one\n"},)"
    R"("varNum":{"value":0},"varBol":{"value":false},"varCol":{"value":{"r":1,"g":1,"b":1,"a":1}},)"
    R"("varVc2":{"value":{"x":0,"y":0}},"varVc3":{"value":{"x":0,"y":0,"z":0}},"varTxt":{"value":{"path":""}},)"
    R"("varSpr":{"value":null},"varObj":{"value":null}},)"
    R"({"name":"open","save":true,"type":3,"tags":0,"varStr":{"value":""},"varNum":{"value":0},)"
    R"("varBol":{"value":true},"varCol":{"value":{"r":1,"g":1,"b":1,"a":1}},"varVc2":{"value":{"x":0,"y":0}},)"
    R"("varVc3":{"value":{"x":0,"y":0,"z":0}},"varTxt":{"value":{"path":""}},"varSpr":{"value":null},)"
    R"("varObj":{"value":null}},)"
    R"({"name":"tint","save":true,"type":4,"tags":0,"varStr":{"value":""},"varNum":{"value":0},)"
    R"("varBol":{"value":false},"varCol":{"value":{"r":1,"g":0.5,"b":0.25,"a":1}},"varVc2":{"value":{"x":0,"y":0}},)"
    R"("varVc3":{"value":{"x":0,"y":0,"z":0}},"varTxt":{"value":{"path":""}},"varSpr":{"value":null},)"
    R"("varObj":{"value":null}},)"
    R"({"name":"spot","save":true,"type":6,"tags":0,"varStr":{"value":""},"varNum":{"value":0},)"
    R"("varBol":{"value":false},"varCol":{"value":{"r":1,"g":1,"b":1,"a":1}},"varVc2":{"value":{"x":0,"y":0}},)"
    R"("varVc3":{"value":{"x":1,"y":-2,"z":3.5}},"varTxt":{"value":{"path":""}},"varSpr":{"value":null},)"
    R"("varObj":{"value":null}}]})";

// Reads a number without throwing: a value of another kind, or an empty one, comes back as -12345,
// which no test here expects, so a wrong kind shows up as a failed comparison.
float NumberOf(const VariableValue& value)
{
    const float* number = std::get_if<float>(&value);
    return number != nullptr ? *number : -12345.0f;
}

// The three scopes through a real save of profile 0 and a load back, non-finite numbers included.
TEST_F(VariablesFixture, EveryScopeRoundTripsThroughASaveAndALoad)
{
    // Each value changed further down differs from its design-time value here, so a load that did
    // nothing could not pass; "title" stays at "a" to cover an unchanged global.
    DefineGlobals({Variable("gold", DataType::Number, 5.0f),
                   Variable("title", DataType::String, std::string("a")),
                   Variable("power", DataType::Number, 1.0f)});
    Engine::GameObject* hero = Create("hero");
    Engine::GameObject* target = Create("target");
    AddVariables(hero,
                 {Variable("hp", DataType::Number, 10.0f),
                  Variable("focus", DataType::GameObject, Engine::Ref<Engine::GameObject>(target))},
                 "hero-gid");
    Engine::GameObject* bag = Create("bag");
    AddList(bag, DataType::Number, {1.0f, 2.0f}, "bag-gid");
    Step();

    VariablesManager::SetGlobal("gold", 7.0f);
    VariablesManager::SetGlobal("power", std::numeric_limits<float>::infinity());
    VariablesManager::SetLocal(hero, "hp", 3.0f);
    VariablesManager::ListPush(bag, ListVariables::Position::Last, 9.0f);
    saves->Save(0);
    // The key is made of the profile as two digits, then the scope; locals and lists add the gid
    // of their component at the end, as in "variables:local:hero-gid".
    const std::string global = Engine::Preferences::Store().GetString("gamedata:00:variables:global");
    EXPECT_THAT(global, StartsWith(R"({"variables":[{"name":"gold","save":true,"type":2,"tags":0,)"
                                   R"("varStr":{"value":""},"varNum":{"value":7},)"));
    // JSON has no literal for infinity, so the number is stored as the string "Infinity" and has
    // to be turned back into a float by the load.
    EXPECT_THAT(global, HasSubstr(R"("varNum":{"value":"Infinity"})"));
    const std::string local = Engine::Preferences::Store().GetString("gamedata:00:variables:local:hero-gid");
    EXPECT_THAT(local, HasSubstr(R"("name":"hp")"));
    EXPECT_THAT(local, ::testing::Not(HasSubstr(R"("name":"focus")"))) << "scene objects are left out";
    ASSERT_TRUE(Engine::Preferences::Store().HasKey("gamedata:00:variables:list:bag-gid"));

    // Reset puts gold back to 5, hp to 10 and the list to 1, 2, so the values checked after the
    // load can come from nowhere but the store. The listeners are attached after it, so they
    // record what the load raises and none of the earlier writes.
    VariablesManager::Reset();
    Engine::GameObject* other = Create("other");
    std::vector<std::string> changes;
    // The subscription is for "power" alone. Gold changes in the same load, yet the list of
    // changes must hold just the one name.
    VariablesManager::Events().SetOnChangeGlobal(
        *listener, [&](const std::string& n) { changes.push_back(n); }, "power");
    std::vector<std::string> listEvents;
    VariablesManager::Events().StartListenListAdd(
        *listener,
        [&](int32_t i, const VariableValue&, const VariableValue& v)
        { listEvents.push_back("add " + std::to_string(i) + " " + Variable::ToText(v)); },
        *bag);
    VariablesManager::Events().StartListenListRmv(
        *listener,
        [&](int32_t i, const VariableValue& p, const VariableValue&)
        { listEvents.push_back("remove " + std::to_string(i) + " " + Variable::ToText(p)); },
        *bag);

    saves->Load(0);
    EXPECT_EQ(NumberOf(VariablesManager::GetGlobal("gold")), 7.0f);
    EXPECT_EQ(NumberOf(VariablesManager::GetGlobal("power")), std::numeric_limits<float>::infinity());
    EXPECT_EQ(std::get<std::string>(VariablesManager::GetGlobal("title")), "a");
    EXPECT_THAT(changes, ElementsAre("power"));
    EXPECT_EQ(NumberOf(VariablesManager::GetLocal(hero, "hp")), 3.0f);
    // A lambda rather than a stored pointer, because the variable is read again after each of the
    // two loads.
    auto focus = [&]
    { return std::get<Engine::Ref<Engine::GameObject>>(VariablesManager::GetLocal(hero, "focus")).Get(); };
    EXPECT_EQ(focus(), target) << "reset by the load, and not in the record";
    // The variable now points at an object that is neither its design-time value nor in the
    // record, so both a reset and an overwrite would be noticed.
    VariablesManager::SetLocal(hero, "focus", Engine::Ref<Engine::GameObject>(other));
    Engine::RecordReadResult read;
    // Calling OnLoad on the component bypasses the reset that a full load performs first, which
    // leaves the effect of the record alone. FromRecord parses the saved text and reports through
    // read, which is checked right after.
    hero->GetComponent<LocalVariables>()->OnLoad(
        Core::SaveData::FromRecord(local, Engine::TypeOf<DatabaseVariables::Container>(), read));
    ASSERT_TRUE(read) << read.error;
    EXPECT_EQ(focus(), other) << "adopting the record leaves an object variable alone";
    EXPECT_EQ(VariablesManager::GetListCount(bag), 3);
    // The old elements 1 and 2 are taken off the front, so both removals report index 0; then the
    // saved 1, 2 and 9 are added at indices 0, 1 and 2.
    EXPECT_THAT(listEvents, ElementsAre("remove 0 1", "remove 0 2", "add 0 1", "add 1 2", "add 2 9"));
}

// A global record as an earlier build stored it loads into the live variables, and the next save
// writes the very same text.
TEST_F(VariablesFixture, AStoredGlobalRecordLoadsAndIsSavedAgainUnchanged)
{
    // Same names, types and order as in the stored text, but other values, so that each check
    // after the load proves a value was read.
    DefineGlobals(
        {Variable("gold", DataType::Number, 5.0f), Variable("title", DataType::String, std::string()),
         Variable("open", DataType::Bool, false), Variable("tint", DataType::Color, Engine::Color()),
         Variable("spot", DataType::Vector3, Engine::Vector3())});
    // This save has to come before SetString: it writes the same key and would otherwise replace
    // the text under test.
    saves->Save(0);
    const std::string key = "gamedata:00:variables:global";
    const std::string stored = STORED_GLOBALS;
    Engine::Preferences::Store().SetString(key, stored);
    saves->Load(0);
    EXPECT_EQ(NumberOf(VariablesManager::GetGlobal("gold")), -0.5f);
    // The stored text carries \" and \n as JSON escapes, which must be decoded, while the two
    // bytes c3 ab are plain UTF-8 and must pass through unchanged.
    EXPECT_EQ(std::get<std::string>(VariablesManager::GetGlobal("title")), "Zo\xc3\xab \"the\" one\n");
    EXPECT_EQ(std::get<bool>(VariablesManager::GetGlobal("open")), true);
    EXPECT_EQ(std::get<Engine::Color>(VariablesManager::GetGlobal("tint")),
              Engine::Color(1.0f, 0.5f, 0.25f, 1.0f));
    EXPECT_EQ(std::get<Engine::Vector3>(VariablesManager::GetGlobal("spot")),
              Engine::Vector3(1.0f, -2.0f, 3.5f));
    saves->Save(0);
    // Compared byte for byte, so field order, the defaults of unused holders, number formatting
    // and escaping all belong to the stored format; changing one of them breaks this check.
    EXPECT_EQ(Engine::Preferences::Store().GetString(key), stored);
}

// A list of scene objects has nothing a record could keep: it is not registered, writes no
// record, and a load leaves its elements alone.
TEST_F(VariablesFixture, AListOfObjectsIsNeitherSavedNorWipedByALoad)
{
    Engine::GameObject* door = Create("door");
    Engine::GameObject* group = Create("group");
    ListVariables* list =
        AddList(group, DataType::GameObject, {Engine::Ref<Engine::GameObject>(door)}, "group-gid");
    Step();
    saves->Save(0);
    EXPECT_FALSE(Engine::Preferences::Store().HasKey("gamedata:00:variables:list:group-gid"));
    // An empty record is planted under the key the list would use. If the load took it up, the
    // count would drop from 1 to 0.
    Engine::Preferences::Store().SetString("gamedata:00:variables:list:group-gid", R"({"variables":[]})");
    saves->Load(0);
    // The same empty record again, given directly to the component, since a list that is not
    // registered might never be reached by the load above.
    list->OnLoad(Core::SaveData::Make(DatabaseVariables::Container{}));
    EXPECT_EQ(VariablesManager::GetListCount(group), 1);
    Engine::Object::DestroyImmediate(group);
    // The planted text now serves as a marker: a record written on destruction or by this save
    // would have replaced it.
    saves->Save(0);
    EXPECT_THAT(Engine::Preferences::Store().GetString("gamedata:00:variables:list:group-gid"),
                R"({"variables":[]})")
        << "a destroyed object list leaves no record of its own";
}

// A sprite has nothing a record could name it by: it stays out of the record, and a load leaves
// the live sprite as it is instead of emptying it.
TEST_F(VariablesFixture, ASpriteVariableIsNeitherWrittenNorWipedByALoad)
{
    Engine::Sprite icon("icon");
    DefineGlobals({Variable("icon", DataType::Sprite, Engine::Ref<Engine::Sprite>(&icon)),
                   Variable("gold", DataType::Number, 1.0f)});
    saves->Save(0);
    EXPECT_THAT(Engine::Preferences::Store().GetString("gamedata:00:variables:global"),
                ::testing::Not(HasSubstr(R"("name":"icon")")));
    // A record that does name the sprite but carries no value for it. Adopting it literally would
    // clear the live reference.
    DatabaseVariables::Container loaded;
    loaded.variables.push_back(Variable("icon", DataType::Sprite, VariableValue()));
    GlobalVariablesManager::Instance()->OnLoad(Core::SaveData::Make(loaded));
    EXPECT_EQ(std::get<Engine::Ref<Engine::Sprite>>(VariablesManager::GetGlobal("icon")).Get(), &icon);
}

TEST_F(VariablesFixture, ARecordOfAnotherTypeIsReportedAndIgnored)
{
    DefineGlobals({Variable("gold", DataType::Number, 5.0f)});
    // Well-formed save data, but holding a single Variable where a Container is expected. OnLoad
    // must check the type before using it, log an error and keep gold at 5.
    GlobalVariablesManager::Instance()->OnLoad(Core::SaveData::Make(Variable()));
    EXPECT_TRUE(
        CapturedLog().Contains(Engine::LogLevel::Error, "variables:global is not a variables record"));
    EXPECT_EQ(NumberOf(VariablesManager::GetGlobal("gold")), 5.0f);
}

} // namespace
} // namespace Loomwork::Variables::Testing
