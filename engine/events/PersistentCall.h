#pragma once

#include <string>

#include "engine/events/PersistentArgument.h"
#include "engine/scene/Object.h"
#include "engine/scene/Ref.h"

namespace Engine
{

// One designer-bound call of an event hook: a method (registered in BindableMethods) on a target
// object, with an optional stored argument. Without a stored argument the hook's own argument is
// passed, when it has one.
struct PersistentCall
{
    Ref<Object> target;
    std::string method;
    PersistentArgument argument;

    // False when the target is gone or has no such method (an empty target is skipped quietly;
    // an unknown method is reported once per call site with an error line).
    bool Invoke(const PersistentArgument& hookArgument = {}) const;
    // Whether the method can be found on the target, for content checks.
    bool IsResolvable() const;

    // Set once an unknown method has been reported, so a hook raised every frame logs it once.
    mutable bool unresolvedReported = false;
};

} // namespace Engine
