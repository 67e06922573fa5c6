/*
 * Implements an action that ignores its arguments and returns true, while Reflect exposes the
 * comment text as a content field.
 */
#include "loomwork/core/actions/ActionComment.h"

namespace Loomwork::Core
{

bool ActionComment::InstantExecute(const Target& invoker, ActionSpan actions, int index)
{
    (void)actions;
    (void)index;
    (void)invoker;
    return true;
}

void ActionComment::Reflect(Engine::TypeBuilder<ActionComment>& type)
{
    type.Name("Loomwork.Core.ActionComment").Base<IAction>().Field("comment", &ActionComment::comment);
}

} // namespace Loomwork::Core
