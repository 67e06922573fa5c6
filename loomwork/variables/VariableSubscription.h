#pragma once

#include "engine/events/Connection.h"
#include "engine/scene/GameObject.h"
#include "loomwork/variables/VariableProperty.h"
#include "loomwork/variables/VariablesEvents.h"

namespace Loomwork::Variables
{

// One subscription to the changes of the variable a reference names: a global's or a local's
// change, or any change of a list. The owner object is resolved once, when it starts, and the
// subscription stays with that object. It ends with Stop, with its holder, or with the subscriber;
// a copy of the holder does not share it.
class VariableSubscription
{
public:
    VariableSubscription() = default;
    VariableSubscription(const VariableSubscription&) {}
    VariableSubscription& operator=(const VariableSubscription&)
    {
        Stop();
        return *this;
    }
    ~VariableSubscription() { Stop(); }

    // `invoker` resolves the owner of a local variable or list. Nothing is subscribed when the
    // reference names no owner.
    void Start(const Engine::Object& subscriber, const VariableProperty& variable,
               Engine::GameObject* invoker, VariablesEvents::VarEvent::Callback onVariable,
               VariablesEvents::ListEvent::Callback onList);
    void Stop() { connection.Disconnect(); }
    bool IsListening() const { return connection.IsConnected(); }

private:
    Engine::Connection connection;
};

} // namespace Loomwork::Variables
