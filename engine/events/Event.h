#pragma once

#include <cstddef>
#include <exception>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/events/Connection.h"
#include "engine/scene/Object.h"
#include "engine/scene/Ref.h"

namespace Engine
{

namespace Detail
{
// Logs an exception that escaped an event handler (kept out of the template).
void ReportEventHandlerError(std::exception_ptr error);
} // namespace Detail

// A code-level event. A connection made with a subscriber object ends when that object is
// destroyed: a destroyed subscriber is never called. Connecting during a dispatch is safe (the new
// handler is called from the next dispatch on); so is disconnecting (a disconnected handler is not
// called again, even later in the same dispatch), and so is destroying the event from a handler.
template <class... Args> class Event
{
public:
    using Callback = std::function<void(Args...)>;

    Event() = default;
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;
    ~Event()
    {
        for (DispatchGuard* guard = activeGuard; guard != nullptr; guard = guard->outer)
            guard->eventGone = true;
    }

    Connection Connect(Callback callback)
    {
        auto slot = std::make_shared<Slot>();
        slot->callback = std::move(callback);
        slots.push_back(slot);
        return Connection(slot);
    }

    Connection Connect(const Object& subscriber, Callback callback)
    {
        auto slot = std::make_shared<Slot>();
        slot->callback = std::move(callback);
        slot->subscriber = Ref<const Object>(&subscriber);
        slot->hasSubscriber = true;
        slots.push_back(slot);
        return Connection(slot);
    }

    template <class T> Connection Connect(T* subscriber, void (T::*method)(Args...))
    {
        return Connect(*subscriber, [subscriber, method](Args... args) { (subscriber->*method)(args...); });
    }

    // Ends every connection of the subscriber.
    void Disconnect(const Object& subscriber)
    {
        Ref<const Object> ref(&subscriber);
        for (auto& slot : slots)
        {
            if (slot->hasSubscriber && slot->subscriber == ref)
                slot->connected = false;
        }
        Compact();
    }

    void DisconnectAll()
    {
        for (auto& slot : slots)
            slot->connected = false;
        Compact();
    }

    // Handlers connected now and still live.
    std::size_t ConnectionCount() const
    {
        std::size_t count = 0;
        for (const auto& slot : slots)
        {
            if (slot->connected && (!slot->hasSubscriber || slot->subscriber))
                ++count;
        }
        return count;
    }
    bool HasConnections() const { return ConnectionCount() > 0; }

    // Calls every live handler in connection order. An exception from a handler is logged and
    // the other handlers still run.
    void Invoke(Args... args)
    {
        DispatchGuard guard;
        guard.outer = activeGuard;
        activeGuard = &guard;
        const std::size_t count = slots.size();
        bool sawDropped = false;
        for (std::size_t i = 0; i < count; ++i)
        {
            // Held for the call: a handler that destroys the event must not free itself mid-call.
            const std::shared_ptr<Slot> held = slots[i];
            Slot& slot = *held;
            if (!slot.connected)
            {
                sawDropped = true;
                continue;
            }
            if (slot.hasSubscriber && !slot.subscriber)
            {
                slot.connected = false;
                sawDropped = true;
                continue;
            }
            try
            {
                slot.callback(args...);
            }
            catch (...)
            {
                if (!guard.eventGone)
                    Detail::ReportEventHandlerError(std::current_exception());
            }
            if (guard.eventGone)
                return;
        }
        activeGuard = guard.outer;
        if (activeGuard == nullptr && (sawDropped || slots.size() != count))
            Compact();
    }
    void operator()(Args... args) { Invoke(std::forward<Args>(args)...); }

private:
    struct Slot : Detail::EventSlotBase
    {
        Callback callback;
        Ref<const Object> subscriber;
        bool hasSubscriber = false;
    };
    struct DispatchGuard
    {
        DispatchGuard* outer = nullptr;
        bool eventGone = false;
    };

    // Dropped slots leave the list only while no dispatch walks it.
    void Compact()
    {
        if (activeGuard != nullptr)
            return;
        std::size_t write = 0;
        for (std::size_t read = 0; read < slots.size(); ++read)
        {
            Slot& slot = *slots[read];
            if (slot.hasSubscriber && !slot.subscriber)
                slot.connected = false;
            if (!slot.connected)
                continue;
            if (write != read)
                slots[write] = std::move(slots[read]);
            ++write;
        }
        slots.resize(write);
    }

    std::vector<std::shared_ptr<Slot>> slots;
    DispatchGuard* activeGuard = nullptr;
};

} // namespace Engine
