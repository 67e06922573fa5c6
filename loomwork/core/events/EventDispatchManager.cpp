/*
 * Routes dispatching, subscribing and unsubscribing through Find, which normalizes the name and
 * returns its dispatcher, making one if needed. Spellings that normalize alike therefore share one
 * dispatcher. Even a dispatch or an unsubscribe registers a new name.
 */
#include "loomwork/core/events/EventDispatchManager.h"

#include <cctype>

namespace Loomwork::Core
{

namespace
{

bool IsSpace(char c)
{
    // The cast is needed because passing a negative char to isspace is undefined.
    return std::isspace(static_cast<unsigned char>(c)) != 0;
}

void NormalizeInto(std::string_view name, std::string& out)
{
    std::size_t first = 0;
    std::size_t last = name.size();
    while (first < last && IsSpace(name[first]))
        ++first;
    while (last > first && IsSpace(name[last - 1]))
        --last;
    out.clear();
    for (std::size_t i = first; i < last; ++i)
    {
        const char c = name[i];
        // Only the space character turns into a dash, one for one: " My  Event " becomes
        // "my--event", while an inner tab stays a tab.
        out.push_back(c == ' ' ? '-' : static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
    }
}

} // namespace

std::string EventDispatchManager::NormalizeName(std::string_view name)
{
    std::string normalized;
    NormalizeInto(name, normalized);
    return normalized;
}

EventDispatchManager::Dispatcher& EventDispatchManager::Find(std::string_view name)
{
    NormalizeInto(name, lookup);
    auto found = events.find(lookup);
    if (found == events.end())
    {
        // Recorded together with the map entry, so the ordered names and the map's keys stay in
        // step.
        order.push_back(lookup);
        found = events.emplace(lookup, std::make_unique<Dispatcher>()).first;
    }
    // The dispatcher sits on the heap, so this reference survives a callback that adds names and
    // makes the map rehash.
    return *found->second;
}

void EventDispatchManager::Dispatch(std::string_view name, Engine::GameObject* invoker)
{
    Find(name).Invoke(invoker);
}

Engine::Connection EventDispatchManager::Subscribe(std::string_view name, const Engine::Object& subscriber,
                                                   Callback callback)
{
    return Find(name).Connect(subscriber, std::move(callback));
}

void EventDispatchManager::Unsubscribe(std::string_view name, const Engine::Object& subscriber)
{
    Find(name).Disconnect(subscriber);
}

void EventDispatchManager::Reflect(Engine::TypeBuilder<EventDispatchManager>& type)
{
    type.Name("Loomwork.Core.EventDispatchManager");
}

} // namespace Loomwork::Core
