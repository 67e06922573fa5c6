/*
 * Calls a step once per frame with the eased share of elapsed time, until time runs out or the
 * step returns false.
 */
#include "loomwork/core/actions/EasedProgress.h"

#include "engine/routines/Waits.h"
#include "engine/time/Time.h"

namespace Loomwork::Core
{

namespace
{

double Now(bool realTime)
{
    return realTime ? Engine::Time::RealTime() : Engine::Time::GameTime();
}

// Both parameters are taken by value because the routine can outlive the EasedProgress it was
// started from.
Engine::Routine Frames(EasedProgress progress, std::function<bool(float t)> step)
{
    const double start = Now(progress.realTime);
    // `> 0` is false for NaN too: a bad duration ends at once instead of dividing by it.
    if (!(progress.seconds > 0.0f))
        co_return;
    for (;;)
    {
        const double elapsed = Now(progress.realTime) - start;
        // Tested before the step: over 2 seconds, 0.5 elapsed gives fraction 0.25, but at 2 the
        // step is not called, so callers set the end state.
        if (elapsed >= static_cast<double>(progress.seconds))
            co_return;
        const float fraction = static_cast<float>(elapsed / static_cast<double>(progress.seconds));
        if (!step(Easing::GetEase(progress.easing, 0.0f, 1.0f, fraction)))
            co_return;
        co_yield Engine::WaitFrame{};
    }
}

} // namespace

Engine::Routine EasedProgress::Run(std::function<bool(float t)> step) const
{
    return Frames(*this, std::move(step));
}

} // namespace Loomwork::Core
