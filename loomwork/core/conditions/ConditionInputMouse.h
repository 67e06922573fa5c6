#pragma once

#include <cstdint>

#include "engine/reflection/Reflect.h"
#include "loomwork/core/conditions/ICondition.h"

namespace Loomwork::Core
{

// Whether a mouse button is held, went down this frame or went up this frame.
class ConditionInputMouse : public ICondition
{
    ENGINE_COMPONENT(ConditionInputMouse, ICondition)

public:
    enum class MOUSE_BUTTON : std::int32_t
    {
        LeftButton = 0,
        RightButton = 1,
        MiddleButton = 2
    };

    enum class STATE : std::int32_t
    {
        BeingPressed = 0,
        JustPressed = 1,
        JustReleased = 2
    };

    MOUSE_BUTTON button = MOUSE_BUTTON::LeftButton;
    STATE state = STATE::BeingPressed;

    using ICondition::Check;
    bool Check() override;

    static void Reflect(Engine::TypeBuilder<ConditionInputMouse>& type);
};

} // namespace Loomwork::Core
