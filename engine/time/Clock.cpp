#include "engine/time/Clock.h"

#include <cmath>

namespace Engine
{

Clock::Clock() = default;

void Clock::BeginFrame(float realDelta)
{
    if (!std::isfinite(realDelta) || realDelta < 0.0f)
        realDelta = 0.0f;
    ++frameCount;
    realDeltaTime = realDelta;
    deltaTime = realDelta * timeScale;
    realTime += realDelta;
    gameTime += deltaTime;
    stepsThisFrame = 0;
    inFixedStep = false;
    if (fixedStep > 0.0f)
    {
        accumulator += deltaTime;
    }
    else
    {
        accumulator = 0.0;
    }
}

bool Clock::TakeFixedStep()
{
    if (fixedStep <= 0.0f)
    {
        accumulator = 0.0;
        inFixedStep = false;
        return false;
    }
    // A tiny tolerance keeps a frame delta equal to the step (0.02 + 0.02 ...) from missing a
    // step through rounding.
    const double step = fixedStep;
    if (accumulator + 1e-9 < step)
    {
        inFixedStep = false;
        return false;
    }
    if (stepsThisFrame >= maxFixedSteps)
    {
        // A frame far longer than the step would otherwise pile up steps frame after frame; what
        // could not be stepped is dropped, keeping less than one step.
        accumulator = std::fmod(accumulator, step);
        inFixedStep = false;
        return false;
    }
    accumulator -= step;
    if (accumulator < 0.0)
        accumulator = 0.0;
    fixedTime += step;
    ++stepsThisFrame;
    inFixedStep = true;
    return true;
}

bool Clock::SetTimeScale(float scale)
{
    if (!std::isfinite(scale) || scale < 0.0f)
        return false;
    timeScale = scale;
    return true;
}

bool Clock::SetFixedDeltaTime(float step)
{
    if (!std::isfinite(step) || step < 0.0f)
        return false;
    fixedStep = step;
    if (step == 0.0f)
        accumulator = 0.0;
    return true;
}

} // namespace Engine
