#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/reflection/Reflect.h"
#include "engine/routines/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "loomwork/core/actions/ActionCoroutine.h"
#include "loomwork/core/actions/IAction.h"
#include "loomwork/core/actions/Parameters.h"

namespace Loomwork::Core
{

// Holds one action list and runs it in order (see IAction for how the actions move the list).
// A run is a routine on the shared host (CoroutinesManager), so it survives the deactivation of
// whoever started it. Starting a run goes through every leading instant action, and into the first
// step of the first timed one, before Execute returns.
//
// Every run ends through the same exit: `executingIndex` back to -1, `isExecuting` false, then the
// callback. That includes the runs that cannot go on: a timed action whose routine ends without a
// value, an action that fails with an error, a list component destroyed mid-run. The failing
// cases say so in the log.
class IActionsList : public Engine::Component
{
    ENGINE_COMPONENT(IActionsList, Engine::Component)

public:
    using ActionCoroutine = Core::ActionCoroutine;
    using Callback = std::function<void()>;
    using Target = IAction::Target;

    std::vector<Engine::Ref<IAction>> actions;
    int executingIndex = -1;
    bool isExecuting = false;
    std::shared_ptr<ActionCoroutine> actionCoroutine;
    bool cancelExecution = false;

    // Marks the list busy and starts a run. `callback` may be empty.
    void Execute(const Target& target, Callback callback, const Parameters& parameters);
    // The run as a routine that has not started; callers that want to wait for the list start it
    // themselves (on CoroutinesManager) and wait on it.
    Engine::Routine ExecuteCoroutine(Target target, Callback callback, Parameters parameters);

    // The running action finishes normally and no further action starts.
    void Cancel();
    // Like Cancel, and the running action is asked to stop at once.
    void Stop();

    static void Reflect(Engine::TypeBuilder<IActionsList>& type);

private:
    static Engine::Routine Run(Engine::Ref<IActionsList> self, Target target, Callback callback,
                               Parameters parameters);
};

} // namespace Loomwork::Core
