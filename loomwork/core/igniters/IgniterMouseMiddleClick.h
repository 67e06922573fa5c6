#pragma once

#include "loomwork/core/igniters/MouseClickIgniter.h"

namespace Loomwork::Core
{

// Fires on a UI pointer click on its object with the middle button (single or double click).
class IgniterMouseMiddleClick : public MouseClickIgniter
{
    ENGINE_COMPONENT(IgniterMouseMiddleClick, MouseClickIgniter)

public:
    IgniterMouseMiddleClick() : MouseClickIgniter(Engine::PointerEventData::InputButton::Middle) {}

    static void Reflect(Engine::TypeBuilder<IgniterMouseMiddleClick>& type)
    {
        type.Name("Loomwork.Core.IgniterMouseMiddleClick");
        ReflectFields(type);
    }
};

} // namespace Loomwork::Core
