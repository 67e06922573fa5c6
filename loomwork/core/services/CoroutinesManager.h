#pragma once

#include "engine/reflection/Reflect.h"
#include "loomwork/core/services/Singleton.h"

namespace Loomwork::Core
{

// The long-lived host of the framework's frame routines. Action lists run here rather than on the
// component that started them, so deactivating the starter does not stop a running list; the
// manager's own object survives scene loads.
class CoroutinesManager : public Singleton<CoroutinesManager>
{
    ENGINE_COMPONENT(CoroutinesManager, Singleton<CoroutinesManager>)

public:
    // Starts a routine on the manager (created on demand). After quitting has begun, when no
    // manager is made any more, the routine runs on the world itself; without a world nothing runs
    // and the handle is empty.
    static Engine::RoutineHandle Start(Engine::Routine routine);

    static void Reflect(Engine::TypeBuilder<CoroutinesManager>& type);
};

} // namespace Loomwork::Core
