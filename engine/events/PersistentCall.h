#pragma once

#include <cstdint>
#include <string>

#include "engine/events/BindableMethods.h"
#include "engine/events/PersistentArgument.h"
#include "engine/scene/Object.h"
#include "engine/scene/Ref.h"

namespace Engine
{

// One designer-bound call of an event hook: a method (registered in BindableMethods) on a target
// object, with an optional stored argument. Without a stored argument the hook's own argument is
// passed, when it has one.
//
// The method is looked up by name once, on the first raise, and kept while the target, the object
// it reached (a game object target reaches a component) and the registry stay the same; a call
// that does not resolve is looked up again on every raise, so a method that appears later is found.
struct PersistentCall
{
    PersistentCall() = default;
    PersistentCall(Ref<Object> target, std::string method, PersistentArgument argument = {})
        : target(std::move(target)), method(std::move(method)), argument(std::move(argument))
    {
    }
    // A copy is a new binding: it resolves for itself.
    PersistentCall(const PersistentCall& other)
        : target(other.target), method(other.method), argument(other.argument)
    {
    }
    PersistentCall& operator=(const PersistentCall& other)
    {
        if (this != &other)
        {
            target = other.target;
            method = other.method;
            argument = other.argument;
            resolved = {};
            unresolvedReported = false;
        }
        return *this;
    }
    PersistentCall(PersistentCall&&) noexcept = default;
    PersistentCall& operator=(PersistentCall&&) noexcept = default;

    Ref<Object> target;
    std::string method;
    PersistentArgument argument;

    // False when the target is gone or has no such method (an empty target is skipped quietly;
    // an unknown method is reported once per call site with an error line). The call may change
    // the list it lives in: nothing of it is read once the method runs.
    bool Invoke(const PersistentArgument& hookArgument = {}) const;
    // Whether the method can be found on the target, for content checks.
    bool IsResolvable() const;

    // Set once an unknown method has been reported, so a hook raised every frame logs it once.
    mutable bool unresolvedReported = false;

private:
    struct Resolution
    {
        Ref<Object> target;
        Ref<Object> receiver;
        const BindableMethods::Entry* entry = nullptr;
        std::uint32_t registryVersion = 0;
    };

    // The object to call and its entry, or nullptr when the method cannot be found.
    const BindableMethods::Entry* Resolve(Object& object, Object*& receiver) const;

    mutable Resolution resolved;
};

} // namespace Engine
