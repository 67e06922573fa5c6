/*
 * Checks which changes fire a variable igniter: a global by its name, a local by its owner, and a
 * list on each element added or removed. Tests build the trigger through Igniter(), change
 * variables through VariablesManager, and then look at the recorded invokers. No frame is stepped
 * between a change and its check, so the trigger has to run within the changing call itself.
 */
#include "tests/loomwork/variables/VariableActionsSupport.h"

#include "loomwork/core/igniters/IgniterVariable.h"
#include "loomwork/core/triggers/Trigger.h"

namespace Loomwork::Variables::Testing
{
namespace
{

class IgniterVariableTest : public VariableActionsFixture
{
protected:
    // An igniter on its own trigger object, counting the trigger's runs and their invokers.
    Core::IgniterVariable* Igniter(const VariableProperty& variable)
    {
        Engine::GameObject* object = Create("Trigger");
        // Kept inactive until the variable, the trigger and the listener are set, so the igniter
        // does not start with an unset variable.
        object->SetActive(false);
        auto* trigger = object->AddComponent<Core::Trigger>();
        auto* igniter = object->AddComponent<Core::IgniterVariable>();
        igniter->variable = variable;
        igniter->Setup(trigger);
        trigger->igniters.insert_or_assign(Core::Trigger::ALL_PLATFORMS_KEY,
                                           Engine::Ref<Core::Igniter>(igniter));
        trigger->onExecute.AddListener([this](Engine::GameObject* invoker) { invokers.push_back(invoker); });
        object->SetActive(true);
        Step(); // subscribes before its first frame
        return igniter;
    }

    // Holds one entry for each trigger run, so its size is the number of firings.
    std::vector<Engine::GameObject*> invokers;
};

TEST_F(IgniterVariableTest, AGlobalFiresForItsOwnNameWithTheIgnitersObject)
{
    DefineGlobals({Variable("gold", DataType::Number, 0.0f), Variable("silver", DataType::Number, 0.0f)});
    Core::IgniterVariable* igniter = Igniter(GlobalNamed("gold"));
    // Same kind and same new value as the change to "gold" below, so only the name can tell them
    // apart.
    VariablesManager::SetGlobal("silver", 4.0f);
    EXPECT_TRUE(invokers.empty());
    VariablesManager::SetGlobal("gold", 4.0f);
    ASSERT_EQ(invokers.size(), 1u);
    EXPECT_EQ(invokers[0], &igniter->GetGameObject());

    // A destroyed igniter must no longer react, so the count stays at 1 after the next change.
    Engine::Object::DestroyImmediate(&igniter->GetGameObject());
    VariablesManager::SetGlobal("gold", 5.0f);
    EXPECT_EQ(invokers.size(), 1u);
}

TEST_F(IgniterVariableTest, ALocalFiresForItsOwnerOnly)
{
    // Both objects own a variable called "open", which leaves the owner as the only difference.
    Engine::GameObject* chest = Create("Chest");
    Engine::GameObject* other = Create("Other");
    AddVariables(chest, {Variable("open", DataType::Bool, false)});
    AddVariables(other, {Variable("open", DataType::Bool, false)});
    VariableProperty local(VarType::LocalVariable);
    local.local.targetObject = chest;
    local.local.name = "open";
    Igniter(local);
    VariablesManager::SetLocal(other, "open", true);
    EXPECT_TRUE(invokers.empty());
    VariablesManager::SetLocal(chest, "open", true);
    EXPECT_EQ(invokers.size(), 1u);
}

TEST_F(IgniterVariableTest, AListFiresOnEveryAdditionAndRemoval)
{
    Engine::GameObject* bag = Create("Bag");
    AddList(bag, DataType::Number, {});
    Igniter(ListOn(bag, ListVariables::Position::First));
    VariablesManager::ListPush(bag, 0, 1.0f);
    VariablesManager::ListPush(bag, 0, 2.0f);
    VariablesManager::ListPush(bag, 0, 3.0f);
    EXPECT_EQ(invokers.size(), 3u);
    VariablesManager::ListRemove(bag, 0);
    // Three additions and one removal make four runs.
    EXPECT_EQ(invokers.size(), 4u);
    VariablesManager::ListPush(bag, 0, 4.0f);
    // The list now holds 3 - 1 + 1 = 3 elements; the record is emptied so that only the removals
    // made by the clear are counted.
    invokers.clear();
    VariablesManager::ListClear(bag); // three elements, three removals
    EXPECT_EQ(invokers.size(), 3u);
}

} // namespace
} // namespace Loomwork::Variables::Testing
