/*
 * Walks a list of objects and hands each live one to a nested action list or conditions component.
 * Execute resolves the list and the runner once, then goes by index. A started action list either
 * completes inside the call, or the coroutine yields until something ends the wait.
 * OnCompleteActions and Stop never touch the coroutine directly: they set flags on the instance,
 * which it reads after each start, in the wait and at the top of each pass.
 */
#include "loomwork/variables/actions/ActionListVariableLoop.h"

#include "loomwork/variables/VariablesManager.h"

#include <variant>

#include "engine/routines/Waits.h"

namespace Loomwork::Variables
{

// Sets at most one of the two refs, according to `source`. An empty Runner is not an error:
// Execute then walks the list and runs nothing.
ActionListVariableLoop::Runner ActionListVariableLoop::FindRunner(Engine::GameObject* invoker) const
{
    switch (source)
    {
    case Source::Actions:
        return {actions, {}};
    case Source::Conditions:
        return {{}, conditions};
    case Source::VariableWithActions:
    case Source::VariableWithConditions:
    {
        const VariableValue held = variable.Get(invoker);
        const auto* object = std::get_if<Engine::Ref<Engine::GameObject>>(&held);
        // A variable holding a number or text makes get_if return null, and a destroyed object
        // leaves an empty Ref; both give an empty Runner.
        if (object == nullptr || !*object)
            return {};
        if (source == Source::VariableWithActions)
            return {Engine::Ref<Core::Actions>((*object)->GetComponent<Core::Actions>()), {}};
        return {{}, Engine::Ref<Core::Conditions>((*object)->GetComponent<Core::Conditions>())};
    }
    }
    return {};
}

// Everything that can go while the loop waits (the loop action, the list, the nested component)
// is held through a Ref and looked at again after each wait.
Engine::Routine ActionListVariableLoop::Execute(Target target, ActionSpan list, int index)
{
    (void)list;
    (void)index;
    // A Stop during an earlier run leaves this flag set, and the first pass would break on it.
    forceStop = false;
    const Engine::Ref<ActionListVariableLoop> self(this);
    const Engine::Ref<ListVariables> elements(listVariables.GetListVariables(target.Get()));
    const Runner runner = elements ? FindRunner(target.Get()) : Runner{};

    for (int32_t i = 0; elements; ++i)
    {
        ActionListVariableLoop* loop = self.Get();
        ListVariables* live = elements.Get();
        // The null tests come first, since the count and flag are read through these pointers.
        if (loop == nullptr || live == nullptr || i >= VariablesManager::GetListCount(live) ||
            loop->forceStop)
            break;
        // Get moves the list's cursor to the element.
        const Variable* element = live->Get(i);
        Engine::GameObject* object = element != nullptr && element->type == DataType::GameObject
                                         ? element->varObj.value.Get()
                                         : nullptr;
        if (object == nullptr)
            continue;
        // Cleared before the nested list starts, because the callback may fire inside Execute;
        // clearing it afterwards would lose that signal and the wait would not see the completion.
        loop->executionComplete = false;

        if (Core::Actions* nested = runner.actions.Get())
        {
            const Engine::Ref<Core::IActionsList> run(nested->GetActionsList());
            run->Execute(
                Target(object),
                [self]
                {
                    if (ActionListVariableLoop* owner = self.Get())
                        owner->OnCompleteActions();
                },
                Core::Parameters::None());
            // The nested actions may have destroyed this loop during the call, so its flag is read
            // through a fresh pointer.
            loop = self.Get();
            if (loop == nullptr)
                break;
            if (loop->executionComplete)
                continue;
            Engine::WaitUntil until{[self, component = runner.actions, run]
                                    {
                                        // The owner is tested first because the later terms read
                                        // its flags. A vanished component or list also ends the
                                        // wait, as its callback may then never come.
                                        const ActionListVariableLoop* owner = self.Get();
                                        return owner == nullptr || !component || !run || owner->forceStop ||
                                               owner->executionComplete;
                                    }};
            co_yield std::move(until);
            loop = self.Get();
            // After a normal completion forceStop is false and nothing is stopped here. After
            // Stop, the next pass breaks out of the loop.
            if (loop != nullptr && loop->forceStop && runner.actions && run)
                run->Stop();
        }
        else if (Core::Conditions* chooser = runner.conditions.Get())
        {
            chooser->Interact(Target(object), Core::Parameters::None());
        }
    }
    co_yield 0;
}

void ActionListVariableLoop::Stop()
{
    IAction::Stop();
    // The coroutine notices this when its wait condition is next evaluated, and stops the nested
    // list itself.
    forceStop = true;
}

void ActionListVariableLoop::Reflect(Engine::TypeBuilder<ActionListVariableLoop>& type)
{
    type.Name("Loomwork.Variables.ActionListVariableLoop")
        .Base<Core::IAction>()
        .Field("listVariables", &ActionListVariableLoop::listVariables)
        .Field("source", &ActionListVariableLoop::source)
        .Choices({"actions", "conditions", "variableWithActions", "variableWithConditions"})
        .Field("actions", &ActionListVariableLoop::actions)
        .Field("conditions", &ActionListVariableLoop::conditions)
        .Field("variable", &ActionListVariableLoop::variable);
}

} // namespace Loomwork::Variables
