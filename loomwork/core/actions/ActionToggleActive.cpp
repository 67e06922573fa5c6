#include "loomwork/core/actions/ActionToggleActive.h"

namespace Loomwork::Core
{

bool ActionToggleActive::InstantExecute(const Target& invoker, ActionSpan actions, int index)
{
    (void)actions;
    (void)index;
    // The object's own flag, not its state in the hierarchy: an object under an inactive parent
    // still flips.
    if (Engine::GameObject* object = target.GetGameObject(invoker.Get()))
        object->SetActive(!object->IsActiveSelf());
    return true;
}

void ActionToggleActive::Reflect(Engine::TypeBuilder<ActionToggleActive>& type)
{
    type.Name("Loomwork.Core.ActionToggleActive")
        .Base<IAction>()
        .Field("target", &ActionToggleActive::target);
}

} // namespace Loomwork::Core
