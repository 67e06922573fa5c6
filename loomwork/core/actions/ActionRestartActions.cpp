/*
 * Execute yields one fixed jump and ends; from position 3 it gives 3 - 2147483648 = -2147483645,
 * still below zero.
 */
#include "loomwork/core/actions/ActionRestartActions.h"

namespace Loomwork::Core
{

Engine::Routine ActionRestartActions::Execute(Target target, ActionSpan actions, int index)
{
    (void)target;
    (void)actions;
    (void)index;
    co_yield RESTART_OFFSET;
}

void ActionRestartActions::Reflect(Engine::TypeBuilder<ActionRestartActions>& type)
{
    type.Name("Loomwork.Core.ActionRestartActions").Base<IAction>();
}

} // namespace Loomwork::Core
