#pragma once

#include <cstddef>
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

// Calls `call` on every enabled component of an active object that implements the handler
// interface H. Components may come and go during the calls; each is looked at once, by index, and
// the calls stop when the object is deactivated. An exception from one call is logged and the
// others are still made.
template <class H, class Call> void ForEachHandler(GameObject& object, const char* what, Call&& call)
{
    for (std::size_t i = 0; i < object.GetComponentCount(); ++i)
    {
        if (!object.IsActiveInHierarchy())
            return;
        Component* component = object.GetComponentAt(i);
        if (component == nullptr || !component->IsActiveAndEnabled() || !Detail::CanHandle<H>(*component))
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
