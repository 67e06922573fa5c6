/*
 * Advances a key hold by one frame, with the caller keeping downTime and isPressing between calls.
 * The caller must pass `now` from the same clock each time, or the difference from downTime means
 * nothing.
 */
#include "loomwork/core/igniters/KeyHoldRule.h"

#include "engine/input/Input.h"
#include "engine/time/Time.h"

namespace Loomwork::Core
{

double HoldClock(HoldTimeMode mode)
{
    return mode == HoldTimeMode::Unscaled ? Engine::Time::RealTime() : Engine::Time::GameTime();
}

bool AdvanceKeyHold(Engine::KeyCode key, float holdTime, KeyHoldExecute execute, double now, double& downTime,
                    bool& isPressing)
{
    bool fires = false;
    // The comparison is strict: pressed at 10 with holdTime 0.5, the hold is not long enough at
    // 10.5 but is at 10.6.
    if (isPressing && holdTime < now - downTime)
    {
        const bool done =
            execute == KeyHoldExecute::OnTimeout ? Engine::Input::GetKey(key) : Engine::Input::GetKeyUp(key);
        if (done)
        {
            isPressing = false;
            fires = true;
        }
    }
    if (Engine::Input::GetKeyDown(key))
    {
        downTime = now;
        isPressing = true;
    }
    // Stays after the firing test, which needs isPressing still set on the release frame.
    if (Engine::Input::GetKeyUp(key))
        isPressing = false;
    return fires;
}

} // namespace Loomwork::Core
