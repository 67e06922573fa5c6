#pragma once

#include "loomwork/core/igniters/MouseClickIgniter.h"

namespace Loomwork::Core
{

// Fires on a UI pointer click on its object with the left button (single or double click).
class IgniterMouseLeftClick : public MouseClickIgniter
{
    ENGINE_COMPONENT(IgniterMouseLeftClick, MouseClickIgniter)

public:
    IgniterMouseLeftClick() : MouseClickIgniter(Engine::PointerEventData::InputButton::Left) {}

    static void Reflect(Engine::TypeBuilder<IgniterMouseLeftClick>& type)
    {
        type.Name("Loomwork.Core.IgniterMouseLeftClick");
        ReflectFields(type);
    }
};

} // namespace Loomwork::Core
