#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/events/Connection.h"
#include "engine/events/Event.h"
#include "engine/reflection/Reflect.h"
#include "loomwork/core/services/Singleton.h"

namespace Engine
{
class GameObject;
}

namespace Loomwork::Core
{

// The named-event bus. Names are normalized (surrounding white space trimmed, spaces become "-",
// lower case), so "My Event", " my-event " and "MY-EVENT" are one event. A name gets its
// dispatcher on first use and keeps it; dispatching a name nobody listens to does nothing.
// Subscribers are called synchronously in subscription order, and a subscription ends with its
// subscriber object.
class EventDispatchManager : public Singleton<EventDispatchManager>
{
    ENGINE_COMPONENT(EventDispatchManager, Singleton<EventDispatchManager>)

public:
    using Dispatcher = Engine::Event<Engine::GameObject*>;
    using Callback = Dispatcher::Callback;

    std::unordered_map<std::string, std::unique_ptr<Dispatcher>> events;

    void Dispatch(std::string_view name, Engine::GameObject* invoker);
    Engine::Connection Subscribe(std::string_view name, const Engine::Object& subscriber, Callback callback);
    // Ends every subscription of the subscriber to that name (none: nothing happens).
    void Unsubscribe(std::string_view name, const Engine::Object& subscriber);
    // The normalized names known so far, in the order they were first used.
    std::vector<std::string> GetSubscribedKeys() const { return order; }

    static std::string NormalizeName(std::string_view name);

    static void Reflect(Engine::TypeBuilder<EventDispatchManager>& type);

private:
    Dispatcher& Find(std::string_view name);

    std::vector<std::string> order;
    // Reused for every look-up, so a dispatch allocates nothing once its name is known.
    std::string lookup;
};

} // namespace Loomwork::Core
