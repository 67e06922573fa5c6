#pragma once

#include <cstddef>

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace Engine
{

// Logs the exception being handled, thrown by a handler called for `what` ("OnTriggerEnter"), with
// the component as context: "Exception in OnTriggerEnter: <reason>". Only inside a catch block.
void ReportHandlerException(const char* what, const Object* context);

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
        if (component == nullptr || !component->IsActiveAndEnabled())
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
