/*
 * Checks the easing functions, both called by name and chosen through GetEase by enumeration
 * value. The function table lists them in enumeration order, so one index gives a type and the
 * function it must lead to. Some tests loop over the whole table to check end values, dispatch and
 * continuity, while others compare single points with known values or with the relations between
 * the In, Out, InOut and OutIn forms of a family. Most of them use the range 0 to 1, and the last
 * test covers other ranges.
 */
#include "loomwork/core/Easing.h"

#include <cmath>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

namespace Loomwork::Core
{
namespace
{

// Linear plus ten families of four curves: 1 + 10 * 4 = 41, so valid numbers run from 0 to 40. A
// new type needs an entry in the table below as well.
constexpr int EASE_TYPE_COUNT = 41;

using EaseFunction = float (*)(float, float, float);

// Every named function, in enumeration order, so GetEase can be checked against each of them.
const EaseFunction FUNCTIONS[EASE_TYPE_COUNT] = {
    &Easing::Linear,       &Easing::QuadIn,    &Easing::QuadOut,    &Easing::QuadInOut,
    &Easing::QuadOutIn,    &Easing::CubicIn,   &Easing::CubicOut,   &Easing::CubicInOut,
    &Easing::CubicOutIn,   &Easing::QuartIn,   &Easing::QuartOut,   &Easing::QuartInOut,
    &Easing::QuartOutIn,   &Easing::QuintIn,   &Easing::QuintOut,   &Easing::QuintInOut,
    &Easing::QuintOutIn,   &Easing::SineIn,    &Easing::SineOut,    &Easing::SineInOut,
    &Easing::SineOutIn,    &Easing::ExpoIn,    &Easing::ExpoOut,    &Easing::ExpoInOut,
    &Easing::ExpoOutIn,    &Easing::CircIn,    &Easing::CircOut,    &Easing::CircInOut,
    &Easing::CircOutIn,    &Easing::ElasticIn, &Easing::ElasticOut, &Easing::ElasticInOut,
    &Easing::ElasticOutIn, &Easing::BackIn,    &Easing::BackOut,    &Easing::BackInOut,
    &Easing::BackOutIn,    &Easing::BounceIn,  &Easing::BounceOut,  &Easing::BounceInOut,
    &Easing::BounceOutIn,
};

// Also called with numbers outside the enumeration, to check how GetEase treats them.
EaseType Type(int index)
{
    return static_cast<EaseType>(index);
}

// Families follow Linear in groups of four, so family k, counted from 0, starts at 1 + 4k. Sine is
// family 4 and starts at 17, Elastic is family 7 and starts at 29, and Bounce is family 9 and
// starts at 37. Moving an enumerator would shift the numbers after it.
TEST(Easing, EnumerationKeepsItsStoredNumbers)
{
    EXPECT_EQ(static_cast<int>(EaseType::Linear), 0);
    EXPECT_EQ(static_cast<int>(EaseType::QuadIn), 1);
    EXPECT_EQ(static_cast<int>(EaseType::QuadOutIn), 4);
    EXPECT_EQ(static_cast<int>(EaseType::SineIn), 17);
    EXPECT_EQ(static_cast<int>(EaseType::ElasticIn), 29);
    EXPECT_EQ(static_cast<int>(EaseType::BackInOut), 35);
    EXPECT_EQ(static_cast<int>(EaseType::BounceIn), 37);
    EXPECT_EQ(static_cast<int>(EaseType::BounceOutIn), 40);
}

TEST(Easing, EndsAreExactForEveryType)
{
    // Values whose difference does not round-trip: from + (to - from) * 1 != to in float.
    const float from = 0.1f;
    const float to = 1.0e8f + 3.0f;
    for (int i = 0; i < EASE_TYPE_COUNT; ++i)
    {
        SCOPED_TRACE("type " + std::to_string(i));
        // Times at or below 0 must give `from` itself. The comparison is exact, and the huge
        // negative time would show a curve that is evaluated without first limiting its time.
        for (const float t : {0.0f, -0.5f, -1.0e30f})
        {
            EXPECT_EQ(Easing::GetEase(Type(i), from, to, t), from);
            EXPECT_EQ(FUNCTIONS[i](from, to, t), from);
        }
        // The same rule at the other end: from 1 upwards the result is `to` itself, even for
        // curves that overshoot on the way.
        for (const float t : {1.0f, 1.5f, 1.0e30f})
        {
            EXPECT_EQ(Easing::GetEase(Type(i), from, to, t), to);
            EXPECT_EQ(FUNCTIONS[i](from, to, t), to);
        }
    }
}

TEST(Easing, GetEaseDispatchesToTheNamedFunction)
{
    for (int i = 0; i < EASE_TYPE_COUNT; ++i)
    {
        // These times lie inside the interval, because at the ends every type gives the same value
        // and a wrong dispatch would go unseen. At 0.5 several curves also meet, so the other
        // times are needed to tell them apart.
        for (const float t : {0.1f, 0.37f, 0.5f, 0.8f})
        {
            // Exact equality is right here, since both sides should come from the same function
            // with the same arguments.
            EXPECT_EQ(Easing::GetEase(Type(i), 2.0f, -6.0f, t), FUNCTIONS[i](2.0f, -6.0f, t)) << "type " << i;
        }
    }
}

TEST(Easing, ValuesOutsideTheEnumerationGiveZero)
{
    // 41 is the first number past the last type, and -1 lies just below the first.
    for (const int value : {41, 42, 1000, -1})
    {
        EXPECT_EQ(Easing::GetEase(Type(value), 3.0f, 5.0f, 0.5f), 0.0f) << value;
        // At time 1 a valid type would give 5, so the zero shows that an unknown type takes
        // precedence over the rule for the ends.
        EXPECT_EQ(Easing::GetEase(Type(value), 3.0f, 5.0f, 1.0f), 0.0f) << value;
    }
}

TEST(Easing, EveryCurveIsContinuousInsideTheInterval)
{
    // A wrong branch, offset or phase shows up as a jump between neighbouring samples (and at
    // the ends, as a jump away from 0 or 1). Circ is steepest: sqrt(2 / STEPS) at its ends.
    constexpr int STEPS = 2000;
    for (int i = 0; i < EASE_TYPE_COUNT; ++i)
    {
        // Every curve starts at 0 in this range, so the first sample is compared with the start
        // value.
        float previous = 0.0f;
        for (int step = 1; step <= STEPS; ++step)
        {
            const float t = static_cast<float>(step) / STEPS;
            // The last sample is set to 1 without a call, so the final comparison checks that the
            // curve itself comes close to 1 just before the end.
            const float value = t < 1.0f ? FUNCTIONS[i](0.0f, 1.0f, t) : 1.0f;
            // The steepest step is sqrt(2 / 2000), about 0.032, so 0.05 lets it pass and still
            // catches a real jump.
            EXPECT_NEAR(value, previous, 0.05f) << "type " << i << " at t = " << t;
            previous = value;
        }
    }
}

// One point of a curve running from 0 to 1.
struct Sample
{
    EaseType type;
    float t;
    float expected;
};

// Test names show the curve and the time, not their bytes.
void PrintTo(const Sample& s, std::ostream* out)
{
    *out << "type " << static_cast<int>(s.type) << " at t " << s.t;
}

class KnownValue : public testing::TestWithParam<Sample>
{
};

TEST_P(KnownValue, MatchesTheCurve)
{
    const Sample& s = GetParam();
    // The tolerance allows for rounding in sines, powers and roots, which need not match the
    // expected expressions bit for bit.
    EXPECT_NEAR(Easing::GetEase(s.type, 0.0f, 1.0f, s.t), s.expected, 1.0e-5f)
        << "type " << static_cast<int>(s.type) << " at t = " << s.t;
}

// Most values can be worked out by hand. QuadOutIn at 0.25 is half of QuadOut at 0.5: 0.75 / 2 =
// 0.375. CircIn at 0.6 is 1 - sqrt(1 - 0.36) = 0.2. ElasticIn at 0.85 is three quarters of a
// period before its zero, (-0.15 - 0.075) / 0.3 = -0.75, where the sine is 1, so only -2^-1.5 is
// left. BounceOut at 0.5 lies in the second arc and gives 0.765625.
INSTANTIATE_TEST_SUITE_P(
    Table, KnownValue,
    testing::Values(
        Sample{EaseType::Linear, 0.25f, 0.25f}, Sample{EaseType::QuadIn, 0.5f, 0.25f},
        Sample{EaseType::QuadOut, 0.5f, 0.75f}, Sample{EaseType::QuadInOut, 0.25f, 0.125f},
        Sample{EaseType::QuadInOut, 0.5f, 0.5f}, Sample{EaseType::QuadOutIn, 0.25f, 0.375f},
        Sample{EaseType::CubicIn, 0.5f, 0.125f}, Sample{EaseType::CubicOut, 0.5f, 0.875f},
        Sample{EaseType::QuartIn, 0.5f, 0.0625f}, Sample{EaseType::QuintOut, 0.5f, 0.96875f},
        Sample{EaseType::SineIn, 0.5f, 1.0f - std::sqrt(0.5f)},
        Sample{EaseType::SineOut, 0.5f, std::sqrt(0.5f)}, Sample{EaseType::SineInOut, 0.5f, 0.5f},
        Sample{EaseType::ExpoIn, 0.5f, 1.0f / 32.0f}, Sample{EaseType::ExpoOut, 0.5f, 1.0f - 1.0f / 32.0f},
        Sample{EaseType::ExpoInOut, 0.25f, 1.0f / 64.0f}, Sample{EaseType::CircIn, 0.6f, 0.2f},
        Sample{EaseType::CircOut, 0.4f, 0.8f},
        // Elastic: 2^(10 (t - 1)) times a sine of period 0.3, a quarter period late.
        Sample{EaseType::ElasticIn, 0.7f,
               -std::exp2(-3.0f) * std::sin((-0.3f - 0.075f) * 2.0f * 3.14159265f / 0.3f)},
        Sample{EaseType::ElasticIn, 0.85f, -std::exp2(-1.5f)},
        Sample{EaseType::ElasticOut, 0.15f, 1.0f + std::exp2(-1.5f)},
        Sample{EaseType::ElasticOut, 0.3f, 1.0f - std::exp2(-3.0f)},
        // Back, overshoot 1.70158: t^2 ((s + 1) t - s).
        Sample{EaseType::BackIn, 0.5f, 0.25f * (2.70158f * 0.5f - 1.70158f)},
        Sample{EaseType::BackOut, 0.5f, 1.0f - 0.25f * (2.70158f * 0.5f - 1.70158f)},
        Sample{EaseType::BackInOut, 0.25f, 0.5f * 0.25f * (2.70158f * 0.5f - 1.70158f)},
        // Bounce: the arcs touch 1 at each breakpoint and top out at 0.75, 0.9375, 0.984375.
        Sample{EaseType::BounceOut, 0.5f, 7.5625f * (0.5f - 1.5f / 2.75f) * (0.5f - 1.5f / 2.75f) + 0.75f},
        Sample{EaseType::BounceOut, 1.0f / 2.75f, 1.0f}, Sample{EaseType::BounceOut, 1.5f / 2.75f, 0.75f},
        Sample{EaseType::BounceOut, 2.25f / 2.75f, 0.9375f},
        Sample{EaseType::BounceOut, 2.625f / 2.75f, 0.984375f}, Sample{EaseType::BounceOut, 0.99999f, 1.0f},
        Sample{EaseType::BounceIn, 1.0f - 1.5f / 2.75f, 0.25f}, Sample{EaseType::BounceInOut, 0.5f, 0.5f},
        Sample{EaseType::BounceOutIn, 0.25f,
               0.5f * (7.5625f * (0.5f - 1.5f / 2.75f) * (0.5f - 1.5f / 2.75f) + 0.75f)}));

TEST(Easing, OutMirrorsInAndTheHalvesJoin)
{
    // Each row must be in the order In, Out, InOut, OutIn, because the checks below pick the forms
    // by index. Linear has no such forms and is left out.
    const EaseType families[][4] = {
        {EaseType::QuadIn, EaseType::QuadOut, EaseType::QuadInOut, EaseType::QuadOutIn},
        {EaseType::CubicIn, EaseType::CubicOut, EaseType::CubicInOut, EaseType::CubicOutIn},
        {EaseType::QuartIn, EaseType::QuartOut, EaseType::QuartInOut, EaseType::QuartOutIn},
        {EaseType::QuintIn, EaseType::QuintOut, EaseType::QuintInOut, EaseType::QuintOutIn},
        {EaseType::SineIn, EaseType::SineOut, EaseType::SineInOut, EaseType::SineOutIn},
        {EaseType::ExpoIn, EaseType::ExpoOut, EaseType::ExpoInOut, EaseType::ExpoOutIn},
        {EaseType::CircIn, EaseType::CircOut, EaseType::CircInOut, EaseType::CircOutIn},
        {EaseType::ElasticIn, EaseType::ElasticOut, EaseType::ElasticInOut, EaseType::ElasticOutIn},
        {EaseType::BackIn, EaseType::BackOut, EaseType::BackInOut, EaseType::BackOutIn},
        {EaseType::BounceIn, EaseType::BounceOut, EaseType::BounceInOut, EaseType::BounceOutIn},
    };
    const auto at = [](EaseType type, float t) { return Easing::GetEase(type, 0.0f, 1.0f, t); };
    for (const auto& family : families)
    {
        SCOPED_TRACE("family starting at " + std::to_string(static_cast<int>(family[0])));
        for (const float t : {0.05f, 0.2f, 0.45f, 0.6f, 0.9f})
        {
            // Out is In turned by half a circle. For Quad at 0.2 that is 1 - 0.8 * 0.8 = 0.36.
            EXPECT_NEAR(at(family[1], t), 1.0f - at(family[0], 1.0f - t), 1.0e-5f) << "Out at " << t;
            // InOut is symmetric about its midpoint, and both split variants pass through it.
            EXPECT_NEAR(at(family[2], t) + at(family[2], 1.0f - t), 1.0f, 1.0e-5f) << "InOut at " << t;
            // The first half of InOut is the In curve at half size and double speed. For Quad with
            // t = 0.6, InOut at 0.3 is 0.36 / 2 = 0.18.
            EXPECT_NEAR(at(family[2], t / 2.0f), at(family[0], t) / 2.0f, 1.0e-5f)
                << "InOut first half at " << t;
            // OutIn begins with the Out curve instead: for Quad with t = 0.6, its value at 0.3 is
            // 0.84 / 2 = 0.42.
            EXPECT_NEAR(at(family[3], t / 2.0f), at(family[1], t) / 2.0f, 1.0e-5f)
                << "OutIn first half at " << t;
            // The second half starts from 0.5 and adds the In curve at half size. For Quad with t
            // = 0.6, the value at 0.8 is 0.5 + 0.18 = 0.68.
            EXPECT_NEAR(at(family[3], 0.5f + t / 2.0f), 0.5f + at(family[0], t) / 2.0f, 1.0e-5f)
                << "OutIn second half at " << t;
        }
        // Both halves meet at exactly 0.5, so no tolerance is used at the join.
        EXPECT_EQ(at(family[2], 0.5f), 0.5f);
        EXPECT_EQ(at(family[3], 0.5f), 0.5f);
    }
}

TEST(Easing, OvershootingCurvesLeaveTheRange)
{
    // BackIn dips below its start: 0.09 * (2.70158 * 0.3 - 1.70158) is about -0.08. In the range
    // 10 to 20 on the next line, that becomes about 9.2.
    EXPECT_LT(Easing::BackIn(0.0f, 1.0f, 0.3f), 0.0f);
    EXPECT_LT(Easing::BackIn(10.0f, 20.0f, 0.3f), 10.0f);
    EXPECT_GT(Easing::BackOut(0.0f, 1.0f, 0.7f), 1.0f);
    // At this time the curve is at -2^-1.5, about -0.35; ElasticOut mirrors it at 0.15 with about
    // 1.35.
    EXPECT_LT(Easing::ElasticIn(0.0f, 1.0f, 0.85f), 0.0f);
    EXPECT_GT(Easing::ElasticOut(0.0f, 1.0f, 0.15f), 1.0f);
    // Bounce never leaves the range.
    for (int step = 1; step < 100; ++step)
    {
        const float t = static_cast<float>(step) / 100.0f;
        EXPECT_GE(Easing::BounceOut(0.0f, 1.0f, t), 0.0f);
        // The arcs reach up to 1 where they meet, so a tiny margin is left for rounding there.
        EXPECT_LE(Easing::BounceOut(0.0f, 1.0f, t), 1.0f + 1.0e-6f);
    }
}

TEST(Easing, ScalesToAnyRangeIncludingReversed)
{
    // QuadIn at 0.5 covers a quarter of the way: 10 + 10 * 0.25 = 12.5, and in the reversed range
    // 20 - 10 * 0.25 = 17.5.
    EXPECT_FLOAT_EQ(Easing::QuadIn(10.0f, 20.0f, 0.5f), 12.5f);
    EXPECT_FLOAT_EQ(Easing::QuadIn(20.0f, 10.0f, 0.5f), 17.5f);
    EXPECT_FLOAT_EQ(Easing::Linear(-4.0f, 4.0f, 0.75f), 2.0f);
    // A range of zero width stays at its one value, whatever the curve does.
    EXPECT_FLOAT_EQ(Easing::BounceOut(5.0f, 5.0f, 0.3f), 5.0f);
}

} // namespace
} // namespace Loomwork::Core
