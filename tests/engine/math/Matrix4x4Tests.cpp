/*
 * Checks Matrix4x4 against the quaternion and vector operations it stands for. A shared table of
 * poses runs through TRS and its inverse, comparing the matrix result with the same transform done
 * step by step; the rest covers singular matrices, row and column access, and the divide by w.
 * Vectors are columns, so in a product the rightmost matrix acts first.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/math/Matrix4x4.h"
#include "tests/engine/math/MathTestSupport.h"

namespace Engine
{
namespace
{

using MathTest::Near;

struct Pose
{
    Vector3 position;
    Vector3 euler;
    Vector3 scale;
};

// Together these cover the identity, negative angles and angles beyond 90, a mirroring scale that
// no rotation can express, and scales a factor of 1000 apart.
const Pose POSES[] = {
    {{0, 0, 0}, {0, 0, 0}, {1, 1, 1}},
    {{1, 2, 3}, {10, 20, 30}, {2, 3, 4}},
    {{-5, 0.5F, 100}, {-80, 170, 45}, {0.5F, 0.5F, 0.5F}},
    {{0, 0, 0}, {0, 90, 0}, {-1, 1, 1}},        // mirrored
    {{3, 3, 3}, {33, -66, 99}, {0.01F, 10, 1}}, // badly conditioned
};

TEST(Matrix4x4TRS, ScalesThenRotatesThenTranslates)
{
    const Vector3 p{0.3F, -1.5F, 2};
    for (const auto& pose : POSES)
    {
        SCOPED_TRACE(testing::PrintToString(pose.euler));
        const Quaternion q = Quaternion::Euler(pose.euler);
        const Matrix4x4 m = Matrix4x4::TRS(pose.position, q, pose.scale);
        EXPECT_TRUE(Near(m.MultiplyPoint3x4(p), q * Vector3::Scale(pose.scale, p) + pose.position, 1e-4F));
        EXPECT_TRUE(Near(m.MultiplyPoint(p), m.MultiplyPoint3x4(p), 1e-4F));
        EXPECT_TRUE(Near(m.MultiplyVector(p), q * Vector3::Scale(pose.scale, p), 1e-4F));
        EXPECT_TRUE(Matrix4x4::Approximately(
            m, Matrix4x4::Translate(pose.position) * Matrix4x4::Rotate(q) * Matrix4x4::Scale(pose.scale),
            1e-5F));
    }
}

TEST(Matrix4x4TRS, InverseUndoesThePose)
{
    for (const auto& pose : POSES)
    {
        SCOPED_TRACE(testing::PrintToString(pose.euler));
        const Matrix4x4 m = Matrix4x4::TRS(pose.position, Quaternion::Euler(pose.euler), pose.scale);
        const Matrix4x4 inverse = m.Inverse();
        EXPECT_TRUE(Matrix4x4::Approximately(inverse * m, Matrix4x4::Identity(), 1e-4F));
        EXPECT_TRUE(Matrix4x4::Approximately(m * inverse, Matrix4x4::Identity(), 1e-4F));
        const Vector3 p{4, -2, 7};
        EXPECT_TRUE(Near(inverse.MultiplyPoint3x4(m.MultiplyPoint3x4(p)), p, 1e-3F));
        // The inverse of a TRS is S⁻¹ R⁻¹ T⁻¹.
        const Matrix4x4 expected = Matrix4x4::Scale({1 / pose.scale.x, 1 / pose.scale.y, 1 / pose.scale.z}) *
                                   Matrix4x4::Rotate(Quaternion::Inverse(Quaternion::Euler(pose.euler))) *
                                   Matrix4x4::Translate(-pose.position);
        // A scale of 0.01 becomes 100 in the inverse and also multiplies the offset, so rounding
        // errors grow and the tolerance is wider.
        EXPECT_TRUE(Matrix4x4::Approximately(inverse, expected, 1e-3F));
    }
}

TEST(Matrix4x4Inverse, SingularMatrixGivesZero)
{
    // A zero scale on y flattens space to a plane, so no inverse exists; the result is the zero
    // matrix and not infinities or NaN.
    const Matrix4x4 flat = Matrix4x4::TRS({1, 2, 3}, Quaternion::Euler(10, 20, 30), {1, 0, 1});
    EXPECT_EQ(flat.Determinant(), 0.0F);
    EXPECT_EQ(flat.Inverse(), Matrix4x4::Zero());
}

TEST(Matrix4x4Algebra, DeterminantTransposeAndRowsColumns)
{
    const Matrix4x4 m = Matrix4x4::TRS({1, 2, 3}, Quaternion::Euler(0, 90, 0), {2, 3, 4});
    // A rotation has determinant 1, so only the scale counts: 2 * 3 * 4 = 24.
    EXPECT_NEAR(m.Determinant(), 24.0F, 1e-4F);
    EXPECT_NEAR(Matrix4x4::Scale({-1, 1, 1}).Determinant(), -1.0F, 1e-6F);
    EXPECT_TRUE(Near(m.GetColumn(3).Xyz(), {1, 2, 3}));
    EXPECT_EQ(m.GetPosition(), Vector3(1, 2, 3));
    EXPECT_EQ(m.Transpose().GetRow(3), m.GetColumn(3));
    EXPECT_EQ(m.Transpose().Transpose(), m);
    Matrix4x4 edited = m;
    edited.SetRow(2, {9, 8, 7, 6});
    EXPECT_EQ(edited.GetRow(2), Vector4(9, 8, 7, 6));
    // Column 4 is one past the end and must throw; the cast only discards the result.
    EXPECT_THROW(static_cast<void>(m.GetColumn(4)), std::out_of_range);
}

TEST(Matrix4x4MultiplyPoint, DividesByWExceptWhenWIsZero)
{
    Matrix4x4 projective = Matrix4x4::Identity();
    projective.SetRow(3, {0, 0, 1, 0}); // w = z
    // w is 2 here, so (2, 4, 2) becomes (1, 2, 1).
    EXPECT_TRUE(Near(projective.MultiplyPoint({2, 4, 2}), {1, 2, 1}));
    // w is 0, so the point is returned undivided and not as infinities.
    EXPECT_TRUE(Near(projective.MultiplyPoint({2, 4, 0}), {2, 4, 0}));
    // The affine path ignores the bottom row altogether.
    EXPECT_TRUE(Near(projective.MultiplyPoint3x4({2, 4, 2}), {2, 4, 2}));
}

} // namespace
} // namespace Engine
