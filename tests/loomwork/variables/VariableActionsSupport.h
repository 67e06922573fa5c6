/*
 * Lets a test run one action or one condition on its own and build properties bound to a global, a
 * local or a list. Run puts the action in a fresh list and tells failure from the log, where a
 * stopped list leaves a message, while Check calls the condition directly and lets its exceptions
 * through. An InvokerRecorder placed in a list shows which object came through as the invoker.
 */
#pragma once

#include <string>
#include <vector>

#include "engine/log/LogLevel.h"
#include "loomwork/core/CoreTypes.h"
#include "loomwork/core/actions/IAction.h"
#include "loomwork/core/actions/IActionsList.h"
#include "loomwork/core/conditions/ICondition.h"
#include "loomwork/variables/VariableProperty.h"
#include "tests/loomwork/variables/VariablesTestSupport.h"

namespace Loomwork::Variables::Testing
{

// Writes down the invoker of every run.
class InvokerRecorder : public Core::IAction
{
    ENGINE_COMPONENT(InvokerRecorder, Core::IAction)

public:
    std::vector<Engine::GameObject*> invokers;

    using IAction::InstantExecute;
    // The using line above keeps the base overloads visible, which this override would otherwise
    // hide.
    bool InstantExecute(const Target& target, ActionSpan, int) override
    {
        invokers.push_back(target.Get());
        return true;
    }
};

// Runs variable actions and conditions the way content does: each action in a list of its own.
class VariableActionsFixture : public VariablesFixture
{
protected:
    // Must match the wording logged when a list stops; otherwise Run reports a failed action as a
    // success.
    static constexpr const char* LIST_STOPPED = "failed and its list stops here";

    void SetUp() override
    {
        VariablesFixture::SetUp();
        Core::RegisterCoreTypes();
    }

    template <class T> T* Make(const char* name = "Action") { return Create(name)->AddComponent<T>(); }

    // Runs a list holding only `action`; false when the action failed (its list stopped with an
    // error in the log).
    bool Run(Core::IAction* action, Engine::GameObject* invoker = nullptr)
    {
        lastList = Create("List")->AddComponent<Core::IActionsList>();
        Core::IActionsList* list = lastList;
        list->actions.emplace_back(action);
        finished = false;
        // Failures of earlier runs stay in the log, so only a rise in the count means this one
        // failed. The result covers what was logged before Execute returned; finished tells
        // separately whether the list has called back.
        const std::size_t failuresBefore = CapturedLog().CountContaining(LIST_STOPPED);
        list->Execute(
            Core::IAction::Target(invoker), [this] { finished = true; }, Core::Parameters::None());
        return CapturedLog().CountContaining(LIST_STOPPED) == failuresBefore;
    }

    static bool Check(Core::ICondition* condition, Engine::GameObject* invoker = nullptr)
    {
        return condition->Check(Core::ICondition::Target(invoker), Core::Parameters::None());
    }

    static VariableProperty GlobalNamed(const std::string& name)
    {
        VariableProperty property(VarType::GlobalVariable);
        property.global.name = name;
        return property;
    }
    // Resolves on the object given to Run or Check as the invoker, which is null unless the test
    // passes one.
    static VariableProperty LocalOnInvoker(const std::string& name)
    {
        VariableProperty property(VarType::LocalVariable);
        property.local.targetType = HelperLocalVariable::Target::Invoker;
        property.local.name = name;
        return property;
    }
    static VariableProperty ListOn(Engine::GameObject* owner, ListVariables::Position select)
    {
        VariableProperty property(VarType::ListVariable);
        property.list.targetType = HelperListVariable::Target::GameObject;
        property.list.targetObject = owner;
        property.list.select = select;
        return property;
    }

    static VariableValue Global(const std::string& name) { return VariablesManager::GetGlobal(name); }

    bool finished = false;
    Core::IActionsList* lastList = nullptr;
};

} // namespace Loomwork::Variables::Testing
