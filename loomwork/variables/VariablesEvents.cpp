/*
 * Routes change notifications from variables and lists to their subscribers through hash tables
 * keyed by text identifiers. Subscribing goes through Make, which creates a missing event, while
 * raising and unsubscribing go through Find, which leaves the tables untouched. Global and local
 * variables share one table; lists have one table for each sort of change and another for
 * listeners to all sorts. Raising and subscribing must build identifiers the same way, so both use
 * LocalID and ListID.
 */
#include "loomwork/variables/VariablesEvents.h"

#include <fmt/format.h>

namespace Loomwork::Variables
{

// Instance id 42 and the name "hp" give "local:42:hp", which keeps the entry apart from a global
// "hp" in the same table and from "hp" on another object.
std::string VariablesEvents::LocalID(const Engine::GameObject& gameObject, std::string_view name)
{
    return fmt::format("local:{}:{}", gameObject.GetInstanceId(), name);
}

std::string VariablesEvents::ListID(const Engine::GameObject& gameObject)
{
    return fmt::format("list:{}", gameObject.GetInstanceId());
}

// Takes a string_view straight to the table, without building a std::string key. Null means that
// no subscription was ever made for this identifier.
template <class E> E* VariablesEvents::Find(Table<E>& table, std::string_view id)
{
    auto found = table.find(id);
    return found == table.end() ? nullptr : found->second.get();
}

// The key is copied into an owned string only when the entry is new. Events sit behind unique_ptr,
// so the returned reference stays valid when later insertions rehash the table. Nothing erases
// entries: an event remains after its last listener has gone.
template <class E> E& VariablesEvents::Make(Table<E>& table, std::string_view id)
{
    auto found = table.find(id);
    if (found == table.end())
        found = table.emplace(std::string(id), std::make_unique<E>()).first;
    return *found->second;
}

void VariablesEvents::OnChangeGlobal(std::string_view variableID)
{
    if (VarEvent* event = Find(onVariableChange, variableID))
        event->Invoke(std::string(variableID));
}

void VariablesEvents::OnChangeLocal(const Engine::GameObject* gameObject, std::string_view variableID)
{
    // Checking for an empty table first spares the formatting of an identifier when nobody has
    // ever subscribed to a variable.
    if (gameObject == nullptr || onVariableChange.empty())
        return;
    if (VarEvent* event = Find(onVariableChange, LocalID(*gameObject, variableID)))
        event->Invoke(std::string(variableID));
}

// Common path of the three list notifications: `table` is the one for the specific change.
// Listeners to that change run first, then those to any change, with the same arguments.
void VariablesEvents::RaiseList(Table<ListEvent>& table, const Engine::GameObject* gameObject, int32_t index,
                                const VariableValue& previous, const VariableValue& next)
{
    // Both tables must be empty to stop here, since a listener to any change needs the call even
    // when the specific table has no entry.
    if (gameObject == nullptr || (table.empty() && onListAny.empty()))
        return;
    const std::string id = ListID(*gameObject);
    if (ListEvent* event = Find(table, id))
        event->Invoke(index, previous, next);
    // Looked up after the first Invoke, so a listener to any change that is added by one of those
    // callbacks can already be found.
    if (ListEvent* any = Find(onListAny, id))
        any->Invoke(index, previous, next);
}

void VariablesEvents::OnListChange(const Engine::GameObject* gameObject, int32_t index,
                                   const VariableValue& previous, const VariableValue& next)
{
    RaiseList(onListChg, gameObject, index, previous, next);
}

void VariablesEvents::OnListAdd(const Engine::GameObject* gameObject, int32_t index,
                                const VariableValue& next)
{
    // An added item has no previous value, so an empty one fills that place. Adding 5.0 at index 2
    // raises (2, empty, 5.0).
    RaiseList(onListAdd, gameObject, index, VariableValue(), next);
}

void VariablesEvents::OnListRemove(const Engine::GameObject* gameObject, int32_t index,
                                   const VariableValue& previous)
{
    // Mirror of OnListAdd: the removed value is passed as previous and the new value is empty.
    RaiseList(onListRmv, gameObject, index, previous, VariableValue());
}

Engine::Connection VariablesEvents::SetOnChangeGlobal(const Engine::Object& subscriber,
                                                      VarEvent::Callback action, std::string_view variableID)
{
    // The name is not checked against existing variables, so a listener may subscribe before the
    // variable is created.
    return Make(onVariableChange, variableID).Connect(subscriber, std::move(action));
}

Engine::Connection VariablesEvents::SetOnChangeLocal(const Engine::Object& subscriber,
                                                     VarEvent::Callback action,
                                                     const Engine::GameObject& gameObject,
                                                     std::string_view variableID)
{
    return Make(onVariableChange, LocalID(gameObject, variableID)).Connect(subscriber, std::move(action));
}

Engine::Connection VariablesEvents::StartListenListAny(const Engine::Object& subscriber,
                                                       ListEvent::Callback action,
                                                       const Engine::GameObject& gameObject)
{
    return Make(onListAny, ListID(gameObject)).Connect(subscriber, std::move(action));
}

Engine::Connection VariablesEvents::StartListenListChg(const Engine::Object& subscriber,
                                                       ListEvent::Callback action,
                                                       const Engine::GameObject& gameObject)
{
    return Make(onListChg, ListID(gameObject)).Connect(subscriber, std::move(action));
}

Engine::Connection VariablesEvents::StartListenListAdd(const Engine::Object& subscriber,
                                                       ListEvent::Callback action,
                                                       const Engine::GameObject& gameObject)
{
    return Make(onListAdd, ListID(gameObject)).Connect(subscriber, std::move(action));
}

Engine::Connection VariablesEvents::StartListenListRmv(const Engine::Object& subscriber,
                                                       ListEvent::Callback action,
                                                       const Engine::GameObject& gameObject)
{
    return Make(onListRmv, ListID(gameObject)).Connect(subscriber, std::move(action));
}

Engine::Connection VariablesEvents::SetOnChangeGlobal(VarEvent::Callback action, std::string_view variableID)
{
    // The returned connection matters here: RemoveChangeGlobal finds listeners by subscriber, and
    // this one has none.
    return Make(onVariableChange, variableID).Connect(std::move(action));
}

Engine::Connection VariablesEvents::SetOnChangeLocal(VarEvent::Callback action,
                                                     const Engine::GameObject& gameObject,
                                                     std::string_view variableID)
{
    return Make(onVariableChange, LocalID(gameObject, variableID)).Connect(std::move(action));
}

Engine::Connection VariablesEvents::StartListenListAny(ListEvent::Callback action,
                                                       const Engine::GameObject& gameObject)
{
    return Make(onListAny, ListID(gameObject)).Connect(std::move(action));
}

void VariablesEvents::RemoveChangeGlobal(const Engine::Object& subscriber, std::string_view variableID)
{
    // Find rather than Make, so that unsubscribing from a name nobody listened to does nothing and
    // creates no event.
    if (VarEvent* event = Find(onVariableChange, variableID))
        event->Disconnect(subscriber);
}

void VariablesEvents::RemoveChangeLocal(const Engine::Object& subscriber,
                                        const Engine::GameObject& gameObject, std::string_view variableID)
{
    // The identifier is rebuilt from the object's instance id, so the object must still exist when
    // a listener is removed this way.
    if (VarEvent* event = Find(onVariableChange, LocalID(gameObject, variableID)))
        event->Disconnect(subscriber);
}

void VariablesEvents::StopListenListAny(const Engine::Object& subscriber,
                                        const Engine::GameObject& gameObject)
{
    // Touches the table for any change alone; the same subscriber's listeners to specific changes
    // stay connected.
    if (ListEvent* event = Find(onListAny, ListID(gameObject)))
        event->Disconnect(subscriber);
}

void VariablesEvents::StopListenListChg(const Engine::Object& subscriber,
                                        const Engine::GameObject& gameObject)
{
    if (ListEvent* event = Find(onListChg, ListID(gameObject)))
        event->Disconnect(subscriber);
}

void VariablesEvents::StopListenListAdd(const Engine::Object& subscriber,
                                        const Engine::GameObject& gameObject)
{
    if (ListEvent* event = Find(onListAdd, ListID(gameObject)))
        event->Disconnect(subscriber);
}

void VariablesEvents::StopListenListRmv(const Engine::Object& subscriber,
                                        const Engine::GameObject& gameObject)
{
    if (ListEvent* event = Find(onListRmv, ListID(gameObject)))
        event->Disconnect(subscriber);
}

} // namespace Loomwork::Variables
