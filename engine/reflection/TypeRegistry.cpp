/*
 * Keeps one TypeInfo per C++ type and a second, sorted index by full name. The first map owns the
 * objects and the second only points at them. A type enters through Begin, has its fields
 * declared, and becomes findable by name once Publish runs.
 */
#include "engine/reflection/TypeRegistry.h"

#include <stdexcept>

namespace Engine
{

TypeRegistry& TypeRegistry::Instance()
{
    static TypeRegistry registry;
    return registry;
}

const TypeInfo* TypeRegistry::Find(std::string_view fullName) const
{
    auto found = byName.find(fullName);
    return found == byName.end() ? nullptr : found->second;
}

const TypeInfo* TypeRegistry::Find(std::type_index cppType) const
{
    auto found = byType.find(cppType);
    return found == byType.end() ? nullptr : found->second.get();
}

std::vector<const TypeInfo*> TypeRegistry::All() const
{
    std::vector<const TypeInfo*> all;
    all.reserve(byName.size());
    for (const auto& [name, info] : byName)
    {
        all.push_back(info);
    }
    return all;
}

TypeInfo& TypeRegistry::Begin(std::type_index cppType, bool& created)
{
    auto found = byType.find(cppType);
    if (found != byType.end())
    {
        created = false;
        return *found->second;
    }
    created = true;
    // Stored before any field is declared, so a type that mentions itself gets this entry back
    // with created false instead of being built again.
    auto& slot = byType[cppType];
    slot = std::make_unique<TypeInfo>(cppType);
    return *slot;
}

std::vector<std::string> TypeRegistry::CreatableNames(const TypeInfo* base) const
{
    std::vector<std::string> names;
    for (const auto& [name, info] : byName)
    {
        if (base == nullptr || (info->IsA(*base) && info->CanCreate()))
        {
            names.push_back(name);
        }
    }
    return names;
}

void TypeRegistry::Publish(TypeInfo& info)
{
    // A type without a name stays reachable through its C++ type only.
    if (info.Name().empty())
    {
        return;
    }
    auto [position, inserted] = byName.emplace(info.Name(), &info);
    if (!inserted && position->second != &info)
    {
        throw std::logic_error("two types register the name " + info.Name());
    }
}

} // namespace Engine
