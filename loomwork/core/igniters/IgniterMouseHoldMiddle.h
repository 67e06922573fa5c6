#pragma once

#include "loomwork/core/igniters/MouseHoldIgniter.h"

namespace Loomwork::Core
{

// Fires when the middle mouse button was held on the object longer than the hold time.
class IgniterMouseHoldMiddle : public MouseHoldIgniter
{
    ENGINE_COMPONENT(IgniterMouseHoldMiddle, MouseHoldIgniter)

public:
    static constexpr int MOUSE_BUTTON = 2;

    IgniterMouseHoldMiddle() : MouseHoldIgniter(MOUSE_BUTTON) {}

    static void Reflect(Engine::TypeBuilder<IgniterMouseHoldMiddle>& type)
    {
        type.Name("Loomwork.Core.IgniterMouseHoldMiddle");
        ReflectFields(type);
    }
};

} // namespace Loomwork::Core
