/*
 * Checks the seeded random stream and the global generator that shares its sequence: equal seeds
 * replay equal draws, integer ranges leave out their upper bound, float ranges take bounds in
 * either order, and shape samples stay within unit size. Each test seeds its own streams, so a
 * failure repeats on the next run. The loops sample those fixed sequences and do not cover other
 * seeds.
 */
#include <gtest/gtest.h>

#include <climits>
#include <set>
#include <vector>

#include "engine/math/Random.h"
#include "tests/engine/math/MathTestSupport.h"

namespace Engine
{
namespace
{

// Drawing advances the caller's stream, so a second call on the same stream continues where the
// first stopped.
std::vector<uint32_t> Draw(RandomStream& stream, int count)
{
    std::vector<uint32_t> out;
    for (int i = 0; i < count; ++i)
    {
        out.push_back(stream.NextUInt());
    }
    return out;
}

TEST(RandomDeterminism, SameSeedSameSequenceAcrossStreamsAndTheGlobal)
{
    RandomStream a{42};
    RandomStream b{42};
    RandomStream c{43};
    const auto first = Draw(a, 16);
    EXPECT_EQ(first, Draw(b, 16));
    EXPECT_NE(first, Draw(c, 16));
    // Pinned values: the sequence for a seed must never change between builds or platforms,
    // or saved seeds and recorded runs would replay differently.
    RandomStream pinned{42};
    EXPECT_EQ(Draw(pinned, 4), (std::vector<uint32_t>{1776835114U, 4165204688U, 17111135U, 2317295270U}));

    Random::Seed(7);
    const int x = Random::Range(0, 1000);
    const float y = Random::Value();
    // Seeding again rewinds the global. The draws must repeat in the same order, Range before
    // Value, since they take turns on one sequence.
    Random::Seed(7);
    EXPECT_EQ(Random::Range(0, 1000), x);
    EXPECT_EQ(Random::Value(), y);
    RandomStream own{7};
    EXPECT_EQ(own.Range(0, 1000), x);
}

TEST(RandomDeterminism, ZeroSeedStillProducesNumbers)
{
    RandomStream zero{0};
    const auto values = Draw(zero, 8);
    // The set drops duplicates, so equal sizes mean eight different values; a generator stuck at
    // zero would leave one.
    EXPECT_EQ(std::set<uint32_t>(values.begin(), values.end()).size(), values.size());
}

struct IntRangeCase
{
    int min;
    int max;
};

TEST(RandomIntRange, StaysInHalfOpenRangeAndGivesMinForEmptyRanges)
{
    RandomStream stream{1};
    // A max equal to or below min gives min: {5, 2} yields 5, with no swap of the bounds.
    for (const auto& [min, max] :
         {IntRangeCase{0, 0}, IntRangeCase{5, 5}, IntRangeCase{5, 2}, IntRangeCase{INT_MAX, INT_MIN}})
    {
        for (int i = 0; i < 20; ++i)
        {
            EXPECT_EQ(stream.Range(min, max), min) << min << ", " << max;
        }
    }
    for (int i = 0; i < 50; ++i)
    {
        EXPECT_EQ(stream.Range(3, 4), 3);
    }
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i)
    {
        const int v = stream.Range(-3, 3);
        ASSERT_GE(v, -3);
        ASSERT_LT(v, 3);
        seen.insert(v);
    }
    EXPECT_EQ(seen.size(), 6U); // every value, the upper bound never
    // The full int span neither overflows nor leaves the range.
    for (int i = 0; i < 1000; ++i)
    {
        // INT_MAX - INT_MIN is 4294967295, which does not fit an int, so the width needs an
        // unsigned or wider type.
        const int v = stream.Range(INT_MIN, INT_MAX);
        EXPECT_LT(v, INT_MAX);
    }
    EXPECT_EQ(stream.Range(INT_MAX - 1, INT_MAX), INT_MAX - 1);
}

TEST(RandomFloatRange, AcceptsBoundsInEitherOrderAndCanReturnBoth)
{
    RandomStream stream{2};
    for (int i = 0; i < 2000; ++i)
    {
        const float forward = stream.Range(-2.0F, 5.0F);
        const float reversed = stream.Range(5.0F, -2.0F);
        ASSERT_GE(forward, -2.0F);
        ASSERT_LE(forward, 5.0F);
        ASSERT_GE(reversed, -2.0F);
        ASSERT_LE(reversed, 5.0F);
        const float v = stream.Value();
        ASSERT_GE(v, 0.0F);
        ASSERT_LE(v, 1.0F);
    }
    EXPECT_EQ(stream.Range(3.0F, 3.0F), 3.0F);
    // Both ends of the unit interval are reachable from the raw bits.
    EXPECT_EQ(RandomStream::UnitFromBits(0), 0.0F);
    EXPECT_EQ(RandomStream::UnitFromBits(0xFFFFFFU), 1.0F);
    // One step below the top value must not round up to 1: 16777214 / 16777215 is still below 1 as
    // a float.
    EXPECT_LT(RandomStream::UnitFromBits(0xFFFFFEU), 1.0F);
    // A span wider than the float range does not overflow.
    const float wide = stream.Range(-3e38F, 3e38F);
    // The difference of the bounds is 6e38, above the float maximum of about 3.4e38, so max - min
    // in floats would be infinite.
    EXPECT_GE(wide, -3e38F);
    EXPECT_LE(wide, 3e38F);
}

TEST(RandomShapes, PointsLieInsideAndRotationsAreUnit)
{
    RandomStream stream{3};
    for (int i = 0; i < 500; ++i)
    {
        EXPECT_LE(stream.InsideUnitSphere().SqrMagnitude(), 1.0F);
        EXPECT_LE(stream.InsideUnitCircle().SqrMagnitude(), 1.0F);
        EXPECT_NEAR(stream.OnUnitSphere().Magnitude(), 1.0F, 1e-5F);
        const Quaternion q = stream.Rotation();
        // The dot product of a quaternion with itself is its squared length.
        EXPECT_NEAR(Quaternion::Dot(q, q), 1.0F, 1e-5F);
    }
}

} // namespace
} // namespace Engine
