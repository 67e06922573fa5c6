/*
 * Runs the shared key hold rule each frame and fires when the rule reports a completed hold.
 */
#include "loomwork/core/igniters/IgniterKeyHold.h"

namespace Loomwork::Core
{

void IgniterKeyHold::OnFrame()
{
    // downTime is measured on the clock that timeMode selects, so a mode changed during a press
    // would compare times of two clocks.
    if (AdvanceKeyHold(keyCode, holdTime, execute, HoldClock(timeMode), downTime, isPressing))
        ExecuteTrigger();
}

void IgniterKeyHold::Reflect(Engine::TypeBuilder<IgniterKeyHold>& type)
{
    type.Name("Loomwork.Core.IgniterKeyHold")
        .Base<Igniter>()
        .Field("keyCode", &IgniterKeyHold::keyCode)
        .Field("holdTime", &IgniterKeyHold::holdTime)
        .AtLeast(0)
        .Field("timeMode", &IgniterKeyHold::timeMode)
        .Choices({"Game", "Unscaled"})
        .Field("execute", &IgniterKeyHold::execute)
        .Choices({"OnKeyUp", "OnTimeout"});
}

} // namespace Loomwork::Core
