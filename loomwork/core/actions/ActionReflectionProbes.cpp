#include "loomwork/core/actions/ActionReflectionProbes.h"

namespace Loomwork::Core
{

bool ActionReflectionProbes::InstantExecute(const Target& invoker, ActionSpan actions, int index)
{
    (void)invoker;
    (void)actions;
    (void)index;
    Engine::ReflectionProbe* probe = reflectionProbe.Get();
    if (probe == nullptr)
        return true;
    const int rendering = probe->RenderProbe();
    // Timed only while there is something to wait for: a world that draws nothing finishes the
    // rendering at once, and a probe that is not drawn never does.
    if (!waitTillComplete || probe->IsFinishedRendering(rendering) || !probe->IsActiveAndEnabled())
        return true;
    waitingFor = rendering;
    return false;
}

Engine::Routine ActionReflectionProbes::Execute(Target invoker, ActionSpan actions, int index)
{
    (void)invoker;
    (void)actions;
    (void)index;
    const Engine::Ref<Engine::ReflectionProbe> probe = reflectionProbe;
    const int rendering = waitingFor;
    // A probe that is destroyed or no longer drawn is not waited for.
    while (probe.Get() != nullptr && probe->IsActiveAndEnabled() && !probe->IsFinishedRendering(rendering))
        co_yield Engine::WaitFrame{};
    co_yield 0;
}

void ActionReflectionProbes::Reflect(Engine::TypeBuilder<ActionReflectionProbes>& type)
{
    type.Name("Loomwork.Core.ActionReflectionProbes")
        .Base<IAction>()
        .Field("reflectionProbe", &ActionReflectionProbes::reflectionProbe)
        .Field("waitTillComplete", &ActionReflectionProbes::waitTillComplete);
}

} // namespace Loomwork::Core
