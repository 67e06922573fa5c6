/*
 * Raises a bound call by turning the target and method name into a live receiver and a registry
 * entry, then invoking that entry. Invoke and IsResolvable both go through Resolve, which keeps
 * its last success in the mutable resolved field, so even these const methods update it. In
 * Invoke, an unknown method or an exception from the method ends in the log and does not reach the
 * caller.
 */
#include "engine/events/PersistentCall.h"

#include <fmt/format.h>

#include <exception>

#include "engine/log/Log.h"

namespace Engine
{

bool PersistentCall::IsResolvable() const
{
    Object* object = target.Get();
    Object* receiver = nullptr;
    return object != nullptr && Resolve(*object, receiver) != nullptr;
}

const BindableMethods::Entry* PersistentCall::Resolve(Object& object, Object*& receiver) const
{
    // The registry version is checked first: a stale entry pointer is never read.
    if (resolved.entry != nullptr && resolved.registryVersion == BindableMethods::Version() &&
        resolved.target.RawHandle() == target.RawHandle() && resolved.entry->name == method)
    {
        // The receiver can die while the target lives; a null here falls through to a fresh
        // lookup.
        receiver = resolved.receiver.Get();
        if (receiver != nullptr)
            return resolved.entry;
    }
    const BindableMethods::Entry* entry = nullptr;
    receiver = BindableMethods::Resolve(object, method, &entry);
    if (receiver == nullptr || entry == nullptr)
    {
        resolved = {};
        return nullptr;
    }
    resolved.target = target;
    resolved.receiver = Ref<Object>(receiver);
    resolved.entry = entry;
    resolved.registryVersion = BindableMethods::Version();
    return entry;
}

bool PersistentCall::Invoke(const PersistentArgument& hookArgument) const
{
    Object* object = target.Get();
    if (object == nullptr)
        return false;
    Object* receiver = nullptr;
    const BindableMethods::Entry* entry = Resolve(*object, receiver);
    if (entry == nullptr)
    {
        // A later success does not clear the flag, so losing the method again logs nothing more.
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
    if (Log::IsEnabled(LogLevel::Debug))
    {
        Log::Debug(fmt::format("Hook calls {} on '{}'", entry->name, receiver->GetName()), receiver);
    }
    try
    {
        entry->invoke(*receiver, stored ? argument : hookArgument);
    }
    catch (const std::exception& exception)
    {
        Log::Error(fmt::format("Exception in event hook method '{}': {}", entry->name, exception.what()),
                   receiver);
    }
    catch (...)
    {
        Log::Error(fmt::format("Exception in event hook method '{}': unknown exception", entry->name),
                   receiver);
    }
    // True means the method was found and called, even if it threw.
    return true;
}

} // namespace Engine
