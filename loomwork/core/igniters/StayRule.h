#pragma once

#include "engine/time/Time.h"

namespace Loomwork::Core
{

// The stay timers of the volume igniters, on the igniter's own fields (game time, seconds).
// Entering starts the count afresh and re-arms; leaving restarts the count only.
inline void EnterStay(double& startTime, bool& hasBeenExecuted)
{
    startTime = Engine::Time::GameTime();
    hasBeenExecuted = false;
}

inline void LeaveStay(double& startTime)
{
    startTime = Engine::Time::GameTime();
}

// True once per entry, the first time the stay has lasted longer than `duration`.
inline bool StayExpired(float duration, double startTime, bool& hasBeenExecuted)
{
    if (hasBeenExecuted || Engine::Time::GameTime() <= startTime + duration)
        return false;
    hasBeenExecuted = true;
    return true;
}

} // namespace Loomwork::Core
