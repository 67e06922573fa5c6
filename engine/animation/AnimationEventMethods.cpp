/*
 * Maps event names to receivers, each pairing a test of a component's type with a call of the
 * registered method. Add fills the map at registration, and Dispatch looks up the event's name,
 * walks the object's components and runs the first entry that accepts each one. The map is shared
 * by the whole program.
 */
#include "engine/animation/AnimationEventMethods.h"

#include <exception>
#include <map>
#include <vector>

#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"

namespace Engine
{

namespace
{

struct Entry
{
    bool (*accepts)(const Component&) = nullptr;
    AnimationEventMethods::Invoker invoke;
};

std::map<std::string, std::vector<Entry>, std::less<>>& Registry()
{
    // Built on first use, so registration from another file's static initializer finds it ready.
    static std::map<std::string, std::vector<Entry>, std::less<>> registry;
    return registry;
}

} // namespace

void AnimationEventMethods::Add(std::string_view name, Acceptor accepts, Invoker invoke)
{
    auto& entries = Registry()[std::string(name)];
    for (Entry& entry : entries)
    {
        // Accepts<T> is one function per type, so an equal pointer means this name and type were
        // registered before; the new method replaces the old one in place.
        if (entry.accepts == accepts)
        {
            entry.invoke = std::move(invoke);
            return;
        }
    }
    entries.push_back({accepts, std::move(invoke)});
}

int AnimationEventMethods::Dispatch(GameObject& object, const AnimationEvent& event)
{
    auto found = Registry().find(event.functionName);
    if (found == Registry().end())
        return 0;
    const std::vector<Entry>& entries = found->second;
    Ref<GameObject> alive(object);
    int called = 0;
    // Receivers may add or destroy components; the list is read afresh each step.
    for (std::size_t i = 0; alive && i < object.GetComponentCount(); ++i)
    {
        Ref<Component> component(object.GetComponentAt(i));
        for (const Entry& entry : entries)
        {
            if (!component || !entry.accepts(*component))
                continue;
            ++called;
            try
            {
                entry.invoke(*component, event);
            }
            catch (const std::exception& error)
            {
                Log::Error(std::string("Exception in animation event ") + std::string(event.functionName) +
                           ": " + error.what());
            }
            catch (...)
            {
                Log::Error("Exception in animation event " + std::string(event.functionName));
            }
            // One call per component: if a base and a derived type share a name, the entry
            // registered first wins.
            break;
        }
    }
    return called;
}

} // namespace Engine
