/*
 * Destruction happens inside InstantExecute: the target is resolved against the invoker and handed
 * to the engine. When nothing resolves, the action still reports itself done with true.
 */
#include "loomwork/core/actions/ActionDestroy.h"

namespace Loomwork::Core
{

bool ActionDestroy::InstantExecute(const Target& invoker, ActionSpan actions, int index)
{
    (void)actions;
    (void)index;
    if (Engine::GameObject* object = target.GetGameObject(invoker.Get()))
        Engine::Object::Destroy(object);
    return true;
}

void ActionDestroy::Reflect(Engine::TypeBuilder<ActionDestroy>& type)
{
    type.Name("Loomwork.Core.ActionDestroy").Base<IAction>().Field("target", &ActionDestroy::target);
}

} // namespace Loomwork::Core
