/*
 * Turns an object by a fixed set of Euler angles, at once or over eased frames. Turned computes
 * the rotation for a progress value from a given start, and both forms use it, InstantExecute with
 * t = 1. A positive duration makes InstantExecute give false and leaves the turn to Execute.
 */
#include "loomwork/core/actions/ActionTransformRotate.h"

#include "loomwork/core/actions/EasedProgress.h"

namespace Loomwork::Core
{

Engine::Quaternion ActionTransformRotate::Turned(const Engine::Quaternion& start, float t) const
{
    // The angles are scaled before the conversion, so whole turns survive: 720 degrees at t = 0.25
    // is 180, whereas blending between the two end rotations would show no movement.
    const Engine::Quaternion turn = Engine::Quaternion::Euler(rotation * t);
    // The order picks the axes: on the right the turn is about the object's own axes, on the left
    // about the world's.
    return space == Engine::Space::Self ? start * turn : turn * start;
}

bool ActionTransformRotate::InstantExecute(const Target& invoker, ActionSpan actions, int index)
{
    (void)actions;
    (void)index;
    forceStop = false;
    Engine::Transform* transform = target.GetTransform(invoker.Get());
    if (transform == nullptr)
        return true;
    if (duration.GetValue(invoker.Get()) > 0.0f)
        return false;
    transform->SetRotation(Turned(transform->GetRotation(), 1.0f));
    return true;
}

Engine::Routine ActionTransformRotate::Execute(Target invoker, ActionSpan actions, int index)
{
    (void)actions;
    (void)index;
    forceStop = false;
    const Engine::Ref<Engine::Transform> turned(target.GetTransform(invoker.Get()));
    if (turned)
    {
        const Engine::Ref<ActionTransformRotate> self(this);
        // Captured once, as each frame turns from here; starting from the current rotation would
        // add the turns up.
        const Engine::Quaternion start = turned->GetRotation();
        Engine::Routine frames = EasedProgress{duration.GetValue(invoker.Get()), easing}.Run(
            [self, turned, start](float t)
            {
                if (!self || self->forceStop || !turned)
                    return false;
                turned->SetRotation(self->Turned(start, t));
                return true;
            });
        co_yield std::move(frames);
        if (turned && !forceStop)
            turned->SetRotation(Turned(start, 1.0f));
    }
    co_yield 0;
}

void ActionTransformRotate::Stop()
{
    // Only sets the flag; the frame callback sees it at its next call and writes no further
    // rotation.
    forceStop = true;
}

void ActionTransformRotate::Reflect(Engine::TypeBuilder<ActionTransformRotate>& type)
{
    type.Name("Loomwork.Core.ActionTransformRotate")
        .Base<IAction>()
        .Field("target", &ActionTransformRotate::target)
        .Field("space", &ActionTransformRotate::space)
        .Choices({"self", "world"})
        .Field("rotation", &ActionTransformRotate::rotation)
        .Field("duration", &ActionTransformRotate::duration)
        .Field("easing", &ActionTransformRotate::easing);
}

} // namespace Loomwork::Core
