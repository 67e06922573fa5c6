#pragma once

#include "loomwork/core/igniters/HoverIgniter.h"

namespace Loomwork::Core
{

// Fires when the mouse stops hovering over its object's collider.
class IgniterMouseExit : public HoverIgniter
{
    ENGINE_COMPONENT(IgniterMouseExit, HoverIgniter)

public:
    static void Reflect(Engine::TypeBuilder<IgniterMouseExit>& type)
    {
        type.Name("Loomwork.Core.IgniterMouseExit").Base<Igniter>();
    }

protected:
    void OnHoverExit() override { ExecuteTrigger(); }
};

} // namespace Loomwork::Core
