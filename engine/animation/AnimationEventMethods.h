#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/animation/AnimationEvent.h"
#include "engine/scene/Component.h"

namespace Engine
{

class GameObject;

// The methods clip events may call, by name and component type. Events are dispatched to the
// components of the animated model's own object; a method takes nothing, the event's float, or
// the whole AnimationEvent. Registration is explicit and lasts for the program.
class AnimationEventMethods
{
public:
    using Invoker = std::function<void(Component& target, const AnimationEvent& event)>;

    template <class T> static void Register(std::string_view name, void (T::*method)())
    {
        Add(name, Accepts<T>,
            [method](Component& target, const AnimationEvent&) { (static_cast<T&>(target).*method)(); });
    }
    template <class T> static void Register(std::string_view name, void (T::*method)(float))
    {
        Add(name, Accepts<T>,
            [method](Component& target, const AnimationEvent& event)
            { (static_cast<T&>(target).*method)(event.floatParameter); });
    }
    template <class T> static void Register(std::string_view name, void (T::*method)(const AnimationEvent&))
    {
        Add(name, Accepts<T>,
            [method](Component& target, const AnimationEvent& event)
            { (static_cast<T&>(target).*method)(event); });
    }

    // Calls the event's method on every component of `object` that has it; returns how many
    // were called. A receiver that throws is logged and the others still run.
    static int Dispatch(GameObject& object, const AnimationEvent& event);

private:
    using Acceptor = bool (*)(const Component&);
    template <class T> static bool Accepts(const Component& component)
    {
        return dynamic_cast<const T*>(&component) != nullptr;
    }
    static void Add(std::string_view name, Acceptor accepts, Invoker invoke);
};

} // namespace Engine
