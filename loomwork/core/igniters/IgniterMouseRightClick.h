#pragma once

#include "loomwork/core/igniters/MouseClickIgniter.h"

namespace Loomwork::Core
{

// Fires on a UI pointer click on its object with the right button (single or double click).
class IgniterMouseRightClick : public MouseClickIgniter
{
    ENGINE_COMPONENT(IgniterMouseRightClick, MouseClickIgniter)

public:
    IgniterMouseRightClick() : MouseClickIgniter(Engine::PointerEventData::InputButton::Right) {}

    static void Reflect(Engine::TypeBuilder<IgniterMouseRightClick>& type)
    {
        type.Name("Loomwork.Core.IgniterMouseRightClick");
        ReflectFields(type);
    }
};

} // namespace Loomwork::Core
