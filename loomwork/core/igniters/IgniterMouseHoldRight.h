#pragma once

#include "loomwork/core/igniters/MouseHoldIgniter.h"

namespace Loomwork::Core
{

// Fires when the right mouse button was held on the object longer than the hold time.
class IgniterMouseHoldRight : public MouseHoldIgniter
{
    ENGINE_COMPONENT(IgniterMouseHoldRight, MouseHoldIgniter)

public:
    static constexpr int MOUSE_BUTTON = 1;

    IgniterMouseHoldRight() : MouseHoldIgniter(MOUSE_BUTTON) {}

    static void Reflect(Engine::TypeBuilder<IgniterMouseHoldRight>& type)
    {
        type.Name("Loomwork.Core.IgniterMouseHoldRight");
        ReflectFields(type);
    }
};

} // namespace Loomwork::Core
