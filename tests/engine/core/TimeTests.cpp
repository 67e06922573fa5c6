/*
 * Checks how frame deltas become game time, real time and fixed physics steps. Tests step the
 * fixture's world by frames of 1/60 s, or by a delta of their own, then read the static Time
 * functions and the number of physics steps a component has counted. Changes to time scale and
 * step length act on the frames stepped after them.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/time/Clock.h"
#include "engine/time/Time.h"
#include "tests/support/WorldFixture.h"

namespace Engine::Testing
{
namespace
{

class StepCounter : public Component
{
    ENGINE_COMPONENT(StepCounter, Component)

public:
    int steps = 0;
    float lastDelta = 0.0f;
    void OnPhysicsStep() override
    {
        ++steps;
        // Read inside the physics step, where DeltaTime gives the fixed step and not the frame's
        // delta.
        lastDelta = Time::DeltaTime();
    }
};

class TimeTest : public WorldFixture
{
protected:
    void SetUp() override
    {
        WorldFixture::SetUp();
        counter = Create("Counter")->AddComponent<StepCounter>();
    }
    StepCounter* counter = nullptr;
};

TEST_F(TimeTest, GameAndRealTimeAdvanceWithTheFrame)
{
    Step(60);
    EXPECT_NEAR(Time::GameTime(), 1.0, 1e-5);
    EXPECT_NEAR(Time::RealTime(), 1.0, 1e-5);
    EXPECT_FLOAT_EQ(Time::DeltaTime(), FRAME_DELTA);
    EXPECT_EQ(Time::FrameCount(), 60);
    EXPECT_EQ(counter->steps, 50); // one second of 0.02 s steps
    EXPECT_FLOAT_EQ(counter->lastDelta, 0.02f);

    // Half speed over 60 frames adds 0.5 s of game time to the 1.0 so far, but a full second of
    // real time.
    Time::SetTimeScale(0.5f);
    Step(60);
    EXPECT_NEAR(Time::GameTime(), 1.5, 1e-5);
    EXPECT_NEAR(Time::RealTime(), 2.0, 1e-5);
    EXPECT_FLOAT_EQ(Time::RealDeltaTime(), FRAME_DELTA);
    EXPECT_FLOAT_EQ(Time::DeltaTime(), FRAME_DELTA * 0.5f);
}

TEST_F(TimeTest, ScaleZeroTakesNoFixedStepsAndFreezesGameTime)
{
    Time::SetTimeScale(0.0f);
    Step(120);
    EXPECT_EQ(counter->steps, 0);
    EXPECT_EQ(Time::GameTime(), 0.0);
    EXPECT_NEAR(Time::RealTime(), 2.0, 1e-5);
}

TEST_F(TimeTest, AZeroStepTakesNoStepsAndNoBurstAfterwards)
{
    Time::SetFixedDeltaTime(0.0f);
    Step(120);
    EXPECT_EQ(counter->steps, 0);
    Time::SetFixedDeltaTime(0.02f);
    // One frame of 1/60 s is under 0.02 s, so no step is due; two more bring the sum to 0.05 s,
    // which pays for two steps.
    Step(1);
    EXPECT_EQ(counter->steps, 0) << "nothing piled up while the step was 0";
    Step(2);
    EXPECT_EQ(counter->steps, 2);
}

TEST_F(TimeTest, FixedStepsPerFrameAreCapped)
{
    // 5 s would be 250 steps of 0.02 s without the cap.
    GetWorld().Step(5.0f); // a long stall
    EXPECT_EQ(counter->steps, Clock::DEFAULT_MAX_FIXED_STEPS);
    GetWorld().Step(0.02f);
    EXPECT_LE(counter->steps, Clock::DEFAULT_MAX_FIXED_STEPS + 2) << "the stall is not paid back later";
}

TEST_F(TimeTest, InvalidValuesAreRefused)
{
    struct Case
    {
        float value;
    };
    for (Case bad : {Case{-1.0f}, Case{std::numeric_limits<float>::quiet_NaN()},
                     Case{std::numeric_limits<float>::infinity()}})
    {
        Time::SetTimeScale(bad.value);
        Time::SetFixedDeltaTime(bad.value);
        EXPECT_EQ(Time::TimeScale(), 1.0f);
        EXPECT_EQ(Time::FixedDeltaTime(), 0.02f);
    }
    // Three bad values through two setters give six warnings.
    EXPECT_EQ(CapturedLog().Count(LogLevel::Warning), 6u);
    GetWorld().Step(-1.0f); // a bad frame delta counts as 0
    EXPECT_EQ(Time::RealTime(), 0.0);
}

TEST_F(TimeTest, RunHelpersStopAtQuitAndAtTheFrameBound)
{
    // 0.5 s takes 30 frames of 1/60 s.
    EXPECT_EQ(GetWorld().RunForGameSeconds(0.5, 1000), 30);
    Time::SetTimeScale(0.0f);
    EXPECT_EQ(GetWorld().RunForGameSeconds(10.0, 25), 25) << "a frozen clock is bounded by maxFrames";
    GetWorld().RequestQuit();
    EXPECT_EQ(GetWorld().RunFrames(10), 0);
}

} // namespace
} // namespace Engine::Testing
