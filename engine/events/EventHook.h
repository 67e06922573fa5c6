#pragma once

#include <cstddef>
#include <utility>
#include <vector>

#include "engine/events/Connection.h"
#include "engine/events/Event.h"
#include "engine/events/PersistentArgument.h"
#include "engine/events/PersistentCall.h"

namespace Engine
{

// A hook a component raises at a documented point: the designer-bound persistent calls (from
// content), then the listeners code connected at run time. A hook with one argument passes it to
// persistent calls that have no stored argument.
template <class... Args> class EventHook
{
public:
    std::vector<PersistentCall> persistentCalls;

    Connection AddListener(typename Event<Args...>::Callback callback)
    {
        return runtime.Connect(std::move(callback));
    }
    Connection AddListener(const Object& subscriber, typename Event<Args...>::Callback callback)
    {
        return runtime.Connect(subscriber, std::move(callback));
    }
    template <class T> Connection AddListener(T* subscriber, void (T::*method)(Args...))
    {
        return runtime.Connect(subscriber, method);
    }
    void RemoveListeners(const Object& subscriber) { runtime.Disconnect(subscriber); }
    void RemoveAllListeners() { runtime.DisconnectAll(); }

    void Invoke(Args... args)
    {
        if (!persistentCalls.empty())
        {
            PersistentArgument hookArgument;
            if constexpr (sizeof...(Args) == 1)
                hookArgument = (ToPersistentArgument(args), ...);
            // A call may add or remove calls; walk a stable count and stop at the live end. Each is
            // called in place: it reads nothing of itself once its method runs.
            const std::size_t count = persistentCalls.size();
            for (std::size_t i = 0; i < count && i < persistentCalls.size(); ++i)
                persistentCalls[i].Invoke(hookArgument);
        }
        runtime.Invoke(args...);
    }

    std::size_t PersistentCallCount() const { return persistentCalls.size(); }
    std::size_t ListenerCount() const { return runtime.ConnectionCount(); }
    Event<Args...>& Runtime() { return runtime; }

private:
    Event<Args...> runtime;
};

} // namespace Engine
