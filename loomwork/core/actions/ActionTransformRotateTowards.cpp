/*
 * Turns a target to face a point, either at once or as a routine that slerps between two rotations
 * fixed at its start. InstantExecute handles the immediate case and returns false for a positive
 * duration, leaving the turn to Execute, which hands a per-frame step to EasedProgress. Both clear
 * forceStop first; Stop only raises it, and the next step sees it.
 */
#include "loomwork/core/actions/ActionTransformRotateTowards.h"

#include "loomwork/core/actions/EasedProgress.h"

namespace Loomwork::Core
{

Engine::Quaternion ActionTransformRotateTowards::Facing(const Engine::Transform& turned,
                                                        Engine::GameObject* invoker) const
{
    // A zero direction gives no heading to look along, so the current rotation is kept.
    const Engine::Vector3 direction = lookAt.GetPosition(invoker) - turned.GetPosition();
    return direction.SqrMagnitude() > 0.0f ? Engine::Quaternion::LookRotation(direction)
                                           : turned.GetRotation();
}

bool ActionTransformRotateTowards::InstantExecute(const Target& invoker, ActionSpan actions, int index)
{
    (void)actions;
    (void)index;
    forceStop = false;
    Engine::Transform* transform = target.GetTransform(invoker.Get());
    if (transform == nullptr)
        return true;
    if (duration.GetValue(invoker.Get()) > 0.0f)
        return false;
    transform->SetRotation(Facing(*transform, invoker.Get()));
    return true;
}

Engine::Routine ActionTransformRotateTowards::Execute(Target invoker, ActionSpan actions, int index)
{
    (void)actions;
    (void)index;
    forceStop = false;
    const Engine::Ref<Engine::Transform> turned(target.GetTransform(invoker.Get()));
    if (turned)
    {
        // The step runs on later frames, when the action or the target may be gone, so it holds
        // Refs and checks both before each use.
        const Engine::Ref<ActionTransformRotateTowards> self(this);
        const Engine::Quaternion start = turned->GetRotation();
        const Engine::Quaternion end = Facing(*turned, invoker.Get());
        Engine::Routine frames = EasedProgress{duration.GetValue(invoker.Get()), easing}.Run(
            [self, turned, start, end](float t)
            {
                if (!self || self->forceStop || !turned)
                    return false;
                turned->SetRotation(Engine::Quaternion::SlerpUnclamped(start, end, t));
                return true;
            });
        co_yield std::move(frames);
        // The frames end before the step sees the full duration, so the exact end rotation is
        // written here; a stopped turn stays where it was.
        if (turned && !forceStop)
            turned->SetRotation(end);
    }
    co_yield 0;
}

void ActionTransformRotateTowards::Stop()
{
    forceStop = true;
}

void ActionTransformRotateTowards::Reflect(Engine::TypeBuilder<ActionTransformRotateTowards>& type)
{
    type.Name("Loomwork.Core.ActionTransformRotateTowards")
        .Base<IAction>()
        .Field("target", &ActionTransformRotateTowards::target)
        .Field("lookAt", &ActionTransformRotateTowards::lookAt)
        .Field("duration", &ActionTransformRotateTowards::duration)
        .Field("easing", &ActionTransformRotateTowards::easing);
}

} // namespace Loomwork::Core
