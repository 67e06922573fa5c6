/*
 * Services sit in slots indexed by a number each type draws once, and a second list keeps the
 * order they were made in. A thread-local pointer picks the set in use, falling back to one the
 * thread owns.
 */
#include "engine/services/WorldServices.h"

#include <algorithm>
#include <atomic>

namespace Engine
{

std::size_t WorldServices::NextId()
{
    static std::atomic<std::size_t> next{0};
    return next.fetch_add(1, std::memory_order_relaxed);
}

namespace
{

thread_local WorldServices* active = nullptr;

} // namespace

WorldServices& WorldServices::Current()
{
    if (active != nullptr)
        return *active;
    thread_local WorldServices own;
    return own;
}

WorldServices* WorldServices::SetCurrent(WorldServices* services)
{
    return std::exchange(active, services);
}

WorldServices::Slot& WorldServices::SlotFor(std::size_t id)
{
    if (id >= slots.size())
        slots.resize(id + 1);
    return slots[id];
}

void WorldServices::Release(std::size_t id)
{
    if (id >= slots.size() || slots[id].object == nullptr)
        return;
    // The slot is emptied before the destructor runs, so a destructor asking for its own type
    // never gets the dying object.
    const Slot slot = std::exchange(slots[id], Slot{});
    order.erase(std::find(order.begin(), order.end(), id));
    if (slot.destroy != nullptr)
        slot.destroy(slot.object);
}

void WorldServices::Clear()
{
    while (!order.empty())
        Release(order.back());
}

} // namespace Engine
