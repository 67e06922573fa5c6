/*
 * Writes JSON content into a content folder and checks what comes of it: values read back through
 * VariablesManager, components found in the loaded scene, and the messages CheckMessages gives for
 * mistakes. A test writes its files first, then runs the check, and those that go on to load the
 * scene Demo find in it the objects given to WriteDemo. SetUp registers the component types
 * beforehand, since content names them as strings. A failed assertion on the messages prints them,
 * so a slip in the JSON shows up at once.
 */
#include "tests/loomwork/variables/VariablesTestSupport.h"

#include "engine/content/ContentError.h"
#include "loomwork/core/CoreTypes.h"
#include "loomwork/core/actions/IActionsList.h"
#include "loomwork/variables/NumberProperty.h"
#include "loomwork/variables/conditions/ConditionListVariableCount.h"
#include "tests/engine/content/ContentFolder.h"

namespace Loomwork::Variables::Testing
{
namespace
{

// The designers' worked example of docs/content-format.md, as it is written there.
constexpr const char* DATABASE = R"({
  "type": "Loomwork.Variables.DatabaseVariables",
  "variables": {
    "type": "Loomwork.Variables.GlobalVariables",
    "references": [
      { "type": "Loomwork.Variables.SOVariable",
        "variable": { "name": "gold", "type": 2, "varNum": { "value": 250 } } }
    ]
  }
})";

// The id of a component is what a ref points to. Type 2 goes with a number in varNum and type 1
// with a string in varStr, and listType 1 likewise means strings. The order of references is the
// order of the list, so pear is last.
constexpr const char* OBJECTS = R"([
  { "id": "hero", "name": "Hero", "components": [
      { "type": "Loomwork.Variables.MBVariable", "id": "speedValue",
        "variable": { "name": "speed", "type": 2, "varNum": { "value": 4.5 } } },
      { "type": "Loomwork.Variables.LocalVariables", "gid": "3f2b8c1e-0d4a-4c5e-9a77-2b1d6e8f9c01",
        "references": [ { "ref": "speedValue" } ] } ] },
  { "id": "bag", "name": "Bag", "components": [
      { "type": "Loomwork.Variables.MBVariable", "id": "first",
        "variable": { "name": "a", "type": 1, "varStr": { "value": "apple" } } },
      { "type": "Loomwork.Variables.MBVariable", "id": "second",
        "variable": { "name": "b", "type": 1, "varStr": { "value": "pear" } } },
      { "type": "Loomwork.Variables.ListVariables", "gid": "9a0c3d55-7e61-4f0b-8c2a-5d4e3f2a1b10",
        "listType": 1, "references": [ { "ref": "first" }, { "ref": "second" } ] } ] }
])";

// A component with a field that may read a global variable, as the variable actions will have.
class PricedThing : public Engine::Component
{
    ENGINE_COMPONENT(PricedThing, Engine::Component)

public:
    NumberProperty cost;
    static void Reflect(Engine::TypeBuilder<PricedThing>& type)
    {
        // The strings given here are the ones content must use: the type name under type, and cost
        // as the key of the field. The field is read as a NumberProperty, so it may hold a
        // constant or name a variable.
        type.Name("Tests.Variables.PricedThing").Field("cost", &PricedThing::cost);
    }
};

class VariablesContentTest : public VariablesFixture, protected Engine::Testing::ContentFolder
{
protected:
    void SetUp() override
    {
        VariablesFixture::SetUp();
        Core::RegisterCoreTypes();
        // Registered before content is read, because the JSON below names PricedThing by its type
        // name.
        Engine::RegisterTypes<PricedThing>();
        UseContentFolder(GetWorld());
    }
    void TearDown() override
    {
        // Let go of before the base TearDown, the reverse of SetUp, where the folder came after
        // the world.
        ReleaseContentFolder();
        VariablesFixture::TearDown();
    }
};

