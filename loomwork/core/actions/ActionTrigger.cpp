/*
 * Fires the referenced trigger and finishes in the same call; an empty reference is skipped and
 * still counts as finished.
 */
#include "loomwork/core/actions/ActionTrigger.h"

namespace Loomwork::Core
{

bool ActionTrigger::InstantExecute(const Target& invoker, ActionSpan actions, int index)
{
    (void)actions;
    (void)index;
    if (Core::Trigger* fired = trigger.Get())
        fired->Execute(invoker.Get(), Parameters::None());
    return true;
}

void ActionTrigger::Reflect(Engine::TypeBuilder<ActionTrigger>& type)
{
    type.Name("Loomwork.Core.ActionTrigger").Base<IAction>().Field("trigger", &ActionTrigger::trigger);
}

} // namespace Loomwork::Core
