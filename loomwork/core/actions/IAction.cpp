#include "loomwork/core/actions/IAction.h"

namespace Loomwork::Core
{

bool IAction::InstantExecute(const Target& target, ActionSpan actions, int index)
{
    (void)target;
    (void)actions;
    (void)index;
    return false;
}

bool IAction::InstantExecute(const Target& target, ActionSpan actions, int index,
                             const Parameters& parameters)
{
    (void)parameters;
    return InstantExecute(target, actions, index);
}

Engine::Routine IAction::Execute(Target target, ActionSpan actions, int index)
{
    (void)target;
    (void)actions;
    (void)index;
    co_yield 0;
}

// Handing back the three-argument routine itself relays every value it produces, without a
// routine of its own in between.
Engine::Routine IAction::Execute(Target target, ActionSpan actions, int index, Parameters parameters)
{
    (void)parameters;
    return Execute(std::move(target), actions, index);
}

void IAction::Stop() {}

} // namespace Loomwork::Core
