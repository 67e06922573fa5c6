/*
 * Holds the table of methods that event hooks can call, keyed by name, with a list of entries for
 * different types under a name. Find picks the first entry whose accepts test passes for the
 * target, and Resolve widens that search to a game object's components. AdaptObject does a similar
 * conversion for object arguments. Add changes the table and then the version, which tells holders
 * of entry pointers to look them up again.
 */
#include "engine/events/BindableMethods.h"

#include <map>

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace Engine
{

namespace
{

struct Table
{
    // The transparent comparison lets find take a string_view without building a string.
    std::map<std::string, std::vector<BindableMethods::Entry>, std::less<>> byName;
};

void RegisterEngineMethods(Table& table);

Table& TheTable()
{
    // The table is not deleted, so it can still be used while other statics are destroyed at exit.
    static Table* table = []
    {
        auto* made = new Table();
        // The new table is passed in directly: going through Add would enter TheTable again while
        // its static is still being initialised.
        RegisterEngineMethods(*made);
        return made;
    }();
    return *table;
}

void AddTo(Table& table, BindableMethods::Entry entry)
{
    auto& list = table.byName[entry.name];
    for (auto& existing : list)
    {
        if (existing.typeKey == entry.typeKey)
        {
            existing = std::move(entry);
            return;
        }
    }
    list.push_back(std::move(entry));
}

template <class T>
BindableMethods::Entry Builtin(std::string_view name, BindableMethods::Parameter parameter,
                               void (*call)(T&, const PersistentArgument&))
{
    BindableMethods::Entry entry;
    entry.name.assign(name);
    // There is one such variable per T, so its address identifies the type and its value does not
    // matter.
    static const char key = 0;
    entry.typeKey = &key;
    entry.accepts = [](const Object& target) { return dynamic_cast<const T*>(&target) != nullptr; };
    // The static_cast is unchecked and relies on accepts having returned true for this target.
    entry.invoke = [call](Object& target, const PersistentArgument& argument)
    { call(static_cast<T&>(target), argument); };
    entry.parameter = parameter;
    return entry;
}

// What every object offers designers without a module registering anything.
void RegisterEngineMethods(Table& table)
{
    using P = BindableMethods::Parameter;
    AddTo(table, Builtin<GameObject>("SetActive", P::Bool,
                                     [](GameObject& object, const PersistentArgument& argument)
                                     { object.SetActive(BindableMethods::Convert<bool>(argument)); }));
    AddTo(table, Builtin<Component>("SetEnabled", P::Bool,
                                    [](Component& component, const PersistentArgument& argument)
                                    { component.SetEnabled(BindableMethods::Convert<bool>(argument)); }));
}

} // namespace

void BindableMethods::Add(Entry entry)
{
    AddTo(TheTable(), std::move(entry));
    ++version;
}

const BindableMethods::Entry* BindableMethods::Find(const Object& target, std::string_view name)
{
    Table& table = TheTable();
    auto it = table.byName.find(name);
    if (it == table.byName.end())
        return nullptr;
    // When several entries fit, such as one for a base and one for a derived class, the earliest
    // registered wins.
    for (const Entry& entry : it->second)
    {
        if (entry.accepts(target))
            return &entry;
    }
    return nullptr;
}

Object* BindableMethods::Resolve(Object& target, std::string_view name, const Entry** found)
{
    // The target itself goes before its components. On a game object, SetActive returns the
    // object, while SetEnabled moves on to its first component.
    if (const Entry* entry = Find(target, name))
    {
        if (found != nullptr)
            *found = entry;
        return &target;
    }
    if (auto* object = dynamic_cast<GameObject*>(&target))
    {
        for (std::size_t i = 0; i < object->GetComponentCount(); ++i)
        {
            Component* component = object->GetComponentAt(i);
            if (const Entry* entry = Find(*component, name))
            {
                if (found != nullptr)
                    *found = entry;
                return component;
            }
        }
    }
    // Cleared on failure too, so the caller does not keep an entry from an earlier call.
    if (found != nullptr)
        *found = nullptr;
    return nullptr;
}

std::vector<std::string> BindableMethods::NamesFor(const Object& target)
{
    std::vector<std::string> names;
    for (const auto& [name, entries] : TheTable().byName)
    {
        for (const Entry& entry : entries)
        {
            if (entry.accepts(target))
            {
                names.push_back(name);
                // One fitting entry is enough; stopping here keeps a name from being listed twice.
                break;
            }
        }
    }
    return names;
}

Object* BindableMethods::AdaptObject(Object* object, bool (*accepts)(const Object*))
{
    if (object == nullptr || accepts(object))
        return object;
    // A game object given where a component is wanted: its first matching component; a component
    // given where its game object is wanted: the game object.
    if (auto* gameObject = dynamic_cast<GameObject*>(object))
    {
        for (std::size_t i = 0; i < gameObject->GetComponentCount(); ++i)
        {
            Component* component = gameObject->GetComponentAt(i);
            if (accepts(component))
                return component;
        }
        // A component is not swapped for a sibling: below, only its owner is tried, and null means
        // no match.
        return nullptr;
    }
    if (auto* component = dynamic_cast<Component*>(object))
    {
        GameObject* owner = &component->GetGameObject();
        if (accepts(owner))
            return owner;
    }
    return nullptr;
}

} // namespace Engine
