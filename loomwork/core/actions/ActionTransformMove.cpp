/*
 * Plans a path once from the transform's current pose, then places the object along it by a
 * progress value t. InstantExecute handles a missing target and the untimed case, and gives false
 * for a positive duration so that Execute drives the same path through eased frames. Both forms
 * share PlanPath and Place, so they agree on the end pose. Stop() works only through the forceStop
 * flag, which each form clears as it starts.
 */
#include "loomwork/core/actions/ActionTransformMove.h"

#include "engine/math/Quaternion.h"
#include "loomwork/core/actions/EasedProgress.h"

namespace Loomwork::Core
{

ActionTransformMove::Path ActionTransformMove::PlanPath(const Engine::Transform& moved,
                                                        Engine::GameObject* invoker) const
{
    Path path;
    path.start = moved.GetPosition();
    path.startRotation = moved.GetRotation();
    path.destination = moveTo.GetPosition(invoker);
    // Only a fixed point is converted; the other target kinds are used as they resolve. For an
    // unrotated, unscaled object at (5,0,0), the point (0,0,2) becomes (5,0,2).
    if (moveTo.target == TargetPosition::Target::Position && space == Engine::Space::Self)
        path.destination = moved.TransformPoint(path.destination);
    // With Invoker chosen, the destination takes the place of the look point, so the object turns
    // towards where it is going.
    const Engine::Vector3 lookPoint =
        lookAt.target == TargetPosition::Target::Invoker ? path.destination : lookAt.GetPosition(invoker);
    // Measured from the start, not from the moving position, so the end rotation is fixed for the
    // whole run.
    const Engine::Vector3 lookDirection = lookPoint - path.start;
    // Looking at its own position gives no direction: the object keeps its rotation.
    path.endRotation = lookDirection.SqrMagnitude() > 0.0f ? Engine::Quaternion::LookRotation(lookDirection)
                                                           : path.startRotation;
    return path;
}

void ActionTransformMove::Place(Engine::Transform& moved, const Path& path, float t) const
{
    // t may leave the range 0 to 1: from x = 0 to x = 10, t = 1.1 gives 11 until the curve comes
    // back.
    moved.SetPosition(path.start + (path.destination - path.start) * t);
    if (rotate)
        moved.SetRotation(Engine::Quaternion::SlerpUnclamped(path.startRotation, path.endRotation, t));
}

bool ActionTransformMove::InstantExecute(const Target& invoker, ActionSpan actions, int index)
{
    (void)actions;
    (void)index;
    forceStop = false;
    Engine::Transform* transform = target.GetTransform(invoker.Get());
    if (transform == nullptr)
        return true;
    // `> 0` is false for NaN too: a bad duration finishes at once instead of dividing by it.
    if (duration.GetValue(invoker.Get()) > 0.0f)
        return false;
    const Path path = PlanPath(*transform, invoker.Get());
    Place(*transform, path, 1.0f);
    // start + (destination - start) can round to a slightly different point, so the exact one is
    // written last.
    transform->SetPosition(path.destination);
    return true;
}

Engine::Routine ActionTransformMove::Execute(Target invoker, ActionSpan actions, int index)
{
    (void)actions;
    (void)index;
    forceStop = false;
    Engine::Transform* transform = target.GetTransform(invoker.Get());
    if (transform == nullptr)
    {
        co_yield 0;
        co_return;
    }

    const Engine::Ref<Engine::Transform> moved(transform);
    // The callback runs on later frames, when the action or the moved object may be gone, so it
    // holds Refs and tests them before use.
    const Engine::Ref<ActionTransformMove> self(this);
    const Path path = PlanPath(*transform, invoker.Get());
    Engine::Routine frames = EasedProgress{duration.GetValue(invoker.Get()), easing}.Run(
        [self, moved, path](float t)
        {
            if (!self || self->forceStop || !moved)
                return false;
            self->Place(*moved.Get(), path, t);
            return true;
        });
    co_yield std::move(frames);

    if (Engine::Transform* current = moved.Get(); current != nullptr && !forceStop)
        current->SetPosition(path.destination);
    co_yield 0;
}

void ActionTransformMove::Stop()
{
    forceStop = true;
}

void ActionTransformMove::Reflect(Engine::TypeBuilder<ActionTransformMove>& type)
{
    type.Name("Loomwork.Core.ActionTransformMove")
        .Base<IAction>()
        .Field("target", &ActionTransformMove::target)
        .Field("moveTo", &ActionTransformMove::moveTo)
        .Field("rotate", &ActionTransformMove::rotate)
        .Field("lookAt", &ActionTransformMove::lookAt)
        .Field("space", &ActionTransformMove::space)
        .Choices({"self", "world"})
        .Field("duration", &ActionTransformMove::duration)
        .Field("easing", &ActionTransformMove::easing);
}

} // namespace Loomwork::Core
