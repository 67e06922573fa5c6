#pragma once

#include "loomwork/core/triggers/Igniter.h"

namespace Loomwork::Core
{

// Fires once, before its first frame, with its own object as invoker.
class IgniterStart : public Igniter
{
    ENGINE_COMPONENT(IgniterStart, Igniter)

public:
    void OnFirstFrame() override { ExecuteTrigger(); }

    static void Reflect(Engine::TypeBuilder<IgniterStart>& type)
    {
        type.Name("Loomwork.Core.IgniterStart").Base<Igniter>();
    }
};

} // namespace Loomwork::Core
