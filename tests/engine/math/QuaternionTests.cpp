/*
 * Pins the rotation conventions of Quaternion and its behaviour on degenerate input. Angles are
 * degrees in a left-handed frame with y up, Euler angles apply roll, then pitch, then yaw, and the
 * right operand of a product acts first. Rotations are judged by where they send known vectors or
 * by SameRotation, while exact equality is used where a call must hand back an endpoint or the
 * identity.
 */
#include <gtest/gtest.h>

#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "tests/engine/math/MathTestSupport.h"

namespace Engine
{
namespace
{

using MathTest::Near;
using MathTest::SameRotation;

struct KnownRotation
{
    const char* name;
    Vector3 euler;
    Vector3 input;
    Vector3 expected;
};

TEST(QuaternionEuler, KnownRotationsFollowTheLeftHandedYUpFrame)
{
    const KnownRotation cases[] = {
        {"yaw 90 turns forward to right", {0, 90, 0}, Vector3::Forward(), Vector3::Right()},
        {"yaw -90 turns forward to left", {0, -90, 0}, Vector3::Forward(), Vector3::Left()},
        {"yaw 90 turns right to back", {0, 90, 0}, Vector3::Right(), Vector3::Back()},
        {"pitch 90 looks down", {90, 0, 0}, Vector3::Forward(), Vector3::Down()},
        {"roll 90 turns right to up", {0, 0, 90}, Vector3::Right(), Vector3::Up()},
        // Roll first, then pitch, then yaw: right -roll-> up -pitch-> forward -yaw-> right.
        {"roll, then pitch, then yaw", {90, 90, 90}, Vector3::Right(), Vector3::Right()},
        // The same angles applied yaw-first would give a different answer; this pins the order.
        {"pitch then yaw on forward", {90, 90, 0}, Vector3::Forward(), Vector3::Down()},
        {"yaw after pitch on up", {90, 90, 0}, Vector3::Up(), Vector3::Right()},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(Near(Quaternion::Euler(c.euler) * c.input, c.expected));
    }
}

TEST(QuaternionEuler, ComposesYawThenPitchThenRoll)
{
    // Three unequal angles with mixed signs, so that a swapped axis, order or sign would show.
    const Vector3 angles{25, -70, 130};
    const Quaternion expected = Quaternion::AngleAxis(angles.y, Vector3::Up()) *
                                Quaternion::AngleAxis(angles.x, Vector3::Right()) *
                                Quaternion::AngleAxis(angles.z, Vector3::Forward());
    EXPECT_TRUE(SameRotation(Quaternion::Euler(angles), expected));
}

TEST(QuaternionEuler, RoundTripsThroughEulerAngles)
{
    // Pitches stay inside -90 to 90: beyond that, a second set of angles describes the same
    // rotation and the components need not match.
    const Vector3 cases[] = {
        {0, 0, 0}, {10, 20, 30}, {-30, 45, -60}, {80, 170, -170}, {-85, -10, 5}, {45, 359, 1}, {0, 180, 0},
    };
    for (const auto& angles : cases)
    {
        SCOPED_TRACE(testing::PrintToString(angles));
        const Quaternion q = Quaternion::Euler(angles);
        const Vector3 back = q.EulerAngles();
        for (int i = 0; i < 3; ++i)
        {
            EXPECT_GE(back[i], 0.0F);
            EXPECT_LT(back[i], 360.0F);
            // Negative input comes back wrapped, -30 as 330, so the comparison goes through
            // DeltaAngle.
            EXPECT_NEAR(Mathf::DeltaAngle(angles[i], back[i]), 0.0F, 1e-3F) << "component " << i;
        }
        EXPECT_TRUE(SameRotation(Quaternion::Euler(back), q));
    }
}

// At a pitch of 90 or -90 yaw and roll turn about the same vertical axis, so they cannot be told
// apart. Roll is reported as 0 and yaw carries the whole turn: 30 and 40 act as a yaw of 30 - 40 =
// -10 when pitch is 90, and 30 + 40 = 70 when it is -90.
TEST(QuaternionEuler, GimbalLockStillReproducesTheRotation)
{
    for (const Vector3 angles : {Vector3{90, 30, 40}, Vector3{-90, 30, 40}})
    {
        SCOPED_TRACE(testing::PrintToString(angles));
        const Quaternion q = Quaternion::Euler(angles);
        const Vector3 back = q.EulerAngles();
        EXPECT_EQ(back.z, 0.0F);
        EXPECT_TRUE(SameRotation(Quaternion::Euler(back), q, 1e-4F));
    }
}

TEST(QuaternionEuler, TinyNegativeAngleWrapsToZeroNotTo360)
{
    // Adding 360 to a tiny negative angle rounds to 360 as a float, which would break the range
    // from 0 up to but not including 360.
    const Vector3 back = Quaternion::Euler(0, -1e-6F, 0).EulerAngles();
    EXPECT_LT(back.y, 360.0F);
}

TEST(QuaternionComposition, RightOperandIsAppliedFirst)
{
    const Quaternion yaw = Quaternion::AngleAxis(90, Vector3::Up());
    const Quaternion pitch = Quaternion::AngleAxis(90, Vector3::Right());
    const Vector3 v = Vector3::Forward();
    EXPECT_TRUE(Near((yaw * pitch) * v, yaw * (pitch * v)));
    // Pitch first: forward goes down, and yaw leaves down alone.
    EXPECT_TRUE(Near((yaw * pitch) * v, Vector3::Down()));
    // Yaw first: forward goes right, which is the pitch axis and stays put.
    EXPECT_TRUE(Near((pitch * yaw) * v, Vector3::Right()));
}

TEST(QuaternionInverse, UndoesTheRotationAndIsSafeForZero)
{
    const Quaternion q = Quaternion::Euler(12, -140, 33);
    EXPECT_TRUE(SameRotation(Quaternion::Inverse(q) * q, Quaternion::Identity()));
    EXPECT_TRUE(Near(Quaternion::Inverse(q) * (q * Vector3{1, 2, 3}), {1, 2, 3}, 1e-4F));
    // A zero quaternion has no length to divide by, so it gives the identity and not NaN.
    EXPECT_EQ(Quaternion::Inverse({0, 0, 0, 0}), Quaternion::Identity());
    EXPECT_EQ(Quaternion(0, 0, 0, 0).Normalized(), Quaternion::Identity());
}

struct LookCase
{
    const char* name;
    Vector3 forward;
    Vector3 up;
};

TEST(QuaternionLookRotation, PointsForwardAndKeepsUpInThePlane)
{
    // Inputs of other than unit length, and an up that is not perpendicular to forward, are
    // allowed.
    const LookCase cases[] = {
        {"forward", Vector3::Forward(), Vector3::Up()}, {"right", Vector3::Right(), Vector3::Up()},
        {"back", Vector3::Back(), Vector3::Up()},       {"diagonal, unnormalized", {3, 4, -5}, Vector3::Up()},
        {"tilted up vector", {0, 0, 2}, {1, 1, 0}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        const Quaternion q = Quaternion::LookRotation(c.forward, c.up);
        EXPECT_TRUE(Near(q * Vector3::Forward(), c.forward.Normalized()));
        const Vector3 up = q * Vector3::Up();
        EXPECT_NEAR(Vector3::Dot(up, c.forward.Normalized()), 0.0F, 1e-5F);
        // The sign rules out the upside-down solution, which would pass the perpendicular checks
        // as well.
        EXPECT_GT(Vector3::Dot(up, c.up), 0.0F);
        // Right stays perpendicular to the requested up (no roll).
        EXPECT_NEAR(Vector3::Dot(q * Vector3::Right(), c.up), 0.0F, 1e-5F);
    }
    EXPECT_TRUE(SameRotation(Quaternion::LookRotation(Vector3::Right()), Quaternion::Euler(0, 90, 0)));
}

TEST(QuaternionLookRotation, DegenerateInputsAreDefined)
{
    EXPECT_EQ(Quaternion::LookRotation(Vector3::Zero()), Quaternion::Identity());
    // Up parallel to forward: still faces the requested way.
    EXPECT_TRUE(Near(Quaternion::LookRotation(Vector3::Down()) * Vector3::Forward(), Vector3::Down()));
    EXPECT_TRUE(
        Near(Quaternion::LookRotation(Vector3::Up(), Vector3::Up()) * Vector3::Forward(), Vector3::Up()));
}

TEST(QuaternionFromToRotation, TurnsFromOntoToIncludingOpposites)
{
    // The opposite pairs are the special case: their cross product is zero, so it yields no axis
    // and one has to be chosen.
    const std::pair<Vector3, Vector3> cases[] = {
        {Vector3::Forward(), Vector3::Right()},
        {{1, 2, 3}, {-3, 0.5F, 2}},
        {Vector3::Forward(), Vector3::Back()},
        {Vector3::Up(), Vector3::Down()},
        {{1, 1, 0}, {-1, -1, 0}},
    };
    for (const auto& [from, to] : cases)
    {
        SCOPED_TRACE(testing::PrintToString(from) + " -> " + testing::PrintToString(to));
        EXPECT_TRUE(Near(Quaternion::FromToRotation(from, to) * from.Normalized(), to.Normalized()));
    }
    // A half turn of a horizontal direction happens about Up, keeping up where it was.
    EXPECT_TRUE(
        Near(Quaternion::FromToRotation(Vector3::Forward(), Vector3::Back()) * Vector3::Up(), Vector3::Up()));
    EXPECT_EQ(Quaternion::FromToRotation(Vector3::Zero(), Vector3::Up()), Quaternion::Identity());
}

TEST(QuaternionSlerp, HitsEndpointsAndTakesTheShortWay)
{
    const Quaternion a = Quaternion::Euler(0, 10, 0);
    const Quaternion b = Quaternion::Euler(0, 100, 0);
    // The ends must be returned exactly, and t is clamped, so -3 and 7 act as 0 and 1.
    EXPECT_EQ(Quaternion::Slerp(a, b, 0), a);
    EXPECT_EQ(Quaternion::Slerp(a, b, 1), b);
    EXPECT_EQ(Quaternion::Slerp(a, b, -3), a);
    EXPECT_EQ(Quaternion::Slerp(a, b, 7), b);
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, b, 0.5F), Quaternion::Euler(0, 55, 0)));
    // Without clamping, t = 2 goes twice the 90-degree turn: 10 + 180 = 190.
    EXPECT_TRUE(SameRotation(Quaternion::SlerpUnclamped(a, b, 2), Quaternion::Euler(0, 190, 0)));

