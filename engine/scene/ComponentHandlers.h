#pragma once

#include <cstddef>
#include <cstdint>
#include <typeinfo>
#include <unordered_map>

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace Engine
{

// Logs the exception being handled, thrown by a handler called for `what` ("OnTriggerEnter"), with
// the component as context: "Exception in OnTriggerEnter: <reason>". Only inside a catch block.
void ReportHandlerException(const char* what, const Object* context);

namespace Detail
{
// Whether a component implements H depends on its class alone, so each class is asked once per
// thread and only components of classes that do are cast (most components of an object are not
// the handler asked for, and a failed cast walks the whole class graph).
template <class H> bool CanHandle(const Component& component)
{
    thread_local std::unordered_map<const std::type_info*, bool> known;
    const auto [entry, fresh] = known.try_emplace(&typeid(component), false);
    if (fresh)
        entry->second = dynamic_cast<const H*>(&component) != nullptr;
    return entry->second;
}
} // namespace Detail

// Which of one object's first components implement the handler interface H (a bit per index),
// for code that calls the handlers of the same object many times a frame (a character
// controller's hits). The answers depend on the components' classes alone, so they hold until
// some object gains or loses a component (Transform::StructureVersion()).
template <class H> class KeptHandlers
{
public:
    // Looks at the object's components again if they may have changed since the last look.
    void Refresh(const GameObject& object)
    {
        const std::uint64_t now = Transform::StructureVersion();
        if (version == now && count == object.GetComponentCount())
            return;
        version = now;
        count = object.GetComponentCount();
        bits = 0;
        for (std::size_t i = 0; i < count && i < KEPT; ++i)
        {
            const Component* component = object.GetComponentAt(i);
            if (component != nullptr && Detail::CanHandle<H>(*component))
                bits |= std::uint64_t{1} << i;
        }
    }
    // Whether the component at `index` implements H: from the last look while nothing changed
    // since (components may come and go during the calls), else asked of its class.
    bool Handles(std::size_t index, const Component& component) const
    {
        if (index < KEPT && version == Transform::StructureVersion())
            return (bits >> index & 1U) != 0;
        return Detail::CanHandle<H>(component);
    }

private:
    static constexpr std::size_t KEPT = 64;
    std::uint64_t version = 0; // 0: never looked
    std::size_t count = 0;
    std::uint64_t bits = 0;
};

// Calls `call` on every enabled component of an active object that implements the handler
// interface H. Components may come and go during the calls; each is looked at once, by index, and
// the calls stop when the object is deactivated. An exception from one call is logged and the
// others are still made. With `kept`, the object's handlers are taken from (and kept in) it.
template <class H, class Call>
void ForEachHandler(GameObject& object, const char* what, Call&& call, KeptHandlers<H>* kept = nullptr)
{
    if (kept != nullptr)
        kept->Refresh(object);
    for (std::size_t i = 0; i < object.GetComponentCount(); ++i)
    {
        if (!object.IsActiveInHierarchy())
            return;
        Component* component = object.GetComponentAt(i);
        if (component == nullptr || !component->IsActiveAndEnabled())
            continue;
        if (kept != nullptr ? !kept->Handles(i, *component) : !Detail::CanHandle<H>(*component))
            continue;
        H* handler = dynamic_cast<H*>(component);
        if (handler == nullptr)
            continue;
        try
        {
            call(*handler);
        }
        catch (...)
        {
            ReportHandlerException(what, component);
        }
    }
}

} // namespace Engine
