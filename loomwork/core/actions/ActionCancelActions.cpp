/*
 * Resolves one Actions component, from the direct reference or through the object a variable
 * holds, and ends its run at once or gently. InstantExecute returns true on each path, so the list
 * holding this action goes on even when there was nothing to cancel.
 */
#include "loomwork/core/actions/ActionCancelActions.h"

#include "loomwork/core/targets/TargetPlaces.h"

namespace Loomwork::Core
{

bool ActionCancelActions::InstantExecute(const Target& invoker, ActionSpan entries, int index)
{
    (void)entries;
    (void)index;
    Core::Actions* found = nullptr;
    if (source == Source::Actions)
    {
        found = actions.Get();
    }
    else
    {
        if (Engine::GameObject* object = ObjectIn(variable.Get(invoker.Get())))
            found = object->GetComponentInChildren<Core::Actions>();
    }
    if (found == nullptr)
        return true;
    // The hard stop goes to the component, the gentle cancel to its inner list, which is skipped
    // when unset.
    if (stopImmidiately)
        found->Stop();
    else if (IActionsList* list = found->actionsList.Get())
        list->Cancel();
    return true;
}

void ActionCancelActions::Reflect(Engine::TypeBuilder<ActionCancelActions>& type)
{
    type.Name("Loomwork.Core.ActionCancelActions")
        .Base<IAction>()
        .Field("source", &ActionCancelActions::source)
        .Choices({"actions", "variable"})
        .Field("actions", &ActionCancelActions::actions)
        .Field("variable", &ActionCancelActions::variable)
        .Field("stopImmidiately", &ActionCancelActions::stopImmidiately);
}

} // namespace Loomwork::Core
