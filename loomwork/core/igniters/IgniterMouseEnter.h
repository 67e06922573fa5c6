#pragma once

#include "loomwork/core/igniters/HoverIgniter.h"

namespace Loomwork::Core
{

// Fires when the mouse starts hovering over its object's collider.
class IgniterMouseEnter : public HoverIgniter
{
    ENGINE_COMPONENT(IgniterMouseEnter, HoverIgniter)

public:
    static void Reflect(Engine::TypeBuilder<IgniterMouseEnter>& type)
    {
        type.Name("Loomwork.Core.IgniterMouseEnter").Base<Igniter>();
    }

protected:
    void OnHoverEnter() override { ExecuteTrigger(); }
};

} // namespace Loomwork::Core
