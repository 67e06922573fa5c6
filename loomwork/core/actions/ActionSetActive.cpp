/*
 * Resolves the target against the invoker and writes the configured flag to it in one instant
 * step. Running it again with the same setting writes the same value, unlike a toggle.
 */
#include "loomwork/core/actions/ActionSetActive.h"

namespace Loomwork::Core
{

bool ActionSetActive::InstantExecute(const Target& invoker, ActionSpan actions, int index)
{
    (void)actions;
    (void)index;
    if (Engine::GameObject* object = target.GetGameObject(invoker.Get()))
        object->SetActive(active);
    return true;
}

void ActionSetActive::Reflect(Engine::TypeBuilder<ActionSetActive>& type)
{
    type.Name("Loomwork.Core.ActionSetActive")
        .Base<IAction>()
        .Field("target", &ActionSetActive::target)
        .Field("active", &ActionSetActive::active);
}

} // namespace Loomwork::Core