TEST_F(VariablesContentTest, TheWorkedExampleLoadsAndReads)
{
    // The path matters: the database is looked for under this name, and the message about a
    // missing variable quotes it.
    Write("Loomwork/Databases/DatabaseVariables.asset.json", DATABASE);
    WriteDemo(OBJECTS);
    ASSERT_TRUE(CheckMessages().empty()) << ::testing::PrintToString(CheckMessages());
    ASSERT_NE(GetWorld().GetSceneManager().LoadScene("Demo"), nullptr);
    GlobalVariablesManager::Instance()->RequireInit(true);
    EXPECT_EQ(std::get<float>(VariablesManager::GetGlobal("gold")), 250.0f);
    Engine::GameObject* hero = nullptr;
    for (LocalVariables* locals : GetWorld().FindObjectsOfType<LocalVariables>())
    {
        if (locals->GetGameObject().GetName() == "Hero")
            hero = &locals->GetGameObject();
    }
    ASSERT_NE(hero, nullptr);
    EXPECT_EQ(std::get<float>(VariablesManager::GetLocal(hero, "speed")), 4.5f);
    ListVariables* bag = GetWorld().FindObjectOfType<ListVariables>();
    ASSERT_NE(bag, nullptr);
    EXPECT_EQ(VariablesManager::GetListCount(bag), 2);
    EXPECT_EQ(std::get<std::string>(VariablesManager::GetListItem(bag, ListVariables::Position::Last)->Get()),
              "pear");

    // A field backed by a variable, as a property is written in content.
    NumberProperty cost;
    // An optionIndex of 1 makes the cost read the global gold, which needs no invoker, hence the
    // null. Option 2 below reads a local, and targetType 1 places it on the invoker, so GetValue
    // gets the hero and returns 4.5.
    Engine::RecordReadResult read =
        Engine::Records::Read(R"({"optionIndex": 1, "global": {"name": "gold"}})", cost);
    ASSERT_TRUE(read) << read.error;
    EXPECT_EQ(cost.GetValue(nullptr), 250.0f);
    read = Engine::Records::Read(R"({"optionIndex": 2, "local": {"name": "speed", "targetType": 1}})", cost);
    ASSERT_TRUE(read) << read.error;
    EXPECT_EQ(cost.GetValue(hero), 4.5f);
}

TEST_F(VariablesContentTest, AnUnknownKindOrOptionIsAnExactError)
{
    // Four values out of range in three components. The check does not stop at the first: it gives
    // one message for each, in the order they are written, and the expectations below count on
    // that order.
    WriteDemo(R"([{ "id": "a", "components": [
        { "type": "Loomwork.Variables.MBVariable", "variable": { "name": "x", "type": 12 } },
        { "type": "Loomwork.Variables.ListVariables", "listType": -1 },
        { "type": "Loomwork.Core.ActionTransformMove", "target": { "target": 42 },
          "duration": { "optionIndex": 9 } } ] }])");
    std::vector<std::string> messages = CheckMessages();
    ASSERT_EQ(messages.size(), 4u) << ::testing::PrintToString(messages);
    // The path counts from zero, so components/1 is the list; after it come the bad value and the
    // values allowed.
    EXPECT_THAT(messages[0],
                ::testing::HasSubstr("/objects/0/components/0/variable/type: 12 is not one of 0 null"));
    EXPECT_THAT(messages[1], ::testing::HasSubstr("/objects/0/components/1/listType: -1 is not one of"));
    EXPECT_THAT(messages[2],
                ::testing::HasSubstr("/objects/0/components/2/target/target: 42 is not one of 0 player"));
    EXPECT_THAT(messages[3], ::testing::HasSubstr(
                                 "/objects/0/components/2/duration/optionIndex: 9 is not one of 0 value"));
}

