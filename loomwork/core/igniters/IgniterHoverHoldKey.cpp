/*
 * Runs the shared key hold rule only while the mouse is over the object, and fires when the rule
 * reports a completed hold.
 */
#include "loomwork/core/igniters/IgniterHoverHoldKey.h"

namespace Loomwork::Core
{

void IgniterHoverHoldKey::OnHoverFrame()
{
    // HoverIgniter calls OnHoverExit before this, so in the frame the mouse leaves, the press is
    // already cancelled.
    if (isMouseOver && AdvanceKeyHold(keyCode, holdTime, execute, HoldClock(timeMode), downTime, isPressing))
        ExecuteTrigger();
}

void IgniterHoverHoldKey::Reflect(Engine::TypeBuilder<IgniterHoverHoldKey>& type)
{
    type.Name("Loomwork.Core.IgniterHoverHoldKey")
        .Base<Igniter>()
        .Field("keyCode", &IgniterHoverHoldKey::keyCode)
        .Field("holdTime", &IgniterHoverHoldKey::holdTime)
        .AtLeast(0)
        .Field("timeMode", &IgniterHoverHoldKey::timeMode)
        .Choices({"Game", "Unscaled"})
        .Field("execute", &IgniterHoverHoldKey::execute)
        .Choices({"OnKeyUp", "OnTimeout"});
}

} // namespace Loomwork::Core
