#pragma once

#include "loomwork/core/actions/Actions.h"
#include "loomwork/core/playables/IGenericBehavior.h"

namespace Loomwork::Playables
{

// Runs the bound Actions with the timeline's owner as invoker.
class ActionsBehavior : public IGenericBehavior<Core::Actions>
{
public:
    void Execute() override
    {
        if (Core::Actions* actions = interactable.Get())
            actions->Execute(invoker, Core::Parameters::None());
    }
};

} // namespace Loomwork::Playables
