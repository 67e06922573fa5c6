/*
 * Maps the chosen button and state to the matching mouse query of the engine, using the button's
 * enumeration value directly as the engine's index.
 */
#include "loomwork/core/conditions/ConditionInputMouse.h"

#include "engine/input/Input.h"

namespace Loomwork::Core
{

bool ConditionInputMouse::Check()
{
    // The engine numbers its mouse buttons as this enumeration does: 0 left, 1 right, 2 middle.
    const int engineButton = static_cast<int>(button);
    switch (state)
    {
    case STATE::BeingPressed:
        return Engine::Input::GetMouseButton(engineButton);
    case STATE::JustPressed:
        return Engine::Input::GetMouseButtonDown(engineButton);
    case STATE::JustReleased:
        return Engine::Input::GetMouseButtonUp(engineButton);
    }
    // Reached for a state number outside the enumeration, which fails.
    return false;
}

void ConditionInputMouse::Reflect(Engine::TypeBuilder<ConditionInputMouse>& type)
{
    // Both name lists keep the order of their enumerations, so middleButton, the third, matches
    // value 2.
    type.Name("Loomwork.Core.ConditionInputMouse")
        .Base<ICondition>()
        .Field("button", &ConditionInputMouse::button)
        .Choices({"leftButton", "rightButton", "middleButton"})
        .Field("state", &ConditionInputMouse::state)
        .Choices({"beingPressed", "justPressed", "justReleased"});
}

} // namespace Loomwork::Core
