/*
 * Forwards static calls to the clock of the world running on the calling thread, looked up on each
 * call so that nothing is cached from one world to the next. Getters fall back to a fixed value
 * when there is no clock. Setters pass the value on and log a warning when the clock refuses it.
 */
#include "engine/time/Time.h"

#include <fmt/format.h>

#include "engine/log/Log.h"
#include "engine/time/Clock.h"

namespace Engine
{

double Time::GameTime()
{
    const Clock* clock = Clock::Current();
    // While a fixed step runs, the clock answers with its fixed time here.
    return clock != nullptr ? clock->GameTime() : 0.0;
}
float Time::DeltaTime()
{
    const Clock* clock = Clock::Current();
    return clock != nullptr ? clock->DeltaTime() : 0.0f;
}
double Time::RealTime()
{
    const Clock* clock = Clock::Current();
    return clock != nullptr ? clock->RealTime() : 0.0;
}
float Time::RealDeltaTime()
{
    const Clock* clock = Clock::Current();
    return clock != nullptr ? clock->RealDeltaTime() : 0.0f;
}
float Time::TimeScale()
{
    const Clock* clock = Clock::Current();
    return clock != nullptr ? clock->TimeScale() : 1.0f;
}
float Time::FixedDeltaTime()
{
    const Clock* clock = Clock::Current();
    // The fallback is 0.02, not 0, since a step of 0 means fixed steps are off.
    return clock != nullptr ? clock->FixedDeltaTime() : Clock::DEFAULT_FIXED_STEP;
}
double Time::FixedTime()
{
    const Clock* clock = Clock::Current();
    return clock != nullptr ? clock->FixedTime() : 0.0;
}
std::int64_t Time::FrameCount()
{
    const Clock* clock = Clock::Current();
    return clock != nullptr ? clock->FrameCount() : 0;
}
bool Time::InFixedStep()
{
    const Clock* clock = Clock::Current();
    return clock != nullptr ? clock->InFixedStep() : false;
}

void Time::SetTimeScale(float scale)
{
    Clock* clock = Clock::Current();
    if (clock == nullptr)
        return;
    // A refused scale leaves the old one in place. An accepted one counts from the next
    // BeginFrame, as this frame's delta is already computed.
    if (!clock->SetTimeScale(scale))
        Log::Warning(fmt::format("Time scale must be a finite value of 0 or more, not {}", scale));
}

void Time::SetFixedDeltaTime(float step)
{
    Clock* clock = Clock::Current();
    if (clock == nullptr)
        return;
    if (!clock->SetFixedDeltaTime(step))
        Log::Warning(fmt::format("Fixed time step must be a finite value of 0 or more, not {}", step));
}

} // namespace Engine
