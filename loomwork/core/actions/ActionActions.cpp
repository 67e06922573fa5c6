/*
 * Starts another action list and, when asked to, holds this one until that run reports back.
 * InstantExecute covers the case without a wait and returns false when one is wanted, leaving the
 * start to Execute; both go through FindActions and then Start. The other list's callback raises
 * actionsComplete and Stop raises forceStop, and the wait condition built in Execute reads both.
 */
#include "loomwork/core/actions/ActionActions.h"

#include "engine/routines/Waits.h"
#include "loomwork/core/targets/TargetPlaces.h"

namespace Loomwork::Core
{

Core::Actions* ActionActions::FindActions(Engine::GameObject* invoker) const
{
    if (source == Source::Actions)
        return actions.Get();
    Engine::GameObject* object = ObjectIn(variable.Get(invoker));
    return object != nullptr ? object->GetComponent<Core::Actions>() : nullptr;
}

bool ActionActions::Start(Core::Actions& found, const Target& invoker)
{
    IActionsList* list = found.GetActionsList();
    if (list == nullptr)
        return false;
    // Cleared before the list is started: a list that ends at once may call back inside Execute,
    // and clearing the flag afterwards would lose that and leave the wait without an end.
    actionsComplete = false;
    // The other run may outlive this action: its callback checks that this action is still there.
    const Engine::Ref<ActionActions> self(this);
    list->Execute(
        invoker,
        [self]
        {
            if (ActionActions* action = self.Get())
                action->actionsComplete = true;
        },
        Parameters::None());
    return true;
}

bool ActionActions::InstantExecute(const Target& invoker, ActionSpan entries, int index)
{
    (void)entries;
    (void)index;
    // Nothing may be started on this path, or the other list would run twice, once from here and
    // once from Execute.
    if (waitToFinish)
        return false;
    forceStop = false;
    if (Core::Actions* found = FindActions(invoker.Get()))
        Start(*found, invoker);
    return true;
}

Engine::Routine ActionActions::Execute(Target invoker, ActionSpan entries, int index)
{
    (void)entries;
    (void)index;
    forceStop = false;
    Core::Actions* found = FindActions(invoker.Get());
    if (found != nullptr && Start(*found, invoker))
    {
        // The wait condition runs on later frames, when either component may be gone, so it
        // captures references it can test instead of raw pointers.
        const Engine::Ref<Core::Actions> other(found);
        const Engine::Ref<ActionActions> self(this);
        // The other list's callback comes even when its component is destroyed mid-run, but a
        // component gone before then ends the wait at once; so does this action going away.
        Engine::WaitUntil wait{[other, self]
                               {
                                   ActionActions* action = self.Get();
                                   Core::Actions* running = other.Get();
                                   if (action == nullptr || running == nullptr)
                                       return true;
                                   if (action->forceStop)
                                   {
                                       // A stop reaches the other list here, when the condition is
                                       // next checked, not inside Stop().
                                       if (IActionsList* list = running->GetActionsList())
                                           list->Stop();
                                       return true;
                                   }
                                   return action->actionsComplete;
                               }};
        // A list that finished within Start has already set the flag, so the wait is skipped.
        if (!actionsComplete)
            co_yield std::move(wait);
    }
    co_yield 0;
}

void ActionActions::Stop()
{
    forceStop = true;
}

void ActionActions::Reflect(Engine::TypeBuilder<ActionActions>& type)
{
    type.Name("Loomwork.Core.ActionActions")
        .Base<IAction>()
        .Field("source", &ActionActions::source)
        .Choices({"actions", "variable"})
        .Field("actions", &ActionActions::actions)
        .Field("variable", &ActionActions::variable)
        .Field("waitToFinish", &ActionActions::waitToFinish);
}

} // namespace Loomwork::Core
