/*
 * Pins the numeric behaviour of Mathf and of the vector SmoothDamp, with much attention to the
 * edges: reversed or equal bounds, NaN, infinity, ties, zero lengths and zero time steps. The
 * damping tests feed each result and the updated velocity back into the next call, as a frame loop
 * would, and check the path on the way as well as its end.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "tests/engine/math/MathTestSupport.h"

namespace Engine
{
namespace
{

TEST(MathfClamp, ReversedBoundsGiveTheMinimum)
{
    EXPECT_EQ(Mathf::Clamp(5.0F, 0.0F, 10.0F), 5.0F);
    EXPECT_EQ(Mathf::Clamp(-5.0F, 0.0F, 10.0F), 0.0F);
    EXPECT_EQ(Mathf::Clamp(50.0F, 0.0F, 10.0F), 10.0F);
    for (const float v : {-100.0F, 3.0F, 5.0F, 7.0F, 100.0F})
    {
        EXPECT_EQ(Mathf::Clamp(v, 5.0F, 3.0F), 5.0F) << v;
    }
    EXPECT_EQ(Mathf::Clamp(4, 9, 2), 9);
    EXPECT_EQ(Mathf::Clamp(2.5F, 0, 1), 1.0F); // mixed literals pick the float form
    EXPECT_EQ(Mathf::Clamp(-7, 0, 3), 0);
    // NaN fails every ordered comparison, yet the result must still lie within the bounds; it
    // gives the minimum.
    EXPECT_EQ(Mathf::Clamp(std::nanf(""), 0.0F, 1.0F), 0.0F);
}

TEST(MathfInterpolation, InverseLerpAndSmoothStepAreClampedAndDefinedForEqualBounds)
{
    // Equal bounds would divide by zero, so the result is fixed at 0.
    EXPECT_EQ(Mathf::InverseLerp(2, 2, 5), 0.0F);
    EXPECT_EQ(Mathf::InverseLerp(2, 4, 3), 0.5F);
    EXPECT_EQ(Mathf::InverseLerp(4, 2, 3.5F), 0.25F);
    EXPECT_EQ(Mathf::InverseLerp(0, 10, 20), 1.0F);
    EXPECT_EQ(Mathf::Lerp(0, 10, 2), 10.0F);
    EXPECT_EQ(Mathf::LerpUnclamped(0, 10, 2), 20.0F);
    EXPECT_EQ(Mathf::SmoothStep(0, 10, 0.5F), 5.0F);
    // t * t * (3 - 2t) at 0.25 is 0.0625 * 2.5 = 0.15625, times 10.
    EXPECT_NEAR(Mathf::SmoothStep(0, 10, 0.25F), 1.5625F, 1e-5F);
    EXPECT_EQ(Mathf::SmoothStep(0, 10, -1), 0.0F);
    EXPECT_EQ(Mathf::SmoothStep(0, 10, 3), 10.0F);
}

TEST(MathfRound, HalvesGoToTheEvenNeighbour)
{
    // Includes the floats next to 2.5, which are not ties, and 8388609, which is above 2^23, where
    // floats have no fraction left and adding 0.5 would itself round.
    const std::pair<float, float> cases[] = {
        {2.5F, 2},
        {3.5F, 4},
        {0.5F, 0},
        {1.5F, 2},
        {-0.5F, 0},
        {-1.5F, -2},
        {-2.5F, -2},
        {2.4999998F, 2},
        {2.5000002F, 3},
        {-3.7F, -4},
        {8388609.0F, 8388609.0F},
        {0.0F, 0},
    };
    for (const auto& [value, expected] : cases)
    {
        EXPECT_EQ(Mathf::RoundHalfToEven(value), expected) << value;
        EXPECT_EQ(Mathf::RoundToInt(value), static_cast<int>(expected)) << value;
    }
}

// Converting an out-of-range or NaN float to int is undefined in C++, so these must be caught
// before the cast: large values stop at the int limits and NaN becomes 0.
TEST(MathfRound, IntConversionsSaturateInsteadOfOverflowing)
{
    EXPECT_EQ(Mathf::RoundToInt(3e9F), INT_MAX);
    EXPECT_EQ(Mathf::RoundToInt(-3e9F), INT_MIN);
    EXPECT_EQ(Mathf::FloorToInt(Mathf::Infinity), INT_MAX);
    EXPECT_EQ(Mathf::CeilToInt(-Mathf::Infinity), INT_MIN);
    EXPECT_EQ(Mathf::RoundToInt(std::nanf("")), 0);
    EXPECT_EQ(Mathf::FloorToInt(-0.5F), -1);
    EXPECT_EQ(Mathf::CeilToInt(-0.5F), 0);
}

TEST(MathfAngles, DeltaLerpAndMoveTowardsTakeTheShortWayRound)
{
    EXPECT_EQ(Mathf::DeltaAngle(350, 10), 20.0F);
    EXPECT_EQ(Mathf::DeltaAngle(10, 350), -20.0F);
    EXPECT_EQ(Mathf::DeltaAngle(0, 180), 180.0F);
    // Half a turn counts as +180 whichever sign the target has.
    EXPECT_EQ(Mathf::DeltaAngle(0, -180), 180.0F);
    EXPECT_EQ(Mathf::DeltaAngle(720, 0), 0.0F);
    // Results are not wrapped into 0 to 360: 350 plus half of the 20-degree turn is 360, and
    // below, t = 2 is clamped to 1, giving 370.
    EXPECT_EQ(Mathf::LerpAngle(350, 10, 0.5F), 360.0F);
    EXPECT_EQ(Mathf::LerpAngle(350, 10, 2), 370.0F);
    EXPECT_EQ(Mathf::MoveTowardsAngle(350, 10, 5), 355.0F);
    EXPECT_EQ(Mathf::MoveTowardsAngle(350, 10, 30), 10.0F);
}

TEST(MathfRepeat, WrapsIntoRangeAndIsDefinedForZeroLength)
{
    EXPECT_EQ(Mathf::Repeat(370, 360), 10.0F);
    EXPECT_EQ(Mathf::Repeat(-10, 360), 350.0F);
    // 360 - 1e-6 rounds to 360 as a float, so wrapping alone would break the half-open range.
    EXPECT_LT(Mathf::Repeat(-1e-6F, 360), 360.0F);
    EXPECT_EQ(Mathf::Repeat(5, 0), 0.0F);
    // The value runs up to 2 and back over a period of 4: 3 is one past the top, and 5 is one into
    // the next round.
    EXPECT_EQ(Mathf::PingPong(3, 2), 1.0F);
    EXPECT_EQ(Mathf::PingPong(5, 2), 1.0F);
    EXPECT_EQ(Mathf::PingPong(5, 0), 0.0F);
}

TEST(MathfApproximately, ToleratesRoundingAtAnyScale)
{
    EXPECT_TRUE(Mathf::Approximately(0.1F + 0.2F, 0.3F));
    // A gap of 0.5 passes because the tolerance grows with the size of the values.
    EXPECT_TRUE(Mathf::Approximately(1e6F, 1e6F + 0.5F));
    EXPECT_TRUE(Mathf::Approximately(0.0F, -0.0F));
    EXPECT_TRUE(Mathf::Approximately(0.0F, Mathf::Epsilon));
    EXPECT_FALSE(Mathf::Approximately(1e-7F, 0.0F)); // near zero only the last few denormals count
    EXPECT_FALSE(Mathf::Approximately(1.0F, 1.001F));
    EXPECT_FALSE(Mathf::Approximately(0.0F, 1e-4F));
}

struct DampCase
{
    const char* name;
    float current;
    float target;
    float velocity;
    float smoothTime;
    float maxSpeed;
    float deltaTime;
};

// Runs until the value sits exactly on the target, checking every frame that it never passes
// the target; returns the number of frames (or -1 when it never settles).
int FramesToSettle(const DampCase& c)
{
    float current = c.current;
    float velocity = c.velocity;
    // Fixes the direction at the start, so one check serves both ways: side * (target - current)
    // stays at or above 0 until the target is passed.
    const float side = Mathf::Sign(c.target - c.current);
    for (int frame = 1; frame <= 100000; ++frame)
    {
        current = Mathf::SmoothDamp(current, c.target, velocity, c.smoothTime, c.maxSpeed, c.deltaTime);
        if (side * (c.target - current) < 0.0F)
        {
            ADD_FAILURE() << "passed the target at frame " << frame << ": " << current;
            return -1;
        }
        // Equality is meant literally: the value must land on the target, not just come close, and
        // its velocity must be cleared by then.
        if (current == c.target)
        {
            EXPECT_EQ(velocity, 0.0F);
            return frame;
        }
    }
    return -1;
}

TEST(MathfSmoothDamp, SettlesExactlyOnTargetWithoutOvershoot)
{
    const DampCase cases[] = {
        {"rising", 0, 10, 0, 0.3F, Mathf::Infinity, 1.0F / 60},
        {"falling", 10, -4, 0, 0.5F, Mathf::Infinity, 1.0F / 60},
        {"fade to zero", 1, 0, 0, 0.2F, Mathf::Infinity, 1.0F / 60},
        {"moving fast towards", 0, 1, 50, 0.3F, Mathf::Infinity, 1.0F / 60},
        {"moving away first", 0, 1, -20, 0.3F, Mathf::Infinity, 1.0F / 60},
        {"speed capped", 0, 100, 0, 0.3F, 5, 1.0F / 60},
        {"huge frame", 0, 10, 0, 0.1F, Mathf::Infinity, 5.0F},
        {"zero smooth time", 3, 7, 0, 0, Mathf::Infinity, 1.0F / 60},
        {"large target", 1000, 1e5F, 0, 1, Mathf::Infinity, 1.0F / 30},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        const int frames = FramesToSettle(c);
        EXPECT_GT(frames, 0);
        EXPECT_LT(frames, 5000);
    }
}

TEST(MathfSmoothDamp, StaysOnTargetAndIgnoresEmptyFrames)
{
    float velocity = 3;
    EXPECT_EQ(Mathf::SmoothDamp(5, 5, velocity, 0.3F, Mathf::Infinity, 1.0F / 60), 5.0F);
    EXPECT_EQ(velocity, 0.0F);
    velocity = 2;
    // With no time passed neither value nor velocity may change, and nothing may be divided by the
    // zero step.
    EXPECT_EQ(Mathf::SmoothDamp(1, 5, velocity, 0.3F, Mathf::Infinity, 0), 1.0F);
    EXPECT_EQ(velocity, 2.0F);
    EXPECT_FALSE(std::isnan(velocity));
}

TEST(MathfSmoothDamp, SpeedCapHoldsAndAnglesGoTheShortWay)
{
    float velocity = 0;
    float current = 0;
    for (int i = 0; i < 100; ++i)
    {
        // At 5 units per second a 0.1 step may cover 0.5, so 100 steps reach about 50 at most and
        // the target stays out of reach throughout.
        const float next = Mathf::SmoothDamp(current, 100, velocity, 0.3F, 5, 0.1F);
        EXPECT_LE(next - current, 5 * 0.1F + 1e-4F);
        current = next;
    }
    velocity = 0;
    float angle = 350;
    for (int i = 0; i < 600; ++i)
    {
        // 10 is approached as 370, up from 350, without wrapping; that is why the end is compared
        // through DeltaAngle.
        angle = Mathf::SmoothDampAngle(angle, 10, velocity, 0.2F, Mathf::Infinity, 1.0F / 60);
        EXPECT_GE(angle, 350.0F);
        EXPECT_LE(angle, 370.0F);
    }
    EXPECT_NEAR(Mathf::DeltaAngle(angle, 10), 0.0F, 1e-3F);
}

TEST(VectorSmoothDamp, SettlesExactlyOnTargetWithoutPassingIt)
{
    const Vector3 target{3, -2, 10};
    for (const Vector3 startVelocity : {Vector3::Zero(), Vector3{0, 0, 40}, Vector3{-20, 5, 0}})
    {
        SCOPED_TRACE(testing::PrintToString(startVelocity));
        Vector3 current{0, 0, 0};
        Vector3 velocity = startVelocity;
        int frame = 0;
        for (; frame < 5000 && current != target; ++frame)
        {
            const Vector3 next =
                Vector3::SmoothDamp(current, target, velocity, 0.25F, Mathf::Infinity, 1.0F / 60);
            // If next lies beyond the target, target - current and next - target point the same
            // way and the product is positive: going from 0 to 10, a next of 8 gives 10 * -2, a
            // next of 12 gives 10 * 2.
            EXPECT_LE(Vector3::Dot(target - current, next - target), 0.0F) << "passed at frame " << frame;
            current = next;
        }
        EXPECT_EQ(current, target);
        EXPECT_EQ(velocity, Vector3::Zero());
    }
    Vector2 velocity2;
    Vector2 current2{0, 0};
    for (int i = 0; i < 5000 && current2 != Vector2{1, 1}; ++i)
    {
        current2 = Vector2::SmoothDamp(current2, {1, 1}, velocity2, 0.1F, Mathf::Infinity, 1.0F / 60);
    }
    EXPECT_EQ(current2, Vector2(1, 1));
}

TEST(MathfPerlinNoise, StaysInRangeIsContinuousAndRepeatable)
{
    float lowest = 1;
    float highest = 0;
    for (int i = 0; i < 4000; ++i)
    {
        const float x = static_cast<float>(i) * 0.0731F - 120.0F;
        const float y = static_cast<float>(i % 97) * 0.413F + 0.37F;
        const float n = Mathf::PerlinNoise(x, y);
        ASSERT_GE(n, 0.0F);
        ASSERT_LE(n, 1.0F);
        lowest = std::fmin(lowest, n);
        highest = std::fmax(highest, n);
        // A tiny step moves the value only a little, also across lattice lines.
        EXPECT_NEAR(Mathf::PerlinNoise(x + 1e-3F, y), n, 5e-3F);
        EXPECT_NEAR(Mathf::PerlinNoise(x, y + 1e-3F), n, 5e-3F);
    }
    EXPECT_LT(lowest, 0.3F); // it actually varies
    EXPECT_GT(highest, 0.7F);
    for (const float cell : {-1.0F, 0.0F, 1.0F, 255.0F, 256.0F})
    {
        // Gradient noise is zero at lattice points, which lands in the middle of the 0 to 1 range.
        EXPECT_NEAR(Mathf::PerlinNoise(cell, 3.0F), 0.5F, 1e-6F);
        // Values just left and right of a cell border must agree, or a seam would show.
        EXPECT_NEAR(Mathf::PerlinNoise(cell - 1e-4F, 3.5F), Mathf::PerlinNoise(cell + 1e-4F, 3.5F), 2e-3F);
    }
    EXPECT_EQ(Mathf::PerlinNoise(12.34F, 56.78F), Mathf::PerlinNoise(12.34F, 56.78F));
    // Huge and non-finite coordinates neither overflow nor leave the range.
    for (const float odd : {3e9F, -3e9F, Mathf::Infinity, std::nanf("")})
    {
        const float n = Mathf::PerlinNoise(odd, 0.5F);
        EXPECT_GE(n, 0.0F);
        EXPECT_LE(n, 1.0F);
    }
}

} // namespace
} // namespace Engine
