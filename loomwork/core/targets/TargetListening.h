#pragma once

#include "engine/events/Connection.h"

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
    bool IsListening() const { return connection.IsConnected(); }

private:
    Engine::Connection connection;
};

} // namespace Loomwork::Core
