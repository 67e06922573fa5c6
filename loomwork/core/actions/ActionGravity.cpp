/*
 * Gravity is read from its property at the moment the action runs, resolved against the invoker,
 * and written to the physics world in a single instant step.
 */
#include "loomwork/core/actions/ActionGravity.h"

#include "engine/physics/Physics.h"

namespace Loomwork::Core
{

bool ActionGravity::InstantExecute(const Target& invoker, ActionSpan actions, int index)
{
    (void)actions;
    (void)index;
    Engine::Physics::SetGravity(gravity.GetValue(invoker.Get()));
    return true;
}

void ActionGravity::Reflect(Engine::TypeBuilder<ActionGravity>& type)
{
    type.Name("Loomwork.Core.ActionGravity").Base<IAction>().Field("gravity", &ActionGravity::gravity);
}

} // namespace Loomwork::Core
