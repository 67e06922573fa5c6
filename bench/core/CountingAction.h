#pragma once

#include "loomwork/core/actions/IAction.h"

namespace Loomwork::Core::Bench
{

// An instant action that only counts its runs: what a list costs without the work of its actions.
class CountingAction : public IAction
{
    ENGINE_COMPONENT(CountingAction, IAction)

public:
    long count = 0;

    using IAction::InstantExecute;
    bool InstantExecute(const Target&, ActionSpan, int) override
    {
        ++count;
        return true;
    }
};

} // namespace Loomwork::Core::Bench
