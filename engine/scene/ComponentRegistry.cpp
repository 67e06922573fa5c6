/*
 * Maps full type names to component types and factories, so components can be created from a name.
 * Add fills one shared table, and the lookups and Create read from it.
 */
#include "engine/scene/ComponentRegistry.h"

#include <fmt/format.h>

#include <map>

#include "engine/log/Log.h"
#include "engine/scene/Component.h"

namespace Engine
{

namespace
{
// Built on first use, so types can register during static initialisation in any order. The
// transparent std::less<> lets a string_view be looked up without building a string.
std::map<std::string, ComponentRegistry::Entry, std::less<>>& Table()
{
    static std::map<std::string, ComponentRegistry::Entry, std::less<>> table;
    return table;
}
} // namespace

// Registering the same type again under its name succeeds and keeps the first entry; a different
// type is refused.
bool ComponentRegistry::Add(std::string_view fullName, const ComponentType& type, Factory factory)
{
    auto& table = Table();
    auto it = table.find(fullName);
    if (it != table.end())
    {
        if (it->second.type == &type)
            return true;
        Log::Error(fmt::format("Component type name '{}' is already registered for another type", fullName));
        return false;
    }
    Entry entry;
    entry.fullName.assign(fullName);
    entry.type = &type;
    entry.factory = std::move(factory);
    // A type registered under two names keeps the first as its own.
    if (type.fullName.empty())
        type.fullName.assign(fullName);
    table.emplace(entry.fullName, std::move(entry));
    return true;
}

// The pointer stays valid as the table grows, since map nodes do not move.
const ComponentRegistry::Entry* ComponentRegistry::Find(std::string_view fullName)
{
    auto& table = Table();
    auto it = table.find(fullName);
    return it == table.end() ? nullptr : &it->second;
}

const ComponentType* ComponentRegistry::FindType(std::string_view fullName)
{
    const Entry* entry = Find(fullName);
    return entry == nullptr ? nullptr : entry->type;
}

std::unique_ptr<Component> ComponentRegistry::Create(std::string_view fullName)
{
    const Entry* entry = Find(fullName);
    if (entry == nullptr)
    {
        Log::Error(fmt::format("Unknown component type '{}'", fullName));
        return nullptr;
    }
    // An empty factory marks a type that can be found but not created.
    if (!entry->factory)
    {
        Log::Error(fmt::format("Component type '{}' cannot be created: it is abstract", fullName));
        return nullptr;
    }
    return entry->factory();
}

std::vector<const ComponentRegistry::Entry*> ComponentRegistry::Entries()
{
    std::vector<const Entry*> result;
    for (const auto& [name, entry] : Table())
        result.push_back(&entry);
    return result;
}

} // namespace Engine
