/*
 * Checks the vector types against hand-worked values, with most weight on inputs where plain float
 * formulas break down: zero, tiny, huge, parallel and opposite vectors. Forward is +z, Right is +x
 * and Up is +y, and the signed angles depend on that layout. Exact comparison is used where a
 * result must land on a given value, such as a target or zero; results that pass through roots or
 * trigonometry get a tolerance.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/math/Mathf.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"
#include "tests/engine/math/MathTestSupport.h"

namespace Engine
{
namespace
{

using MathTest::Near;

struct AngleCase
{
    const char* name;
    Vector3 from;
    Vector3 to;
    float expected; // signed about Up
};

TEST(Vector3Angle, SignedAngleAboutUpIsPositiveClockwiseFromAbove)
{
    // The last row takes its size from Angle itself, so what it tests is the sign: the differing
    // heights must not turn a clockwise angle negative.
    const AngleCase cases[] = {
        {"forward to right", Vector3::Forward(), Vector3::Right(), 90},
        {"forward to left", Vector3::Forward(), Vector3::Left(), -90},
        {"right to back", Vector3::Right(), Vector3::Back(), 90},
        {"forward to back-right", Vector3::Forward(), {1, 0, -1}, 135},
        {"forward to back-left", Vector3::Forward(), {-1, 0, -1}, -135},
        {"same direction, different length", {0, 0, 2}, {0, 0, 5}, 0},
        {"opposite", Vector3::Forward(), Vector3::Back(), 180},
        {"vertical parts do not flip the sign", {0, 3, 1}, {1, -2, 0}, Vector3::Angle({0, 3, 1}, {1, -2, 0})},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_NEAR(Vector3::SignedAngle(c.from, c.to, Vector3::Up()), c.expected, 1e-3F);
        EXPECT_NEAR(Vector3::Angle(c.from, c.to), std::fabs(c.expected), 1e-3F);
        // Swapping the vectors negates the angle, except at 180, where both directions give +180.
        EXPECT_NEAR(Vector3::SignedAngle(c.to, c.from, Vector3::Up()), c.expected == 180 ? 180 : -c.expected,
                    1e-3F);
    }
}

TEST(Vector3Angle, IsAccurateForNearlyParallelAndZeroVectors)
{
    // The angle is atan(0.001), about 0.0573 degrees. Its cosine is about 0.9999995, where
    // neighbouring floats lie too far apart for an arc cosine to meet this tolerance.
    EXPECT_NEAR(Vector3::Angle(Vector3::Forward(), {0.001F, 0, 1}), 0.0572958F, 1e-5F);
    EXPECT_EQ(Vector3::Angle(Vector3::Zero(), Vector3::Up()), 0.0F);
    // The squares, 1e-60, underflow to zero in a float, so this must end as 0 and not as NaN from
    // 0 / 0.
    EXPECT_EQ(Vector3::Angle({1e-30F, 0, 0}, {1e-30F, 0, 0}), 0.0F);
    EXPECT_NEAR(Vector2::SignedAngle(Vector2::Right(), Vector2::Up()), 90.0F, 1e-4F);
}

TEST(Vector3Normalize, TinyVectorsGiveZeroAndOthersUnitLength)
{
    EXPECT_EQ(Vector3(1e-6F, 0, 0).Normalized(), Vector3::Zero());
    // The cutoff includes its own value: a length of 1e-5 still gives zero, while 1e-4 below is
    // normalized.
    EXPECT_EQ(Vector3(0, 0, 1e-5F).Normalized(), Vector3::Zero());
    EXPECT_EQ(Vector2(1e-6F, 1e-6F).Normalized(), Vector2::Zero());
    EXPECT_NEAR(Vector3(1e-4F, 0, 0).Normalized().Magnitude(), 1.0F, 1e-6F);
    EXPECT_TRUE(Near(Vector3(3, 0, 4).Normalized(), {0.6F, 0, 0.8F}));
    EXPECT_EQ(Vector4(0, 0, 0, 1e-6F).Normalized(), Vector4::Zero());
    // Squared lengths that overflow a float must not collapse a real direction to zero.
    EXPECT_TRUE(Near(Vector3(3e30F, 0, 4e30F).Normalized(), {0.6F, 0, 0.8F}));
    // 1e25 squared is 1e50, far beyond a float, yet the right angle must survive.
    EXPECT_NEAR(Vector3::Angle({1e25F, 0, 0}, {0, 0, 1e25F}), 90.0F, 1e-4F);
}

TEST(Vector3Interpolation, LerpClampsAndUnclampedDoesNot)
{
    const Vector3 a{0, 0, 0};
    const Vector3 b{10, -10, 4};
    EXPECT_EQ(Vector3::Lerp(a, b, 2), b);
    EXPECT_EQ(Vector3::Lerp(a, b, -1), a);
    // A factor of 2 goes as far again past b, and a negative factor goes back behind a.
    EXPECT_EQ(Vector3::LerpUnclamped(a, b, 2), Vector3(20, -20, 8));
    EXPECT_EQ(Vector3::LerpUnclamped(a, b, -0.5F), Vector3(-5, 5, -2));
}

TEST(Vector3Interpolation, SlerpTurnsAlongTheArcAndInterpolatesLength)
{
    const Vector3 mid = Vector3::Slerp(Vector3::Forward(), Vector3::Right() * 3, 0.5F);
    // The lengths are 1 and 3, so halfway is 2; the direction is halfway along the 90 degree turn.
    EXPECT_NEAR(mid.Magnitude(), 2.0F, 1e-5F);
    EXPECT_NEAR(Vector3::SignedAngle(Vector3::Forward(), mid, Vector3::Up()), 45.0F, 1e-3F);
    // Opposite directions still turn (about Up for horizontal ones) instead of passing through zero.
    EXPECT_TRUE(
        Near(Vector3::Slerp(Vector3::Forward(), Vector3::Back(), 0.5F).Normalized(), Vector3::Right()));
}

TEST(Vector3MoveTowards, StopsExactlyOnTargetAndNeverPasses)
{
    const Vector3 target{3, 0, 4};
    EXPECT_TRUE(Near(Vector3::MoveTowards(Vector3::Zero(), target, 1), {0.6F, 0, 0.8F}));
    // The target is 5 away (3, 4, 5), so a step of exactly 5 lands on it.
    EXPECT_EQ(Vector3::MoveTowards(Vector3::Zero(), target, 5), target);
    EXPECT_EQ(Vector3::MoveTowards(Vector3::Zero(), target, 50), target);
    // With no distance left there is no direction to divide out, and the target is returned.
    EXPECT_EQ(Vector3::MoveTowards(target, target, 1), target);
    EXPECT_EQ(Mathf::MoveTowards(1, 2, 5), 2.0F);
    // The step is a size without sign: going down from 1 by 0.5 gives 0.5.
    EXPECT_EQ(Mathf::MoveTowards(1, -2, 0.5F), 0.5F);
}

TEST(Vector3RotateTowards, TurnsByTheRadianLimitAndMovesLength)
{
    const Vector3 r = Vector3::RotateTowards(Vector3::Forward(), Vector3::Right() * 2, Mathf::PI / 4, 0.5F);
    EXPECT_NEAR(Vector3::SignedAngle(Vector3::Forward(), r, Vector3::Up()), 45.0F, 1e-3F);
    // The length may change by 0.5 at most, so it goes from 1 to 1.5 and not yet to 2.
    EXPECT_NEAR(r.Magnitude(), 1.5F, 1e-5F);
    EXPECT_TRUE(Near(Vector3::RotateTowards(Vector3::Forward(), Vector3::Right(), 10, 10), Vector3::Right()));
    // Opposite directions pick an axis instead of stalling.
    const Vector3 turned = Vector3::RotateTowards(Vector3::Forward(), Vector3::Back(), Mathf::PI / 2, 0);
    EXPECT_NEAR(Vector3::Angle(Vector3::Forward(), turned), 90.0F, 1e-3F);
}

TEST(Vector3Helpers, ProjectReflectClampAreDefinedForDegenerateInput)
{
    // Projection divides by the squared length of the second vector, so a zero vector needs its
    // own answer.
    EXPECT_EQ(Vector3::Project({1, 2, 3}, Vector3::Zero()), Vector3::Zero());
    // The length of the second vector cancels out: (0, 5, 0) gives the same result as Up.
    EXPECT_TRUE(Near(Vector3::Project({1, 2, 3}, {0, 5, 0}), {0, 2, 0}));
    EXPECT_TRUE(Near(Vector3::ProjectOnPlane({1, 2, 3}, Vector3::Up()), {1, 0, 3}));
    EXPECT_TRUE(Near(Vector3::Reflect({1, -1, 0}, Vector3::Up()), {1, 1, 0}));
    EXPECT_TRUE(Near(Vector3::ClampMagnitude({0, 0, 10}, 2), {0, 0, 2}));
    EXPECT_EQ(Vector3::ClampMagnitude({0, 0, 1}, 2), Vector3(0, 0, 1));
    // A negative limit counts as zero and does not reverse the vector.
    EXPECT_EQ(Vector3::ClampMagnitude({0, 0, 10}, -2), Vector3::Zero());
    // The order matters: with the operands swapped the result points down.
    EXPECT_EQ(Vector3::Cross(Vector3::Forward(), Vector3::Right()), Vector3::Up());
}

TEST(VectorIndex, OutOfRangeThrowsInsteadOfReadingNeighbours)
{
    Vector3 v{1, 2, 3};
    EXPECT_EQ(v[2], 3.0F);
    // The index gives a reference into the vector, so this write must show up in y.
    v[1] = 7;
    EXPECT_EQ(v.y, 7.0F);
    EXPECT_THROW(static_cast<void>(v[3]), std::out_of_range);
    EXPECT_THROW(static_cast<void>(Vector2{}[-1]), std::out_of_range);
    EXPECT_THROW(static_cast<void>(Vector4{}[4]), std::out_of_range);
}

} // namespace
} // namespace Engine
