/*
 * Plugs persistent calls and event hooks into the reflection system's value traits. A single call
 * is handed to the three ReflectionDetail functions, and a hook is treated as the vector of its
 * calls, so each element comes back to the traits of the single call. The context passed along
 * carries error reporting and deferred checks when reading and the object mapping when copying.
 */
#pragma once

#include "engine/events/EventHook.h"
#include "engine/events/PersistentCall.h"
#include "engine/reflection/RefTraits.h"
#include "engine/reflection/ValueTraits.h"

namespace Engine
{

namespace ReflectionDetail
{
// {"target": {"ref": "<id>"}, "method": "<bindable method>", "arg": <bool, number, text or reference>}
void ReadPersistentCall(PersistentCall& call, const Json& json, ReadContext& context);
// References come out as null, both the target and a reference argument, so the text alone cannot
// restore them.
void WritePersistentCall(const PersistentCall& call, JsonWriter& out);
// Overwrites the target's three parts; what they held before is lost.
void CopyPersistentCall(const PersistentCall& source, PersistentCall& target, CopyContext& context);
} // namespace ReflectionDetail

template <> struct ValueTraits<PersistentCall>
{
    static ValueType Make()
    {
        return ReflectionDetail::Describe<PersistentCall>(ValueKind::Record, "persistent call");
    }
    static void Write(const PersistentCall& call, JsonWriter& out)
    {
        ReflectionDetail::WritePersistentCall(call, out);
    }
    static void Read(PersistentCall& call, const Json& json, ReadContext& context)
    {
        ReflectionDetail::ReadPersistentCall(call, json, context);
    }
    static void Copy(const PersistentCall& source, PersistentCall& target, CopyContext& context)
    {
        ReflectionDetail::CopyPersistentCall(source, target, context);
    }
};

// Designer-bound event hooks: the list of their persistent calls. Listeners connected by code are
// not content and are neither read nor copied.
template <class... Args> struct ValueTraits<EventHook<Args...>>
{
    using Hook = EventHook<Args...>;
    using Calls = std::vector<PersistentCall>;
    static ValueType Make()
    {
        ValueType type = ReflectionDetail::Describe<Hook>(ValueKind::PersistentCalls, "persistent calls");
        // The address is kept, so ValueTypeOf must return a description that outlives this one.
        type.element = &ValueTypeOf<PersistentCall>();
        return type;
    }
    static void Write(const Hook& hook, JsonWriter& out)
    {
        ValueTraits<Calls>::Write(hook.persistentCalls, out);
    }
    static void Read(Hook& hook, const Json& json, ReadContext& context)
    {
        ValueTraits<Calls>::Read(hook.persistentCalls, json, context);
    }
    // Assigns the list of persistent calls and nothing else, so listeners that code has connected
    // to the target hook stay as they are.
    static void Copy(const Hook& source, Hook& target, CopyContext& context)
    {
        ValueTraits<Calls>::Copy(source.persistentCalls, target.persistentCalls, context);
    }
};

} // namespace Engine