// The check names a field that reads a global variable the database does not hold; one it holds,
// and a constant, pass.
TEST_F(VariablesContentTest, TheCheckReportsAGlobalVariableTheDatabaseDoesNotHold)
{
    Write("Loomwork/Databases/DatabaseVariables.asset.json", DATABASE);
    // The database holds only gold. The first cost asks for silver and is reported; the second
    // finds gold; the third has no optionIndex and is the constant 3.
    WriteDemo(R"([{ "id": "shop", "components": [
        { "type": "Tests.Variables.PricedThing", "cost": { "optionIndex": 1, "global": { "name": "silver" } } },
        { "type": "Tests.Variables.PricedThing", "cost": { "optionIndex": 1, "global": { "name": "gold" } } },
        { "type": "Tests.Variables.PricedThing", "cost": { "value": 3 } } ] }])");
    std::vector<std::string> messages = CheckMessages();
    ASSERT_EQ(messages.size(), 1u) << ::testing::PrintToString(messages);
    EXPECT_THAT(messages[0], ::testing::HasSubstr("/objects/0/components/0/cost/global/name"));
    EXPECT_THAT(messages[0],
                ::testing::HasSubstr("no global variable 'silver' in Loomwork/Databases/DatabaseVariables"));
    ASSERT_NE(GetWorld().GetSceneManager().LoadScene("Demo"), nullptr) << "a warning does not stop the scene";
}

// The list actions and conditions are read from content by their type names: a list that moves the
// bag's first element to its end, and a count of the bag.
TEST_F(VariablesContentTest, ListActionsAndConditionsAreReadFromContent)
{
    // In these properties targetType 3 uses the given targetObject, select 1 is the first element
    // and 2 the last. The list starts as Apple, Pear; the first action takes Apple out and leaves
    // Pear, and the second puts Apple at the end.
    WriteDemo(R"([
      { "id": "apple", "name": "Apple" }, { "id": "pear", "name": "Pear" },
      { "id": "bag", "name": "Bag", "components": [
          { "type": "Loomwork.Variables.MBVariable", "id": "e0",
            "variable": { "name": "e0", "type": 9, "varObj": { "value": { "ref": "apple" } } } },
          { "type": "Loomwork.Variables.MBVariable", "id": "e1",
            "variable": { "name": "e1", "type": 9, "varObj": { "value": { "ref": "pear" } } } },
          { "type": "Loomwork.Variables.ListVariables", "listType": 9,
            "references": [ { "ref": "e0" }, { "ref": "e1" } ] } ] },
      { "id": "run", "name": "Run", "components": [
          { "type": "Loomwork.Variables.ActionListVariableRemove", "id": "remove",
            "listVariables": { "targetType": 3, "targetObject": { "ref": "bag" }, "select": 1 } },
          { "type": "Loomwork.Variables.ActionListVariableAdd", "id": "add",
            "listVariables": { "targetType": 3, "targetObject": { "ref": "bag" }, "select": 2 },
            "item": { "target": 3, "gameObject": { "ref": "apple" } } },
          { "type": "Loomwork.Core.IActionsList", "actions": [ { "ref": "remove" }, { "ref": "add" } ] },
          { "type": "Loomwork.Variables.ConditionListVariableCount",
            "listVariable": { "targetType": 3, "targetObject": { "ref": "bag" } }, "count": 2 } ] }
    ])");
    ASSERT_TRUE(CheckMessages().empty()) << ::testing::PrintToString(CheckMessages());
    ASSERT_NE(GetWorld().GetSceneManager().LoadScene("Demo"), nullptr);
    // The scene has one component of each of these types, so a search by type finds the right one.
    auto* list = GetWorld().FindObjectOfType<Core::IActionsList>();
    auto* count = GetWorld().FindObjectOfType<ConditionListVariableCount>();
    ListVariables* bag = GetWorld().FindObjectOfType<ListVariables>();
    ASSERT_NE(list, nullptr);
    ASSERT_NE(count, nullptr);
    ASSERT_NE(bag, nullptr);
    // No Step follows, so both actions have to finish within this call.
    list->Execute(Core::IAction::Target(nullptr), {}, Core::Parameters::None());
    std::vector<std::string> names;
    for (int i = 0; i < VariablesManager::GetListCount(bag); ++i)
        names.push_back(std::get<Engine::Ref<Engine::GameObject>>(bag->Get(i)->Get())->GetName());
    EXPECT_EQ(names, (std::vector<std::string>{"Pear", "Apple"}));
    // One element went out and one came in, so the count is 2 again.
    EXPECT_TRUE(count->Check(Core::ICondition::Target(nullptr), Core::Parameters::None()));
}

} // namespace
} // namespace Loomwork::Variables::Testing
