#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <memory>
#include <utility>
#include <vector>

#include "engine/events/Connection.h"
#include "engine/events/Delegate.h"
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
// handler is called from the next outermost dispatch on); so is disconnecting (a disconnected
// handler is not called again, even later in the same dispatch), and so is destroying the event
// from a handler.
//
// Handlers are kept by value in one list; a handler that fits a Delegate (a lambda capturing up to
// three pointers, an object with a member function) costs no heap memory of its own.
template <class... Args> class Event
{
public:
    using Callback = Delegate<void(Args...)>;

    Event() = default;
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;
    ~Event()
    {
        if (activeGuard == nullptr)
            return;
        DispatchGuard* outermost = activeGuard;
        for (DispatchGuard* guard = activeGuard; guard != nullptr; guard = guard->outer)
        {
            guard->eventGone = true;
            outermost = guard;
        }
        // The handler running now may still use its own captured state: the slots live on until the
        // outermost dispatch returns. Moving the vectors moves no element.
        outermost->orphanedSlots = std::move(slots);
        outermost->orphanedPending = std::move(pending);
    }

    Connection Connect(Callback callback) { return Add(std::move(callback), nullptr); }

    Connection Connect(const Object& subscriber, Callback callback)
    {
        return Add(std::move(callback), &subscriber);
    }

    template <class T> Connection Connect(T* subscriber, void (T::*method)(Args...))
    {
        return Connect(*subscriber, [subscriber, method](Args... args)
                       { (subscriber->*method)(std::forward<Args>(args)...); });
    }

    // Ends every connection of the subscriber.
    void Disconnect(const Object& subscriber)
    {
        const Ref<const Object> ref(&subscriber);
        const auto drop = [&](Slot& slot)
        {
            if (slot.hasSubscriber && slot.subscriber == ref)
                slot.connected = false;
        };
        std::for_each(slots.begin(), slots.end(), drop);
        std::for_each(pending.begin(), pending.end(), drop);
        Compact();
    }

    void DisconnectAll()
    {
        for (Slot& slot : slots)
            slot.connected = false;
        for (Slot& slot : pending)
            slot.connected = false;
        Compact();
    }

    // Handlers connected now and still live.
    std::size_t ConnectionCount() const
    {
        const auto live = [](const Slot& slot) { return slot.IsLive(); };
        return static_cast<std::size_t>(std::count_if(slots.begin(), slots.end(), live) +
                                        std::count_if(pending.begin(), pending.end(), live));
    }
    bool HasConnections() const { return ConnectionCount() > 0; }

    // Calls every live handler in connection order. An exception from a handler is logged and
    // the other handlers still run.
    void Invoke(Args... args)
    {
        if (slots.empty())
            return;
        DispatchGuard guard;
        guard.outer = activeGuard;
        activeGuard = &guard;
        // No slot moves while any dispatch runs: connections made meanwhile wait in `pending`.
        const std::size_t count = slots.size();
        bool sawDropped = false;
        for (std::size_t i = 0; i < count; ++i)
        {
            Slot& slot = slots[i];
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
        if (activeGuard == nullptr && (sawDropped || !pending.empty()))
            Compact();
    }
    void operator()(Args... args) { Invoke(std::forward<Args>(args)...); }

private:
    struct Slot
    {
        Callback callback;
        Ref<const Object> subscriber;
        std::uint64_t id = 0;
        bool hasSubscriber = false;
        bool connected = true;

        bool IsLive() const { return connected && (!hasSubscriber || subscriber); }
    };
    struct DispatchGuard
    {
        DispatchGuard* outer = nullptr;
        bool eventGone = false;
        std::vector<Slot> orphanedSlots;
        std::vector<Slot> orphanedPending;
    };

    Connection Add(Callback callback, const Object* subscriber)
    {
        if (link == nullptr)
        {
            link = std::make_shared<Detail::EventLink>();
            link->event = this;
            link->disconnect = &DisconnectById;
            link->isConnected = &IsConnectedById;
        }
        std::vector<Slot>& list = activeGuard != nullptr ? pending : slots;
        Slot& slot = list.emplace_back();
        slot.callback = std::move(callback);
        if (subscriber != nullptr)
        {
            slot.subscriber = Ref<const Object>(subscriber);
            slot.hasSubscriber = true;
        }
        slot.id = ++lastId;
        return Connection(link, slot.id);
    }

    // Ids grow with every connection and both lists keep connection order, so each is sorted.
    const Slot* Find(std::uint64_t id) const
    {
        for (const std::vector<Slot>* list : {&slots, &pending})
        {
            auto it =
                std::lower_bound(list->begin(), list->end(), id,
                                 [](const Slot& slot, std::uint64_t wanted) { return slot.id < wanted; });
            if (it != list->end() && it->id == id)
                return &*it;
        }
        return nullptr;
    }
    static void DisconnectById(void* event, std::uint64_t id)
    {
        if (const Slot* slot = static_cast<Event*>(event)->Find(id))
            const_cast<Slot*>(slot)->connected = false;
    }
    static bool IsConnectedById(const void* event, std::uint64_t id)
    {
        const Slot* slot = static_cast<const Event*>(event)->Find(id);
        return slot != nullptr && slot->IsLive();
    }

    // Dropped slots leave the list, and pending ones join it, only while no dispatch walks it.
    void Compact()
    {
        if (activeGuard != nullptr)
            return;
        std::erase_if(slots, [](const Slot& slot) { return !slot.IsLive(); });
        for (Slot& slot : pending)
        {
            if (slot.IsLive())
                slots.push_back(std::move(slot));
        }
        pending.clear();
    }

    std::vector<Slot> slots;
    std::vector<Slot> pending;
    std::shared_ptr<Detail::EventLink> link;
    DispatchGuard* activeGuard = nullptr;
    std::uint64_t lastId = 0;
};

} // namespace Engine
