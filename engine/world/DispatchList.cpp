/*
 * Edits the list through a slot number that each component stores under this list's kind: negative
 * means absent, otherwise it is the index in items. Removal blanks the entry and shifts nothing,
 * so other slots and a running walk keep their positions until Compact closes the gaps.
 */
#include "engine/world/DispatchList.h"

#include "engine/scene/Component.h"

namespace Engine
{

void DispatchList::Add(Component* component)
{
    std::int32_t& slot = component->dispatchSlot[kind];
    // A second Add changes nothing, so a member is not called twice in one walk.
    if (slot >= 0)
        return;
    slot = static_cast<std::int32_t>(items.size());
    items.push_back(component);
}

void DispatchList::Remove(Component* component)
{
    std::int32_t& slot = component->dispatchSlot[kind];
    if (slot < 0)
        return;
    items[static_cast<std::size_t>(slot)] = nullptr;
    slot = -1;
    ++holes;
}

bool DispatchList::Contains(const Component* component) const
{
    return component->dispatchSlot[kind] >= 0;
}

void DispatchList::Compact()
{
    // Moving entries during a walk would make it miss members or call them twice.
    if (walking > 0)
        return;
    std::size_t write = 0;
    for (std::size_t read = 0; read < items.size(); ++read)
    {
        Component* component = items[read];
        if (component == nullptr)
            continue;
        // Order is kept: from A, hole, C the slots become A 0 and C 1.
        component->dispatchSlot[kind] = static_cast<std::int32_t>(write);
        items[write++] = component;
    }
    items.resize(write);
    holes = 0;
}

void DispatchList::Clear()
{
    for (Component* component : items)
    {
        if (component != nullptr)
            component->dispatchSlot[kind] = -1;
    }
    items.clear();
    holes = 0;
}

} // namespace Engine
