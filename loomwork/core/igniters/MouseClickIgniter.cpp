/*
 * Filters clicks by button; a double click igniter also measures each against lastClickTime, which
 * only an arming click sets.
 */
#include "loomwork/core/igniters/MouseClickIgniter.h"

#include "engine/time/Time.h"

namespace Loomwork::Core
{

void MouseClickIgniter::OnPointerClick(Engine::PointerEventData& eventData)
{
    if (eventData.button != button)
        return;
    if (clickType == ClickType::DoubleClick)
    {
        const double now = Engine::Time::GameTime();
        // Clicks at 10.0, 10.3 and 10.5: the first arms, the second fires, the third re-arms.
        if (now - lastClickTime >= DOUBLE_CLICK_TIME)
        {
            lastClickTime = now;
            return;
        }
    }
    ExecuteTrigger();
}

} // namespace Loomwork::Core
