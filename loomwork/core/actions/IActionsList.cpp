/*
 * Drives a list of actions as one routine. Execute and ExecuteCoroutine both lead to Run, which
 * tries each action as instant first and otherwise starts its routine, waits for it and moves the
 * position by the value it produced. Cancel and Stop do not end the run themselves: they raise a
 * flag that Run reads before the next action starts.
 */
#include "loomwork/core/actions/IActionsList.h"

#include <fmt/format.h>

#include <cstdint>
#include <exception>
#include <span>
#include <utility>

#include "engine/log/Log.h"
#include "loomwork/core/services/CoroutinesManager.h"

namespace Loomwork::Core
{

namespace
{

// Offsets move the position with 32-bit wrap-around, so the smallest integer always lands below
// zero (a restart) whatever the position.
int Advance(int position, int offset)
{
    // Unsigned addition wraps where signed overflow would be undefined. From position 3, an offset
    // of 2147483647 gives a negative number, which also restarts the list.
    return static_cast<int>(static_cast<std::uint32_t>(position) + static_cast<std::uint32_t>(offset));
}

void ReportFailure(const IAction& action, int index, const char* what)
{
    Engine::Log::Error(
        fmt::format("The action at position {} failed and its list stops here: {}", index, what), &action);
}

} // namespace

void IActionsList::Execute(const Target& target, Callback callback, const Parameters& parameters)
{
    isExecuting = true;
    CoroutinesManager::Start(ExecuteCoroutine(target, std::move(callback), parameters));
}

Engine::Routine IActionsList::ExecuteCoroutine(Target target, Callback callback, Parameters parameters)
{
    return Run(Engine::Ref<IActionsList>(this), std::move(target), std::move(callback),
               std::move(parameters));
}

void IActionsList::Cancel()
{
    if (isExecuting)
        cancelExecution = true;
}

void IActionsList::Stop()
{
    if (!isExecuting)
        return;
    // Raised before the action is told to stop, so the run cannot go on to another action once
    // this one ends.
    cancelExecution = true;
    if (executingIndex >= 0 && static_cast<std::size_t>(executingIndex) < actions.size())
    {
        if (IAction* running = actions[static_cast<std::size_t>(executingIndex)].Get())
            running->Stop();
    }
    executingIndex = 0;
}

// The list is held through a Ref and looked at again after every wait: it may be destroyed while
// a timed action runs, and then the run ends at that point.
Engine::Routine IActionsList::Run(Engine::Ref<IActionsList> self, Target target, Callback callback,
                                  Parameters parameters)
{
    IActionsList* list = self.Get();
    if (list != nullptr)
    {
        // Clears a request left over from an earlier run. A Cancel made before this first step is
        // therefore lost.
        list->cancelExecution = false;
        list->isExecuting = true;
    }

    int i = 0;
    while (list != nullptr)
    {
        if (list->cancelExecution || i < 0 || static_cast<std::size_t>(i) >= list->actions.size())
            break;
        IAction* action = list->actions[static_cast<std::size_t>(i)].Get();
        if (action == nullptr)
        {
            ++i;
            continue;
        }
        list->executingIndex = i;
        const std::span<const Engine::Ref<IAction>> entries(list->actions);

        bool done = false;
        Engine::Routine routine;
        // Covers the instant attempt and the making of the routine. Failures while the routine
        // runs are read from HasFailed below.
        try
        {
            done = action->InstantExecute(target, entries, i, parameters);
            if (!done)
                routine = action->Execute(target, entries, i, parameters);
        }
        catch (const std::exception& error)
        {
            ReportFailure(*action, i, error.what());
            break;
        }
        catch (...)
        {
            ReportFailure(*action, i, "unknown exception");
            break;
        }

        if (!done)
        {
            const int index = i;
            Engine::Ref<IAction> actionRef(action);
            // The local shared pointer keeps the result readable after the wait, even if the list
            // and its actionCoroutine field are gone.
            std::shared_ptr<ActionCoroutine> running = ActionCoroutine::Start(std::move(routine), actionRef);
            list->actionCoroutine = running;
            // A routine that finished in its first step needs no wait, so the list goes on in the
            // same frame.
            if (running->IsRunning())
            {
                co_yield running->coroutine;
                list = self.Get();
            }
            if (running->HasFailed())
                break;
            const Engine::RoutineValue& result = running->result;
            if (result.IsEmpty())
            {
                Engine::Log::Error(
                    fmt::format("The timed action at position {} ended without producing a value; its list "
                                "stops here",
                                index),
                    actionRef.Get() != nullptr ? static_cast<const Engine::Object*>(actionRef.Get()) : list);
                break;
            }
            // A value that is not an integer leaves the position alone, which acts like 0.
            if (result.IsInt())
                i = Advance(i, result.intValue);
            if (list == nullptr)
                break;
        }

        // Checked before the increment, which would overflow on the largest integer.
        if (i >= 0 && static_cast<std::size_t>(i) >= list->actions.size())
            break;
        // The increment below completes each move. From position 3, an offset of 2 gives 5 and
        // then 6, skipping two actions; -1 gives 2 and then 3 again; -10 gives -7, is raised to -1
        // and restarts at 0.
        if (i < 0)
            i = -1;
        ++i;
    }

    if (list != nullptr)
    {
        list->executingIndex = -1;
        list->isExecuting = false;
    }
    // Called after the state is reset, so a callback that starts this list again does not have its
    // new run marked as finished.
    if (callback)
        callback();
}

void IActionsList::Reflect(Engine::TypeBuilder<IActionsList>& type)
{
    type.Name("Loomwork.Core.IActionsList").Field("actions", &IActionsList::actions);
}

} // namespace Loomwork::Core
