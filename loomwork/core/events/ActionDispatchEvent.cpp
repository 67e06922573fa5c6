/*
 * Sends eventName and the invoker through the event bus, then reports itself as instant, so
 * subscribers are called before the list moves on. When there is no manager, nothing is sent and
 * the list still continues.
 */
#include "loomwork/core/events/ActionDispatchEvent.h"

#include "loomwork/core/events/EventDispatchManager.h"

namespace Loomwork::Core
{

bool ActionDispatchEvent::InstantExecute(const Target& target, ActionSpan actions, int index)
{
    (void)actions;
    (void)index;
    if (EventDispatchManager* manager = EventDispatchManager::Instance())
        manager->Dispatch(eventName, target.Get());
    return true;
}

void ActionDispatchEvent::Reflect(Engine::TypeBuilder<ActionDispatchEvent>& type)
{
    type.Name("Loomwork.Core.ActionDispatchEvent")
        .Base<IAction>()
        .Field("eventName", &ActionDispatchEvent::eventName);
}

} // namespace Loomwork::Core
