/*
 * Declares the hub between code that changes variables and code that reacts. Writers call the
 * On... methods after a change; listeners register a callback and get back a connection. The two
 * sides meet in tables of events keyed by identifier, so neither needs to know the other. The hub
 * stores no variable values: it passes on what the writer gives it.
 */
#pragma once

#include "engine/events/Connection.h"
#include "engine/events/Event.h"
#include "engine/scene/GameObject.h"
#include "loomwork/variables/VariableValue.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

namespace Loomwork::Variables
{

// The change notifications of every variable, by identifier: a global variable's name,
// "local:{object instance id}:{name}" for a local variable and "list:{object instance id}" for a
// list. An event is made on the first subscription; raising an identifier nobody listens to costs
// one look-up. A subscription made with a subscriber ends with it.
class VariablesEvents
{
public:
    using VarEvent = Engine::Event<const std::string&>; // the variable's name
    using ListEvent =
        Engine::Event<int32_t, const VariableValue&, const VariableValue&>; // index, previous, new

    // Carries the name but not the value; a listener that needs the value must read the variable
    // itself.
    void OnChangeGlobal(std::string_view variableID);
    // A null object is ignored. The object is part of the key, so it must be the same one the
    // listener subscribed with.
    void OnChangeLocal(const Engine::GameObject* gameObject, std::string_view variableID);
    // Reaches listeners registered for changes at this list as well as those registered for any
    // change; the add and remove calls work alike.
    void OnListChange(const Engine::GameObject* gameObject, int32_t index, const VariableValue& previous,
                      const VariableValue& next);
    void OnListAdd(const Engine::GameObject* gameObject, int32_t index, const VariableValue& next);
    void OnListRemove(const Engine::GameObject* gameObject, int32_t index, const VariableValue& previous);

    // Repeated calls for one name share a single event and add a further connection to it.
    Engine::Connection SetOnChangeGlobal(const Engine::Object& subscriber, VarEvent::Callback action,
                                         std::string_view variableID);
    Engine::Connection SetOnChangeLocal(const Engine::Object& subscriber, VarEvent::Callback action,
                                        const Engine::GameObject& gameObject, std::string_view variableID);
    // Covers changes, additions and removals through one callback, which can tell an addition or
    // removal by an empty previous or new value, as long as the items themselves are not empty.
    Engine::Connection StartListenListAny(const Engine::Object& subscriber, ListEvent::Callback action,
                                          const Engine::GameObject& gameObject);
    Engine::Connection StartListenListChg(const Engine::Object& subscriber, ListEvent::Callback action,
                                          const Engine::GameObject& gameObject);
    Engine::Connection StartListenListAdd(const Engine::Object& subscriber, ListEvent::Callback action,
                                          const Engine::GameObject& gameObject);
    Engine::Connection StartListenListRmv(const Engine::Object& subscriber, ListEvent::Callback action,
                                          const Engine::GameObject& gameObject);

    // The same without a subscriber: the caller ends the connection itself.
    Engine::Connection SetOnChangeGlobal(VarEvent::Callback action, std::string_view variableID);
    Engine::Connection SetOnChangeLocal(VarEvent::Callback action, const Engine::GameObject& gameObject,
                                        std::string_view variableID);
    Engine::Connection StartListenListAny(ListEvent::Callback action, const Engine::GameObject& gameObject);

    // Removal needs the same identifying arguments as the subscription. Naming something without
    // an event has no effect.
    void RemoveChangeGlobal(const Engine::Object& subscriber, std::string_view variableID);
    void RemoveChangeLocal(const Engine::Object& subscriber, const Engine::GameObject& gameObject,
                           std::string_view variableID);
    void StopListenListAny(const Engine::Object& subscriber, const Engine::GameObject& gameObject);
    void StopListenListChg(const Engine::Object& subscriber, const Engine::GameObject& gameObject);
    void StopListenListAdd(const Engine::Object& subscriber, const Engine::GameObject& gameObject);
    void StopListenListRmv(const Engine::Object& subscriber, const Engine::GameObject& gameObject);

    static std::string LocalID(const Engine::GameObject& gameObject, std::string_view name);
    static std::string ListID(const Engine::GameObject& gameObject);

private:
    // is_transparent here and in std::equal_to<> together switch on look-up by string_view;
    // without either, each look-up would need a std::string.
    struct TextHash
    {
        using is_transparent = void;
        // The standard guarantees that equal text hashes alike as std::string and as string_view,
        // so stored keys and views agree.
        size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
    };
    template <class E>
    using Table = std::unordered_map<std::string, std::unique_ptr<E>, TextHash, std::equal_to<>>;

    // These two templates are defined in the source file, so they can be used only there.
    template <class E> static E* Find(Table<E>& table, std::string_view id);
    template <class E> static E& Make(Table<E>& table, std::string_view id);
    void RaiseList(Table<ListEvent>& table, const Engine::GameObject* gameObject, int32_t index,
                   const VariableValue& previous, const VariableValue& next);

    // Holds global and local variables together, told apart by the form of their keys.
    Table<VarEvent> onVariableChange;
    // The four list tables use the same "list:" key for one object; which table holds the event
    // decides what its listeners hear about.
    Table<ListEvent> onListAny;
    Table<ListEvent> onListChg;
    Table<ListEvent> onListAdd;
    Table<ListEvent> onListRmv;
};

} // namespace Loomwork::Variables
