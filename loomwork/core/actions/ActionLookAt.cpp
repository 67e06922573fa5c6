/*
 * Turns the target towards a point, then filters the resulting local Euler angles through a mask
 * of zeros and ones. A missing target ends the action at once.
 */
#include "loomwork/core/actions/ActionLookAt.h"

#include <cmath>

#include "engine/scene/Transform.h"

namespace Loomwork::Core
{

namespace
{

// Gives the factor for one axis: 1 keeps the angle when the entry is within 1e-5 of zero,
// otherwise 0 clears it, so 0.5 freezes as fully as 1.
float Kept(float frozen)
{
    return std::fabs(frozen) < 1e-5f ? 1.0f : 0.0f;
}

} // namespace

bool ActionLookAt::InstantExecute(const Target& invoker, ActionSpan actions, int index)
{
    (void)actions;
    (void)index;
    Engine::Transform* transform = target.GetTransform(invoker.Get());
    if (transform == nullptr)
        return true;
    transform->LookAt(lookAtPosition.GetPosition(invoker.Get()));
    const Engine::Vector3 angles = transform->GetLocalEulerAngles();
    // A frozen axis ends at 0, not at its angle before the turn: with (1, 0, 1), angles (20, 135,
    // 5) become (0, 135, 0).
    transform->SetLocalEulerAngles(Engine::Vector3(angles.x * Kept(freezeRotation.x),
                                                   angles.y * Kept(freezeRotation.y),
                                                   angles.z * Kept(freezeRotation.z)));
    return true;
}

void ActionLookAt::Reflect(Engine::TypeBuilder<ActionLookAt>& type)
{
    type.Name("Loomwork.Core.ActionLookAt")
        .Base<IAction>()
        .Field("target", &ActionLookAt::target)
        .Field("lookAtPosition", &ActionLookAt::lookAtPosition)
        .Field("freezeRotation", &ActionLookAt::freezeRotation);
}

} // namespace Loomwork::Core
