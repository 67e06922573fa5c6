/*
 * Picks the first clause that passes, or the default actions, and starts what it picked. Interact
 * leaves the running to the clause or the Actions component, while InteractCoroutine repeats the
 * choice in RunChosen, starts the action list itself and waits for it. Only the Interact path
 * raises `onInteract`.
 */
#include "loomwork/core/conditions/Conditions.h"

#include "engine/routines/Waits.h"
#include "loomwork/core/services/CoroutinesManager.h"

namespace Loomwork::Core
{

void Conditions::Interact()
{
    Interact(Target(), Parameters());
}

void Conditions::Interact(const Target& target, const Parameters& parameters)
{
    onInteract.Invoke();
    // By index with the size read afresh, so a condition that changes `clauses` leaves no stale
    // iterator.
    for (std::size_t i = 0; i < clauses.size(); ++i)
    {
        Clause* clause = clauses[i].Get();
        if (clause == nullptr)
            continue;
        if (clause->CheckConditions(target, parameters))
        {
            clause->ExecuteActions(target, parameters);
            return;
        }
    }
    // The default actions never see the caller's parameters.
    if (Actions* fallback = defaultActions.Get())
        fallback->Execute(target, Parameters::None());
}

Engine::Routine Conditions::InteractCoroutine(Target target)
{
    // A Ref instead of `this` lets RunChosen notice that the component is gone when its body runs.
    return RunChosen(Engine::Ref<Conditions>(this), std::move(target));
}

Engine::Routine Conditions::RunChosen(Engine::Ref<Conditions> self, Target target)
{
    Conditions* conditions = self.Get();
    if (conditions == nullptr)
        co_return;

    Actions* chosen = nullptr;
    // Kept apart from `chosen`: a passing clause without actions runs nothing, and must not fall
    // through to the defaults.
    bool passed = false;
    for (std::size_t i = 0; i < conditions->clauses.size(); ++i)
    {
        Clause* clause = conditions->clauses[i].Get();
        if (clause == nullptr)
            continue;
        if (clause->CheckConditions(target, Parameters::None()))
        {
            chosen = clause->actions.Get();
            passed = true;
            break;
        }
    }
    if (!passed)
        chosen = conditions->defaultActions.Get();
    if (chosen == nullptr)
        co_return;

    IActionsList* list = chosen->GetActionsList();
    if (list == nullptr)
        co_return;
    const Engine::Ref<IActionsList> watched(list);
    Engine::RoutineHandle run =
        CoroutinesManager::Start(list->ExecuteCoroutine(target, {}, Parameters::None()));
    // A run notices its list is gone only when its running action ends, which may be never: the
    // waiter stops waiting as soon as the list is destroyed.
    Engine::WaitUntil wait{[run, watched] { return !run.IsRunning() || watched.Get() == nullptr; }};
    // A run that is already over needs no wait, so the routine then ends without yielding.
    if (run.IsRunning())
        co_yield std::move(wait);
}

void Conditions::Reflect(Engine::TypeBuilder<Conditions>& type)
{
    type.Name("Loomwork.Core.Conditions")
        .Field("clauses", &Conditions::clauses)
        .Field("defaultActions", &Conditions::defaultActions)
        .Field("onInteract", &Conditions::onInteract);
}

} // namespace Loomwork::Core
