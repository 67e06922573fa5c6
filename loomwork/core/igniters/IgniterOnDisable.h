#pragma once

#include "loomwork/core/triggers/Igniter.h"

namespace Loomwork::Core
{

// Fires each time it is disabled, with its own object as invoker; the trigger accepts it even when
// it was disabled in the same frame.
class IgniterOnDisable : public Igniter
{
    ENGINE_COMPONENT(IgniterOnDisable, Igniter)

public:
    void OnDisabled() override { ExecuteTrigger(); }

    static void Reflect(Engine::TypeBuilder<IgniterOnDisable>& type)
    {
        type.Name("Loomwork.Core.IgniterOnDisable").Base<Igniter>();
    }
};

} // namespace Loomwork::Core
