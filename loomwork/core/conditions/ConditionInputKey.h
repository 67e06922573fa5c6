#pragma once

#include <cstdint>

#include "engine/input/KeyCode.h"
#include "engine/reflection/Reflect.h"
#include "loomwork/core/conditions/ICondition.h"

namespace Loomwork::Core
{

// Whether a key is held, went down this frame or went up this frame (by default: the space bar,
// released this frame).
class ConditionInputKey : public ICondition
{
    ENGINE_COMPONENT(ConditionInputKey, ICondition)

public:
    enum class STATE : std::int32_t
    {
        BeingPressed = 0,
        JustPressed = 1,
        JustReleased = 2
    };

    Engine::KeyCode key = Engine::KeyCode::Space;
    STATE state = STATE::JustReleased;

    using ICondition::Check;
    bool Check() override;

    static void Reflect(Engine::TypeBuilder<ConditionInputKey>& type);
};

} // namespace Loomwork::Core
