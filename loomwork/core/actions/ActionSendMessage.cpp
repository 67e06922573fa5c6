/*
 * Walks the target object's components by index, looks the configured name up in the engine's
 * bindable methods for each one and invokes the match. The whole walk happens inside one call, so
 * the list goes on in the same frame.
 */
#include "loomwork/core/actions/ActionSendMessage.h"

#include "engine/events/BindableMethods.h"
#include "engine/events/PersistentArgument.h"
#include "engine/scene/Ref.h"

namespace Loomwork::Core
{

bool ActionSendMessage::InstantExecute(const Target& invoker, ActionSpan actions, int index)
{
    (void)actions;
    (void)index;
    Engine::GameObject* object = target.GetGameObject(invoker.Get());
    if (object == nullptr)
        return true;
    // The raw pointer cannot tell that the object was destroyed; this Ref can, and the loop tests
    // it before touching the pointer again.
    const Engine::Ref<Engine::GameObject> receiver(object);
    const Engine::PersistentArgument none;
    // A called method may add or remove components (or destroy the object): the list is read
    // afresh at every step.
    for (std::size_t i = 0; receiver.Get() != nullptr && i < object->GetComponentCount(); ++i)
    {
        Engine::Component* component = object->GetComponentAt(i);
        const Engine::BindableMethods::Entry* entry =
            component != nullptr ? Engine::BindableMethods::Find(*component, method) : nullptr;
        // Entries that expect an argument are skipped, since only the empty one is on offer.
        if (entry != nullptr && entry->parameter == Engine::BindableMethods::Parameter::None)
            entry->invoke(*component, none);
    }
    return true;
}

void ActionSendMessage::Reflect(Engine::TypeBuilder<ActionSendMessage>& type)
{
    type.Name("Loomwork.Core.ActionSendMessage")
        .Base<IAction>()
        .Field("target", &ActionSendMessage::target)
        .Field("method", &ActionSendMessage::method);
}

} // namespace Loomwork::Core