    // -b is the same rotation as b; the interpolation must not take the long way round.
    const Quaternion negB{-b.x, -b.y, -b.z, -b.w};
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, negB, 0.5F), Quaternion::Euler(0, 55, 0)));
    // From 350 to 10 degrees of yaw passes through 0, not 180.
    EXPECT_TRUE(
        SameRotation(Quaternion::Slerp(Quaternion::Euler(0, 350, 0), Quaternion::Euler(0, 10, 0), 0.5F),
                     Quaternion::Identity()));
    // At the midpoint plain interpolation agrees with Slerp by symmetry; elsewhere the two can
    // differ.
    EXPECT_TRUE(SameRotation(Quaternion::Lerp(a, negB, 0.5F), Quaternion::Euler(0, 55, 0), 1e-4F));
    // Nearly equal rotations do not divide by a vanishing sine.
    const Quaternion near = Quaternion::Euler(0, 10.001F, 0);
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, near, 0.5F), Quaternion::Euler(0, 10.0005F, 0)));
}

TEST(QuaternionAngle, MeasuresTheTurnBetweenRotations)
{
    EXPECT_NEAR(Quaternion::Angle(Quaternion::Euler(0, 10, 0), Quaternion::Euler(0, 100, 0)), 90.0F, 1e-3F);
    // A turn of 270 is 90 the other way, and the smaller one is reported.
    EXPECT_NEAR(Quaternion::Angle(Quaternion::Identity(), Quaternion::Euler(0, 270, 0)), 90.0F, 1e-3F);
    // The cosine of half of 0.01 degrees rounds to 1 as a float, so a plain arccosine of it would
    // report 0.
    EXPECT_NEAR(Quaternion::Angle(Quaternion::Identity(), Quaternion::Euler(0.01F, 0, 0)), 0.01F, 1e-4F);
}

