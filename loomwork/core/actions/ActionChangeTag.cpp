/*
 * Resolves the target against the invoker, sets its tag, and describes the action's fields to the
 * registry.
 */
#include "loomwork/core/actions/ActionChangeTag.h"

namespace Loomwork::Core
{

bool ActionChangeTag::InstantExecute(const Target& invoker, ActionSpan actions, int index)
{
    (void)actions;
    (void)index;
    // With no object found the tag change is skipped, yet the action still returns true.
    if (Engine::GameObject* object = target.GetGameObject(invoker.Get()))
        object->SetTag(newTag);
    return true;
}

void ActionChangeTag::Reflect(Engine::TypeBuilder<ActionChangeTag>& type)
{
    type.Name("Loomwork.Core.ActionChangeTag")
        .Base<IAction>()
        .Field("target", &ActionChangeTag::target)
        .Field("newTag", &ActionChangeTag::newTag);
}

} // namespace Loomwork::Core
