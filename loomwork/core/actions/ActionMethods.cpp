/*
 * Invokes the bound hook and reports the action as finished in the same call; the invoker is not
 * passed on to the hook.
 */
#include "loomwork/core/actions/ActionMethods.h"

namespace Loomwork::Core
{

bool ActionMethods::InstantExecute(const Target& invoker, ActionSpan actions, int index)
{
    (void)invoker;
    (void)actions;
    (void)index;
    events.Invoke();
    return true;
}

void ActionMethods::Reflect(Engine::TypeBuilder<ActionMethods>& type)
{
    type.Name("Loomwork.Core.ActionMethods").Base<IAction>().Field("events", &ActionMethods::events);
}

} // namespace Loomwork::Core
