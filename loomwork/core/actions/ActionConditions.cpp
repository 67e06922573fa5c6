/*
 * Evaluates a Conditions component in one of two ways, chosen by waitToFinish. InstantExecute does
 * the work itself when no wait is wanted; otherwise it returns false and Execute yields the
 * evaluation as a nested routine. Both look the component up through FindConditions and skip the
 * evaluation when it gives null.
 */
#include "loomwork/core/actions/ActionConditions.h"

#include "loomwork/core/targets/TargetPlaces.h"

namespace Loomwork::Core
{

Core::Conditions* ActionConditions::FindConditions(Engine::GameObject* invoker) const
{
    if (source == Source::Conditions)
        return conditions.Get();
    Engine::GameObject* object = ObjectIn(variable.Get(invoker));
    return object != nullptr ? object->GetComponent<Core::Conditions>() : nullptr;
}

bool ActionConditions::InstantExecute(const Target& invoker, ActionSpan entries, int index)
{
    (void)entries;
    (void)index;
    // Nothing may be evaluated before this return, or Execute would evaluate the conditions a
    // second time.
    if (waitToFinish)
        return false;
    if (Core::Conditions* found = FindConditions(invoker.Get()))
        found->Interact(invoker, Parameters::None());
    return true;
}

Engine::Routine ActionConditions::Execute(Target invoker, ActionSpan entries, int index)
{
    (void)entries;
    (void)index;
    // The nested routine ends with the chosen list's run, which also ends when that list is
    // destroyed, so this never waits for a list that is gone.
    if (Core::Conditions* found = FindConditions(invoker.Get()))
    {
        Engine::Routine chosen = found->InteractCoroutine(invoker);
        co_yield std::move(chosen);
    }
    // ActionCoroutine keeps the last value yielded as its result, so this 0 replaces the nested
    // routine yielded above.
    co_yield 0;
}

void ActionConditions::Reflect(Engine::TypeBuilder<ActionConditions>& type)
{
    type.Name("Loomwork.Core.ActionConditions")
        .Base<IAction>()
        .Field("source", &ActionConditions::source)
        .Choices({"conditions", "variable"})
        .Field("conditions", &ActionConditions::conditions)
        .Field("variable", &ActionConditions::variable)
        .Field("waitToFinish", &ActionConditions::waitToFinish);
}

} // namespace Loomwork::Core
