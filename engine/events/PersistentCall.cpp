#include "engine/events/PersistentCall.h"

#include <fmt/format.h>

#include <exception>

#include "engine/events/BindableMethods.h"
#include "engine/log/Log.h"

namespace Engine
{

bool PersistentCall::IsResolvable() const
{
    Object* object = target.Get();
    return object != nullptr && BindableMethods::Resolve(*object, method, nullptr) != nullptr;
}

bool PersistentCall::Invoke(const PersistentArgument& hookArgument) const
{
    Object* object = target.Get();
    if (object == nullptr)
        return false;
    const BindableMethods::Entry* entry = nullptr;
    Object* receiver = BindableMethods::Resolve(*object, method, &entry);
    if (receiver == nullptr || entry == nullptr)
    {
        if (!unresolvedReported)
        {
            unresolvedReported = true;
            Log::Error(
                fmt::format("Event hook method '{}' is not available on '{}'", method, object->GetName()),
                object);
        }
        return false;
    }
    const bool stored = !std::holds_alternative<std::monostate>(argument);
    try
    {
        entry->invoke(*receiver, stored ? argument : hookArgument);
    }
    catch (const std::exception& exception)
    {
        Log::Error(fmt::format("Exception in event hook method '{}': {}", method, exception.what()),
                   receiver);
    }
    catch (...)
    {
        Log::Error(fmt::format("Exception in event hook method '{}': unknown exception", method), receiver);
    }
    return true;
}

} // namespace Engine
