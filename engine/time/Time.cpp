#include "engine/time/Time.h"

#include <fmt/format.h>

#include "engine/log/Log.h"
#include "engine/time/Clock.h"

namespace Engine
{

double Time::GameTime()
{
    return Clock::Current() ? Clock::Current()->GameTime() : 0.0;
}
float Time::DeltaTime()
{
    return Clock::Current() ? Clock::Current()->DeltaTime() : 0.0f;
}
double Time::RealTime()
{
    return Clock::Current() ? Clock::Current()->RealTime() : 0.0;
}
float Time::RealDeltaTime()
{
    return Clock::Current() ? Clock::Current()->RealDeltaTime() : 0.0f;
}
float Time::TimeScale()
{
    return Clock::Current() ? Clock::Current()->TimeScale() : 1.0f;
}
float Time::FixedDeltaTime()
{
    return Clock::Current() ? Clock::Current()->FixedDeltaTime() : Clock::DEFAULT_FIXED_STEP;
}
double Time::FixedTime()
{
    return Clock::Current() ? Clock::Current()->FixedTime() : 0.0;
}
std::int64_t Time::FrameCount()
{
    return Clock::Current() ? Clock::Current()->FrameCount() : 0;
}
bool Time::InFixedStep()
{
    return Clock::Current() ? Clock::Current()->InFixedStep() : false;
}

void Time::SetTimeScale(float scale)
{
    Clock* clock = Clock::Current();
    if (clock == nullptr)
        return;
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
