/*
 * Wraps an action's routine in another that records its latest result and whether it threw. Start
 * hands Run to CoroutinesManager, and Run advances the target one step at a time, passing on each
 * yielded value. The shared object stays alive while Run holds it, so the caller may drop its own
 * pointer.
 */
#include "loomwork/core/actions/ActionCoroutine.h"

#include <fmt/format.h>

#include <exception>
#include <utility>

#include "engine/log/Log.h"
#include "loomwork/core/actions/IAction.h"
#include "loomwork/core/services/CoroutinesManager.h"

namespace Loomwork::Core
{

std::shared_ptr<ActionCoroutine> ActionCoroutine::Start(Engine::Routine target, Engine::Ref<IAction> action)
{
    auto self = std::make_shared<ActionCoroutine>();
    if (!target)
    {
        // An action that handed back no routine at all produced nothing.
        return self;
    }
    self->coroutine = CoroutinesManager::Start(Run(self, std::move(target), std::move(action)));
    return self;
}

void ActionCoroutine::Stop()
{
    coroutine.Stop();
}

Engine::Routine ActionCoroutine::Run(std::shared_ptr<ActionCoroutine> self, Engine::Routine target,
                                     Engine::Ref<IAction> action)
{
    // Remembered now so that a null action from the start is not mistaken later for one that was
    // destroyed.
    const bool hadAction = static_cast<bool>(action);
    for (;;)
    {
        bool more = false;
        try
        {
            more = target.MoveNext();
        }
        catch (const std::exception& error)
        {
            self->hasFailed = true;
            Engine::Log::Error(fmt::format("An action failed and its list stops here: {}", error.what()),
                               action.Get());
            // The exception ends here; callers learn of it through hasFailed, and result keeps the
            // last yielded value.
            co_return;
        }
        catch (...)
        {
            self->hasFailed = true;
            Engine::Log::Error("An action failed and its list stops here: unknown exception", action.Get());
            co_return;
        }
        if (!more)
            co_return;

        // The summary is taken first because the next line moves the value away.
        self->result = target.Current().Summary();
        co_yield std::move(target.Current());

        if (hadAction && !action)
        {
            // Its component is gone; resuming the routine would run code of a destroyed object.
            self->result = Engine::RoutineValue{Engine::RoutineValue::Kind::Int, 0};
            co_return;
        }
    }
}

} // namespace Loomwork::Core
