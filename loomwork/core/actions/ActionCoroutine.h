#pragma once

#include <memory>

#include "engine/routines/Routine.h"
#include "engine/routines/RoutineHandle.h"
#include "engine/routines/RoutineValue.h"
#include "engine/scene/Ref.h"

namespace Loomwork::Core
{

class IAction;

// Drives the routine of one timed action on the shared routine host: every value the action's
// routine produces is remembered in `result` and handed on unchanged as the driver's own wait, so
// an action can wait for a duration, a predicate, a nested routine or one frame. The list that
// started it waits for `coroutine` to end and then reads `result`.
//
// An exception from the action's routine ends the driving routine with `failed` set (the error is
// logged), and an action component destroyed while its routine waits is not resumed again: its
// routine counts as having ended with 0.
class ActionCoroutine
{
public:
    // Starts driving at once; the action's routine runs up to its first yield inside this call.
    static std::shared_ptr<ActionCoroutine> Start(Engine::Routine target, Engine::Ref<IAction> action);

    // The driving routine on the shared host, and the last value the action's routine produced
    // (none until it produces one). Written only by the driver; the list reads them.
    Engine::RoutineHandle coroutine;
    Engine::RoutineValue result;

    bool HasFailed() const { return hasFailed; }
    // True while the action's routine is being driven.
    bool IsRunning() const { return coroutine.IsRunning(); }

    // Stops the driving routine (and with it the action's routine).
    void Stop();

private:
    static Engine::Routine Run(std::shared_ptr<ActionCoroutine> self, Engine::Routine target,
                               Engine::Ref<IAction> action);

    bool hasFailed = false;
};

} // namespace Loomwork::Core
