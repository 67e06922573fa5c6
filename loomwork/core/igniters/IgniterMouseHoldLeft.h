#pragma once

#include "loomwork/core/igniters/MouseHoldIgniter.h"

namespace Loomwork::Core
{

// Fires when the left mouse button was held on the object longer than the hold time.
class IgniterMouseHoldLeft : public MouseHoldIgniter
{
    ENGINE_COMPONENT(IgniterMouseHoldLeft, MouseHoldIgniter)

public:
    static constexpr int MOUSE_BUTTON = 0;

    IgniterMouseHoldLeft() : MouseHoldIgniter(MOUSE_BUTTON) {}

    static void Reflect(Engine::TypeBuilder<IgniterMouseHoldLeft>& type)
    {
        type.Name("Loomwork.Core.IgniterMouseHoldLeft");
        ReflectFields(type);
    }
};

} // namespace Loomwork::Core
