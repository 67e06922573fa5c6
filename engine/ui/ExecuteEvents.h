#pragma once

#include <exception>

#include "engine/scene/GameObject.h"

namespace Engine
{

namespace Detail
{
// Logs an exception that escaped a UI event handler (kept out of the templates).
void ReportUIHandlerError(std::exception_ptr error, const GameObject& target, const char* eventName);
} // namespace Detail

// Sends UI events to the handlers of game objects.
class ExecuteEvents
{
public:
    // True when the object has an enabled component implementing Handler.
    template <class Handler> static bool CanHandle(const GameObject& object)
    {
        if (!object.IsActiveInHierarchy())
            return false;
        for (std::size_t i = 0; i < object.GetComponentCount(); ++i)
        {
            Component* component = object.GetComponentAt(i);
            if (component->IsActiveAndEnabled() && dynamic_cast<Handler*>(component) != nullptr)
                return true;
        }
        return false;
    }

    // Calls fn(handler, data) on every enabled Handler of the object; true when there was one. An
    // exception from a handler is logged and the other handlers still run.
    template <class Handler, class Data, class Fn>
    static bool Execute(GameObject* target, Data& data, Fn&& fn, const char* eventName = "UI event")
    {
        if (target == nullptr || !target->IsActiveInHierarchy())
            return false;
        bool handled = false;
        // Index loop over the live list: a handler may add components.
        for (std::size_t i = 0; i < target->GetComponentCount(); ++i)
        {
            Component* component = target->GetComponentAt(i);
            if (!component->IsActiveAndEnabled())
                continue;
            auto* handler = dynamic_cast<Handler*>(component);
            if (handler == nullptr)
                continue;
            handled = true;
            try
            {
                fn(*handler, data);
            }
            catch (...)
            {
                Detail::ReportUIHandlerError(std::current_exception(), *target, eventName);
            }
        }
        return handled;
    }

    // The object itself or its nearest ancestor that can handle the event, or nullptr.
    template <class Handler> static GameObject* GetEventHandler(GameObject* root)
    {
        for (Transform* t = root != nullptr ? &root->GetTransform() : nullptr; t != nullptr;
             t = t->GetParent())
        {
            if (CanHandle<Handler>(t->GetGameObject()))
                return &t->GetGameObject();
        }
        return nullptr;
    }

    // Sends to the nearest handler at or above root; returns the object that took it, or nullptr.
    template <class Handler, class Data, class Fn>
    static GameObject* ExecuteHierarchy(GameObject* root, Data& data, Fn&& fn,
                                        const char* eventName = "UI event")
    {
        GameObject* target = GetEventHandler<Handler>(root);
        if (target == nullptr)
            return nullptr;
        Execute<Handler>(target, data, fn, eventName);
        return target;
    }
};

} // namespace Engine
