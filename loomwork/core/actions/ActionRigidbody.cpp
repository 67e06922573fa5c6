/*
 * Finds the rigid body on the resolved target and overwrites three of its settings in one instant
 * step. A target without a body is left alone and the action still counts as done.
 */
#include "loomwork/core/actions/ActionRigidbody.h"

#include "engine/physics/Rigidbody.h"

namespace Loomwork::Core
{

bool ActionRigidbody::InstantExecute(const Target& invoker, ActionSpan actions, int index)
{
    (void)actions;
    (void)index;
    auto* body = target.GetComponent<Engine::Rigidbody>(invoker.Get());
    if (body == nullptr)
        return true;
    // An action left at its defaults is not neutral: it sets the mass to 1, turns gravity off and
    // makes the body non-kinematic.
    body->SetMass(mass);
    body->SetUseGravity(useGravity);
    body->SetKinematic(isKinematic);
    return true;
}

void ActionRigidbody::Reflect(Engine::TypeBuilder<ActionRigidbody>& type)
{
    type.Name("Loomwork.Core.ActionRigidbody")
        .Base<IAction>()
        .Field("target", &ActionRigidbody::target)
        .Field("changeMass", &ActionRigidbody::changeMass)
        .Field("changeUseGravity", &ActionRigidbody::changeUseGravity)
        .Field("changeIsKinematic", &ActionRigidbody::changeIsKinematic)
        .Field("mass", &ActionRigidbody::mass)
        .AtLeast(0)
        .Field("useGravity", &ActionRigidbody::useGravity)
        .Field("isKinematic", &ActionRigidbody::isKinematic);
}

} // namespace Loomwork::Core
