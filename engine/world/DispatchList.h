#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace Engine
{

class Component;

// The components that take one per-frame callback. Each component remembers its slot, so adding
// and removing are constant time; removal leaves a hole that is squeezed out before the next walk,
// which keeps a walk safe while callbacks add or remove components (added ones wait for the next
// walk, removed ones are not called).
class DispatchList
{
public:
    explicit DispatchList(int kind) : kind(kind) {}

    void Add(Component* component);
    void Remove(Component* component);
    bool Contains(const Component* component) const;
    std::size_t Count() const { return items.size() - holes; }

    // Calls call(component) for every member present when the walk began and still present.
    // Exceptions are passed to onError(component) and the walk goes on.
    template <class Call, class OnError> void Walk(Call&& call, OnError&& onError)
    {
        if (holes > 0 && walking == 0)
            Compact();
        ++walking;
        const std::size_t count = items.size();
        for (std::size_t i = 0; i < count; ++i)
        {
            Component* component = items[i];
            if (component == nullptr)
                continue;
            try
            {
                call(component);
            }
            catch (...)
            {
                onError(component);
            }
        }
        --walking;
        if (holes > 0 && walking == 0)
            Compact();
    }

    // Takes members off the list one by one, calling each once; members added meanwhile are
    // taken in the same drain.
    template <class Call, class OnError> void Drain(Call&& call, OnError&& onError)
    {
        ++walking;
        for (std::size_t i = 0; i < items.size(); ++i)
        {
            Component* component = items[i];
            if (component == nullptr)
                continue;
            Remove(component);
            try
            {
                call(component);
            }
            catch (...)
            {
                onError(component);
            }
        }
        --walking;
        Compact();
    }

    void Clear();

private:
    void Compact();

    std::vector<Component*> items;
    std::size_t holes = 0;
    int walking = 0;
    int kind;
};

} // namespace Engine
