#pragma once

#include "loomwork/core/triggers/Igniter.h"

namespace Loomwork::Core
{

// Fires each time it is enabled, with its own object as invoker.
class IgniterOnEnable : public Igniter
{
    ENGINE_COMPONENT(IgniterOnEnable, Igniter)

public:
    void OnEnabled() override { ExecuteTrigger(); }

    static void Reflect(Engine::TypeBuilder<IgniterOnEnable>& type)
    {
        type.Name("Loomwork.Core.IgniterOnEnable").Base<Igniter>();
    }
};

} // namespace Loomwork::Core
