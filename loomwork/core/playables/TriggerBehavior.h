#pragma once

#include "loomwork/core/playables/IGenericBehavior.h"
#include "loomwork/core/triggers/Trigger.h"

namespace Loomwork::Playables
{

// Runs the bound Trigger with the timeline's owner as invoker.
class TriggerBehavior : public IGenericBehavior<Core::Trigger>
{
public:
    void Execute() override
    {
        if (Core::Trigger* trigger = interactable.Get())
            trigger->Execute(invoker.Get(), Core::Parameters::None());
    }
};

} // namespace Loomwork::Playables
