/*
 * Tracks one press in isPressing and downTime: pointer events start and end it, while OnFrame
 * watches for the timeout. Each path that fires clears isPressing first, so a press fires at most
 * once.
 */
#include "loomwork/core/igniters/MouseHoldIgniter.h"

#include "engine/input/Input.h"
#include "engine/time/Time.h"

namespace Loomwork::Core
{

bool MouseHoldIgniter::IsOwnButton(const Engine::PointerEventData& eventData) const
{
    // The event's button is compared by number with the same index that OnFrame passes to
    // GetMouseButton.
    return static_cast<int>(eventData.button) == mouseButton;
}

bool MouseHoldIgniter::HeldLongEnough() const
{
    return holdTime < Engine::Time::GameTime() - downTime;
}

void MouseHoldIgniter::OnFrame()
{
    if (execute != Execute::OnTimeout || !isPressing || !Engine::Input::GetMouseButton(mouseButton))
        return;
    if (!HeldLongEnough())
        return;
    // Without this the igniter would fire again on each later frame of the same hold.
    isPressing = false;
    ExecuteTrigger();
}

void MouseHoldIgniter::OnPointerDown(Engine::PointerEventData& eventData)
{
    if (!IsOwnButton(eventData))
        return;
    isPressing = true;
    downTime = Engine::Time::GameTime();
}

void MouseHoldIgniter::OnPointerUp(Engine::PointerEventData& eventData)
{
    // A press cancelled by the pointer leaving ends here, however long the button was held.
    if (!IsOwnButton(eventData) || !isPressing)
        return;
    isPressing = false;
    if (execute == Execute::OnMouseUp && HeldLongEnough())
        ExecuteTrigger();
}

void MouseHoldIgniter::OnPointerExit(Engine::PointerEventData&)
{
    // Coming back with the button still down does not resume the hold; a new press is needed.
    isPressing = false;
}

} // namespace Loomwork::Core
