#pragma once

#include <cstdint>
#include <limits>
#include <memory>
#include <span>
#include <vector>

#include "engine/physics/PhysicsHandle.h"

namespace Engine
{

// Owns the objects, shapes or joints of a physics world and hands out handles to them. The items
// sit in a dense list (cheap to walk every step; removing one moves the last into its place);
// handles reach them through a table of slots whose generation changes when the slot is freed.
template <class T> class PhysicsPool
{
public:
    using Handle = PhysicsHandle<T>;

    Handle Add(std::unique_ptr<T> item)
    {
        std::uint32_t index = 0;
        if (!freeSlots.empty())
        {
            index = freeSlots.back();
            freeSlots.pop_back();
        }
        else
        {
            index = static_cast<std::uint32_t>(slots.size());
            slots.emplace_back();
        }
        Slot& slot = slots[index];
        slot.dense = static_cast<std::uint32_t>(items.size());
        items.push_back(std::move(item));
        handles.emplace_back(index, slot.generation);
        return handles.back();
    }

    // Null for a handle that names nothing (never handed out, or its item is gone).
    T* Find(Handle handle) const
    {
        if (handle.Index() >= slots.size())
            return nullptr;
        const Slot& slot = slots[handle.Index()];
        if (slot.dense == NONE || slot.generation != handle.Generation())
            return nullptr;
        return items[slot.dense].get();
    }

    // Destroys the item; its handle finds nothing from now on.
    void Remove(Handle handle)
    {
        if (Find(handle) == nullptr)
            return;
        Slot& slot = slots[handle.Index()];
        const std::uint32_t dense = slot.dense;
        const std::uint32_t last = static_cast<std::uint32_t>(items.size()) - 1;
        if (dense != last)
        {
            std::swap(items[dense], items[last]);
            std::swap(handles[dense], handles[last]);
            slots[handles[dense].Index()].dense = dense;
        }
        std::unique_ptr<T> gone = std::move(items.back());
        items.pop_back();
        handles.pop_back();
        slot.dense = NONE;
        slot.generation =
            slot.generation == std::numeric_limits<std::uint32_t>::max() ? 1 : slot.generation + 1;
        freeSlots.push_back(handle.Index());
    }

    void Clear()
    {
        while (!handles.empty())
            Remove(handles.back());
    }

    // The live items in their dense order, and their handles at the same positions.
    std::span<const std::unique_ptr<T>> Items() const { return items; }
    std::span<const Handle> Handles() const { return handles; }
    std::size_t Size() const { return items.size(); }

private:
    static constexpr std::uint32_t NONE = std::numeric_limits<std::uint32_t>::max();
    struct Slot
    {
        std::uint32_t dense = NONE;
        std::uint32_t generation = 1;
    };

    std::vector<std::unique_ptr<T>> items;
    std::vector<Handle> handles;
    std::vector<Slot> slots;
    std::vector<std::uint32_t> freeSlots;
};

} // namespace Engine
