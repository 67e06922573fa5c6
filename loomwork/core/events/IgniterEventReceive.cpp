/*
 * Connects an igniter to the event bus for the span from its first frame to its destruction. Each
 * dispatch arrives in OnReceiveEvent, which stores the invoker if a variable is named and then
 * fires the trigger. Changing eventName after the first frame does not move the subscription.
 */
#include "loomwork/core/events/IgniterEventReceive.h"

#include "loomwork/core/events/EventDispatchManager.h"

namespace Loomwork::Core
{

void IgniterEventReceive::OnFirstFrame()
{
    EventDispatchManager* manager = EventDispatchManager::Instance();
    // Leaves subscribed false, so OnDestroyed has nothing to undo.
    if (manager == nullptr)
        return;
    subscribedName = eventName;
    subscribed = true;
    // The callback captures a raw this pointer, which relies on the subscription being tied to
    // this object's lifetime.
    manager->Subscribe(subscribedName, *this,
                       [this](Engine::GameObject* invoker) { OnReceiveEvent(invoker); });
}

void IgniterEventReceive::OnDestroyed()
{
    // The subscription ends with this igniter in any case; unsubscribing keeps the list short.
    if (!subscribed || EventDispatchManager::IsApplicationExiting())
        return;
    if (EventDispatchManager* manager = EventDispatchManager::Instance())
        manager->Unsubscribe(subscribedName, *this);
}

void IgniterEventReceive::OnReceiveEvent(Engine::GameObject* invoker)
{
    // Nothing to write when no variable is named (the default).
    if (!storeInvoker.GetVariableID().empty())
        storeInvoker.Set(Variables::VariableValue(Engine::Ref<Engine::GameObject>(invoker)), invoker);
    // Must follow the store, since the actions started here may read the variable.
    ExecuteTrigger(invoker);
}

void IgniterEventReceive::Reflect(Engine::TypeBuilder<IgniterEventReceive>& type)
{
    type.Name("Loomwork.Core.IgniterEventReceive")
        .Base<Igniter>()
        .Field("eventName", &IgniterEventReceive::eventName)
        .Field("storeInvoker", &IgniterEventReceive::storeInvoker);
}

} // namespace Loomwork::Core
