#pragma once

#include "engine/routines/Waits.h"
#include "engine/scene/Ref.h"
#include "loomwork/persistence/SaveLoadManager.h"

namespace Loomwork::Core
{

// The load actions' shared wait: the manager's callback sets the action's `complete`, and the
// action's routine waits for it. Both hold the action weakly, so a load that destroys the action
// (a scene change) ends the wait instead of touching it after it is gone.
template <class LoadAction> SaveLoadManager::Callback MarkComplete(Engine::Ref<LoadAction> action)
{
    return [action]
    {
        if (LoadAction* live = action.Get())
            live->complete = true;
    };
}

// Built as a named local by the caller rather than a temporary of the yield expression: the
// compiler destroys such temporaries twice when they own heap memory.
template <class LoadAction> Engine::WaitUntil UntilComplete(Engine::Ref<LoadAction> action)
{
    return Engine::WaitUntil{[action]
                             {
                                 const LoadAction* live = action.Get();
                                 return live == nullptr || live->complete;
                             }};
}

} // namespace Loomwork::Core
