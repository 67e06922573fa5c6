#pragma once

#include <cstdint>

#include "engine/services/WorldServices.h"

namespace Engine
{

// The time of one world: game time (scaled), real time (unscaled), the frame count and the
// fixed-step accumulator. The world advances it once per frame; Time reads the current one.
class Clock
{
public:
    static constexpr float DEFAULT_FIXED_STEP = 0.02f;
    static constexpr int DEFAULT_MAX_FIXED_STEPS = 8;

    Clock();

    // Starts a frame that lasted realDelta seconds of real time (negative or non-finite counts
    // as 0). Game time moves by realDelta times the time scale.
    void BeginFrame(float realDelta);

    // Takes one fixed step from the accumulator when it holds at least one; false when it does
    // not, when the step is 0 or when this frame has already had the most steps allowed. While
    // the step is 0 nothing accumulates, so a step set back later does not fire a burst.
    bool TakeFixedStep();
    void EndFixedSteps() { inFixedStep = false; }

    double GameTime() const { return inFixedStep ? fixedTime : gameTime; }
    double RealTime() const { return realTime; }
    // Inside a fixed step the delta is the step itself, as physics code expects.
    float DeltaTime() const { return inFixedStep ? fixedStep : deltaTime; }
    float RealDeltaTime() const { return realDeltaTime; }
    float TimeScale() const { return timeScale; }
    float FixedDeltaTime() const { return fixedStep; }
    double FixedTime() const { return fixedTime; }
    std::int64_t FrameCount() const { return frameCount; }
    bool InFixedStep() const { return inFixedStep; }
    int MaxFixedStepsPerFrame() const { return maxFixedSteps; }

    // Negative or non-finite values are refused (the value stays) and reported with false.
    bool SetTimeScale(float scale);
    bool SetFixedDeltaTime(float step);
    void SetMaxFixedStepsPerFrame(int steps) { maxFixedSteps = steps < 1 ? 1 : steps; }

    // The clock Time reads: the one of the world running on the calling thread, or nullptr.
    static Clock* Current() { return WorldServices::Current().Find<Clock>(); }

private:
    double gameTime = 0.0;
    double realTime = 0.0;
    double fixedTime = 0.0;
    double accumulator = 0.0;
    float deltaTime = 0.0f;
    float realDeltaTime = 0.0f;
    float timeScale = 1.0f;
    float fixedStep = DEFAULT_FIXED_STEP;
    std::int64_t frameCount = 0;
    int stepsThisFrame = 0;
    int maxFixedSteps = DEFAULT_MAX_FIXED_STEPS;
    bool inFixedStep = false;
};

} // namespace Engine
