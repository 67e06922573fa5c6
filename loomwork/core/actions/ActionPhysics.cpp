/*
 * Gives the target's rigid body one push per run, with forceMode passed through unchanged. A
 * target without a body also returns true, so nothing is left pending.
 */
#include "loomwork/core/actions/ActionPhysics.h"

#include "engine/physics/Rigidbody.h"

namespace Loomwork::Core
{

bool ActionPhysics::InstantExecute(const Target& invoker, ActionSpan actions, int index)
{
    (void)actions;
    (void)index;
    auto* body = target.GetComponent<Engine::Rigidbody>(invoker.Get());
    if (body == nullptr)
        return true;
    // With Self, a force of (0, 0, 5) on a body turned 90 degrees about y pushes along the world x
    // axis; with World it pushes along world z.
    if (spaceMode == Engine::Space::Self)
        body->AddRelativeForce(force, forceMode);
    else
        body->AddForce(force, forceMode);
    return true;
}

void ActionPhysics::Reflect(Engine::TypeBuilder<ActionPhysics>& type)
{
    type.Name("Loomwork.Core.ActionPhysics")
        .Base<IAction>()
        .Field("force", &ActionPhysics::force)
        .Field("target", &ActionPhysics::target)
        .Field("forceMode", &ActionPhysics::forceMode)
        .Field("spaceMode", &ActionPhysics::spaceMode)
        .Choices({"self", "world"});
}

} // namespace Loomwork::Core
