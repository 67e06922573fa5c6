#pragma once

#include "loomwork/core/conditions/Conditions.h"
#include "loomwork/core/playables/IGenericBehavior.h"

namespace Loomwork::Playables
{

// Evaluates the bound Conditions with the timeline's owner as invoker.
class ConditionsBehavior : public IGenericBehavior<Core::Conditions>
{
public:
    void Execute() override
    {
        if (Core::Conditions* conditions = interactable.Get())
            conditions->Interact(invoker, Core::Parameters::None());
    }
};

} // namespace Loomwork::Playables
