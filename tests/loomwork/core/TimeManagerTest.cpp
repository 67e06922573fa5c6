/*
 * Checks a time manager that keeps one entry per numbered layer and applies the smallest of their
 * current values as the game's time scale. The physics timestep is scaled by the same factor. An
 * entry changes at once or glides to its target over a duration, in which case it is worked out
 * again as frames run.
 */
#include <gtest/gtest.h>

#include "engine/time/Time.h"
#include "loomwork/core/services/TimeManager.h"
#include "tests/support/WorldFixture.h"

namespace Loomwork::Core::Testing
{
namespace
{

// Counts physics steps, to show whether physics runs at all under a given scale.
class PhysicsCounter : public Engine::Component
{
    ENGINE_COMPONENT(PhysicsCounter, Engine::Component)

public:
    int steps = 0;
    void OnPhysicsStep() override { ++steps; }
};

class TimeManagerTest : public Engine::Testing::WorldFixture
{
protected:
    TimeManager& Manager() { return *TimeManager::Instance(); }

    // Runs frames until game time reaches the given value.
    void RunUntilGameTime(double seconds)
    {
        // At scale zero game time stands still, so the cap on frames keeps this loop from running
        // for ever.
        for (int guard = 0; guard < 100000 && Engine::Time::GameTime() < seconds; ++guard)
            Step();
    }
};

TEST_F(TimeManagerTest, SlowestLayerWinsAndLayersSetBackToOneStopHoldingTheGameBack)
{
    Manager().SetTimeScale(0.0f, 200); // an inventory window opens
    EXPECT_FLOAT_EQ(Engine::Time::TimeScale(), 0.0f);
    Manager().SetTimeScale(0.1f, 80); // a hit pause meanwhile
    EXPECT_FLOAT_EQ(Engine::Time::TimeScale(), 0.0f);

    // The lowest value wins whatever the layer number: with 0 and 0.1 the game stands still, and
    // once layer 200 is back at 1, the 0.1 of layer 80 takes over.
    Manager().SetTimeScale(1.0f, 200); // the window closes
    EXPECT_FLOAT_EQ(Engine::Time::TimeScale(), 0.1f);
    EXPECT_FLOAT_EQ(Engine::Time::FixedDeltaTime(), 0.1f * TimeManager::PHYSICS_TIMESTEP);

    Manager().SetTimeScale(1.0f, 80);
    EXPECT_FLOAT_EQ(Engine::Time::TimeScale(), 1.0f);
    EXPECT_EQ(Manager().timeScales.size(), 2u) << "layers are never removed";
}

TEST_F(TimeManagerTest, SmoothEntryFollowsTheSmoothStep)
{
    TimeManager::TimeData entry;
    entry.from = 1.0f;
    entry.to = 0.5f;
    entry.duration = 1.0f;
    entry.startTime = 2.0f;
    EXPECT_FLOAT_EQ(entry.Value(2.0), 1.0f);
    // Halfway, the smooth step is 3 * 0.25 - 2 * 0.125 = 0.5, so the value is 1 + 0.5 * (0.5 - 1)
    // = 0.75. Past the end it stays at the target.
    EXPECT_FLOAT_EQ(entry.Value(2.5), 0.75f);
    EXPECT_FLOAT_EQ(entry.Value(3.0), 0.5f);
    EXPECT_FLOAT_EQ(entry.Value(9.0), 0.5f);
    entry.duration = 0.0f;
    EXPECT_FLOAT_EQ(entry.Value(2.0), 0.5f) << "an instant entry is its target";
}

TEST_F(TimeManagerTest, SmoothChangePassesTheMidpointAndLandsExactlyOnItsTarget)
{
    Manager().SetSmoothTimeScale(0.5f, 1.0f, TimeManager::LAYER_DEFAULT);
    EXPECT_FLOAT_EQ(Engine::Time::TimeScale(), 1.0f) << "the change happens over the next frames";

    RunUntilGameTime(0.5);
    // Recalculated from this frame's game time, just past the midpoint.
    EXPECT_NEAR(Engine::Time::TimeScale(), 0.75f, 0.01f);
    EXPECT_FLOAT_EQ(Engine::Time::TimeScale(), Manager().CurrentScale());

    RunUntilGameTime(1.0);
    // The extra frames let the manager recalculate once the duration is over, so the scale is
    // exactly the target and not a value just short of it.
    Step(2);
    EXPECT_FLOAT_EQ(Engine::Time::TimeScale(), 0.5f);
    EXPECT_FLOAT_EQ(Engine::Time::FixedDeltaTime(), 0.01f);
}

// Layer 5 already stands at 0.2 and glides on from there, which avoids a jump; layer 6 has no
// entry yet.
TEST_F(TimeManagerTest, SmoothChangeStartsFromTheLayersCurrentValue)
{
    Manager().SetTimeScale(0.2f, 5);
    Manager().SetSmoothTimeScale(1.0f, 2.0f, 5);
    EXPECT_FLOAT_EQ(Manager().timeScales.at(5).from, 0.2f);
    Manager().SetSmoothTimeScale(0.5f, 1.0f, 6);
    EXPECT_FLOAT_EQ(Manager().timeScales.at(6).from, 1.0f) << "a new layer starts from 1";
}

TEST_F(TimeManagerTest, ScaleZeroTakesNoPhysicsSteps)
{
    auto* counter = Create("Counter")->AddComponent<PhysicsCounter>();
    Manager().SetTimeScale(0.0f, 200);
    Step(30);
    EXPECT_EQ(counter->steps, 0);
    EXPECT_DOUBLE_EQ(Engine::Time::GameTime(), 0.0);

    // The second half proves that the counter does get called, so the zero above is due to the
    // scale.
    Manager().SetTimeScale(1.0f, 200);
    Step(30);
    EXPECT_GT(counter->steps, 0);
}

TEST_F(TimeManagerTest, RefusesScalesThatAreNegativeOrNotFinite)
{
    Manager().SetTimeScale(0.5f, 1);
    // Both refused values go to the layer that holds 0.5, which must keep it. NaN compares false
    // with everything, so a test for negative numbers alone would let it through.
    Manager().SetTimeScale(-1.0f, 1);
    Manager().SetSmoothTimeScale(std::numeric_limits<float>::quiet_NaN(), 1.0f, 1);
    EXPECT_FLOAT_EQ(Engine::Time::TimeScale(), 0.5f);
    EXPECT_TRUE(CapturedLog().Contains(Engine::LogLevel::Warning, "time scale must be a finite number"));
}

// No frame is stepped between the calls and the checks, so the scale must change within the call
// itself, for a duration of 0 as well as for -2.
TEST_F(TimeManagerTest, NonPositiveDurationIsAnInstantChange)
{
    Manager().SetSmoothTimeScale(0.25f, 0.0f, 3);
    EXPECT_FLOAT_EQ(Engine::Time::TimeScale(), 0.25f);
    Manager().SetSmoothTimeScale(0.5f, -2.0f, 3);
    EXPECT_FLOAT_EQ(Engine::Time::TimeScale(), 0.5f);
}

} // namespace
} // namespace Loomwork::Core::Testing