TEST(QuaternionRotateTowards, StepsByAtMostTheLimitAndStopsOnTarget)
{
    const Quaternion from = Quaternion::Identity();
    const Quaternion to = Quaternion::Euler(0, 90, 0);
    EXPECT_TRUE(SameRotation(Quaternion::RotateTowards(from, to, 30), Quaternion::Euler(0, 30, 0)));
    // The limit exceeds the 90 degrees left, so the target is returned exactly instead of being
    // passed.
    EXPECT_EQ(Quaternion::RotateTowards(from, to, 120), to);
    Quaternion q = from;
    // Steps of 25 give 25, 50, 75 and then the last 15; the remaining six calls must leave q on
    // the target.
    for (int i = 0; i < 10; ++i)
    {
        q = Quaternion::RotateTowards(q, to, 25);
    }
    EXPECT_EQ(q, to);
}

TEST(QuaternionAngleAxis, ZeroAxisIsIdentityAndAngleAxisRoundTrips)
{
    EXPECT_EQ(Quaternion::AngleAxis(45, Vector3::Zero()), Quaternion::Identity());
    float degrees = 0;
    Vector3 axis;
    // The axis has length 2: it is normalized going in, so a unit axis comes back.
    Quaternion::AngleAxis(120, {0, 2, 0}).ToAngleAxis(degrees, axis);
    EXPECT_NEAR(degrees, 120.0F, 1e-3F);
    EXPECT_TRUE(Near(axis, Vector3::Up()));
}

} // namespace
} // namespace Engine
