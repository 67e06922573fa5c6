#pragma once

#include "engine/events/Connection.h"
#include "engine/events/EventHook.h"

namespace Engine
{
class GameObject;
}

namespace Loomwork::Variables
{
class HelperGlobalVariable;
class HelperLocalVariable;
class HelperGetListVariable;
} // namespace Loomwork::Variables

namespace Loomwork::Core
{

// The variable subscription a target descriptor holds while it listens: ended when the
// descriptor goes, and never shared by a copy of it.
class TargetListening
{
public:
    TargetListening() = default;
    TargetListening(const TargetListening&) {}
    TargetListening& operator=(const TargetListening&)
    {
        Stop();
        return *this;
    }
    ~TargetListening() { Stop(); }

    void Start(Engine::Connection made)
    {
        Stop();
        connection = made;
    }
    void Stop() { connection.Disconnect(); }
    // Raises `changed` on every change of the global variable, of the local variable (its owner
    // found with the invoker) or of any element of the list.
    // The variable a descriptor (its `target`, `global`, `local`, `list`) reads, raising its
    // eventChangeVariable; other options listen to nothing.
    template <class Descriptor> void ListenTo(Descriptor& descriptor, Engine::GameObject* invoker)
    {
        using Target = typename Descriptor::Target;
        if (descriptor.target == Target::GlobalVariable)
            Listen(descriptor.global, descriptor.eventChangeVariable);
        else if (descriptor.target == Target::LocalVariable)
            Listen(descriptor.local, invoker, descriptor.eventChangeVariable);
        else if (descriptor.target == Target::ListVariable)
            Listen(descriptor.list, invoker, descriptor.eventChangeVariable);
    }
    void Listen(const Variables::HelperGlobalVariable& global, Engine::EventHook<>& changed);
    void Listen(const Variables::HelperLocalVariable& local, Engine::GameObject* invoker,
                Engine::EventHook<>& changed);
    void Listen(const Variables::HelperGetListVariable& list, Engine::GameObject* invoker,
                Engine::EventHook<>& changed);
    bool IsListening() const { return connection.IsConnected(); }

private:
    Engine::Connection connection;
};

} // namespace Loomwork::Core
