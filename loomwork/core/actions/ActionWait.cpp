#include "loomwork/core/actions/ActionWait.h"

#include "engine/routines/Waits.h"
#include "engine/time/Time.h"

namespace Loomwork::Core
{

Engine::Routine ActionWait::Execute(Target target, ActionSpan actions, int index)
{
    (void)target;
    (void)actions;
    (void)index;
    forceStop = false;
    const double stopTime = Engine::Time::GameTime() + static_cast<double>(waitTime);
    // The predicate holds the action weakly: a destroyed action ends the wait instead of being
    // read after it is gone. Nothing of `this` is touched after the wait.
    // Built as a named local rather than a temporary of the yield expression: the compiler
    // destroys such temporaries twice when they own heap memory.
    Engine::WaitUntil until{[self = Engine::Ref<ActionWait>(this), stopTime]
                            {
                                const ActionWait* wait = self.Get();
                                return wait == nullptr || wait->forceStop ||
                                       Engine::Time::GameTime() > stopTime;
                            }};
    co_yield std::move(until);
    co_yield 0;
}

void ActionWait::Stop()
{
    forceStop = true;
}

void ActionWait::Reflect(Engine::TypeBuilder<ActionWait>& type)
{
    type.Name("Loomwork.Core.ActionWait").Base<IAction>().Field("waitTime", &ActionWait::waitTime).AtLeast(0);
}

} // namespace Loomwork::Core
