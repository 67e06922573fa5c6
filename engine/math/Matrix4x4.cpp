/*
 * Builds 4x4 matrices from translation, rotation and scale, and multiplies, inverts, compares and
 * applies them to points and directions. Values are written straight into m, with the translation
 * in column 3 and the axes in columns 0 to 2. Rotate goes through TRS, which relies on the
 * quaternion being brought to unit length first. Inverse and Determinant share one set of 2x2
 * sub-determinants in double and round to float only at the end. Operations that return a matrix
 * fill a fresh result, while SetColumn and SetRow change the object in place.
 */
#include "engine/math/Matrix4x4.h"

#include <cmath>
#include <stdexcept>

namespace Engine
{
namespace
{

void CheckIndex(int index)
{
    // The row and column accessors call this before they touch m, so a bad index throws with the
    // matrix unchanged.
    if (index < 0 || index > 3)
    {
        throw std::out_of_range("Matrix4x4 row or column index out of range");
    }
}

// Cofactor expansion over 2x2 sub-determinants of the top two (s) and bottom two (c) rows, in
// double so that nearly singular TRS matrices (tiny scales) still invert to within float
// precision. Shared by Inverse and Determinant.
struct Expansion
{
    // Row-major copy of the matrix: a[4 * row + col], so a[6] is m[1][2].
    double a[16];
    // Both sets use the same column pairs in the same order: 0-1, 0-2, 0-3, 1-2, 1-3, 2-3. The
    // determinant therefore pairs s0 with c5, s1 with c4 and so on, each product covering all four
    // columns once.
    double s0, s1, s2, s3, s4, s5;
    double c0, c1, c2, c3, c4, c5;

    explicit Expansion(const float (&m)[4][4])
    {
        for (int i = 0; i < 16; ++i)
        {
            a[i] = m[i / 4][i % 4];
        }
        s0 = a[0] * a[5] - a[4] * a[1];
        s1 = a[0] * a[6] - a[4] * a[2];
        s2 = a[0] * a[7] - a[4] * a[3];
        s3 = a[1] * a[6] - a[5] * a[2];
        s4 = a[1] * a[7] - a[5] * a[3];
        s5 = a[2] * a[7] - a[6] * a[3];
        c5 = a[10] * a[15] - a[14] * a[11];
        c4 = a[9] * a[15] - a[13] * a[11];
        c3 = a[9] * a[14] - a[13] * a[10];
        c2 = a[8] * a[15] - a[12] * a[11];
        c1 = a[8] * a[14] - a[12] * a[10];
        c0 = a[8] * a[13] - a[12] * a[9];
    }

    double Determinant() const { return s0 * c5 - s1 * c4 + s2 * c3 + s3 * c2 - s4 * c1 + s5 * c0; }
};

} // namespace

Matrix4x4 Matrix4x4::Translate(const Vector3& position)
{
    Matrix4x4 r = Identity();
    r.m[0][3] = position.x;
    r.m[1][3] = position.y;
    r.m[2][3] = position.z;
    return r;
}

Matrix4x4 Matrix4x4::Rotate(const Quaternion& rotation)
{
    return TRS(Vector3::Zero(), rotation, Vector3::One());
}

Matrix4x4 Matrix4x4::Scale(const Vector3& scale)
{
    // Starts from all zeros, so the bottom right element has to be set to 1 below; left at 0 it
    // would make w 0 and drop the translation of any matrix multiplied in on the left.
    Matrix4x4 r;
    r.m[0][0] = scale.x;
    r.m[1][1] = scale.y;
    r.m[2][2] = scale.z;
    r.m[3][3] = 1.0F;
    return r;
}

Matrix4x4 Matrix4x4::TRS(const Vector3& position, const Quaternion& rotation, const Vector3& scale)
{
    // The formulas below hold only for unit length. A zero quaternion becomes Identity here,
    // leaving plain translation and scale.
    const Quaternion q = rotation.Normalized();
    const float xx = q.x * q.x;
    const float yy = q.y * q.y;
    const float zz = q.z * q.z;
    const float xy = q.x * q.y;
    const float xz = q.x * q.z;
    const float yz = q.y * q.z;
    const float wx = q.w * q.x;
    const float wy = q.w * q.y;
    const float wz = q.w * q.z;
    Matrix4x4 r;
    // Each scale component multiplies a whole column, which is what applies it before the
    // rotation. With a yaw of 90 and scale (2, 1, 1), column 0 becomes (0, 0, -2): the x axis is
    // doubled, then turned to -z.
    r.m[0][0] = (1.0F - 2.0F * (yy + zz)) * scale.x;
    r.m[0][1] = 2.0F * (xy - wz) * scale.y;
    r.m[0][2] = 2.0F * (xz + wy) * scale.z;
    r.m[1][0] = 2.0F * (xy + wz) * scale.x;
    r.m[1][1] = (1.0F - 2.0F * (xx + zz)) * scale.y;
    r.m[1][2] = 2.0F * (yz - wx) * scale.z;
    r.m[2][0] = 2.0F * (xz - wy) * scale.x;
    r.m[2][1] = 2.0F * (yz + wx) * scale.y;
    r.m[2][2] = (1.0F - 2.0F * (xx + yy)) * scale.z;
    r.m[0][3] = position.x;
    r.m[1][3] = position.y;
    r.m[2][3] = position.z;
    r.m[3][3] = 1.0F;
    return r;
}

Matrix4x4 Matrix4x4::operator*(const Matrix4x4& o) const
{
    Matrix4x4 r;
    for (int row = 0; row < 4; ++row)
    {
        for (int col = 0; col < 4; ++col)
        {
            r.m[row][col] = m[row][0] * o.m[0][col] + m[row][1] * o.m[1][col] + m[row][2] * o.m[2][col] +
                            m[row][3] * o.m[3][col];
        }
    }
    return r;
}

Vector4 Matrix4x4::operator*(const Vector4& v) const
{
    return {m[0][0] * v.x + m[0][1] * v.y + m[0][2] * v.z + m[0][3] * v.w,
            m[1][0] * v.x + m[1][1] * v.y + m[1][2] * v.z + m[1][3] * v.w,
            m[2][0] * v.x + m[2][1] * v.y + m[2][2] * v.z + m[2][3] * v.w,
            m[3][0] * v.x + m[3][1] * v.y + m[3][2] * v.z + m[3][3] * v.w};
}

Vector3 Matrix4x4::MultiplyPoint(const Vector3& p) const
{
    // w = 1 lets column 3 take part, so the translation is added.
    const Vector4 r = *this * Vector4(p, 1.0F);
    if (r.w == 0.0F)
    {
        return r.Xyz();
    }
    return r.Xyz() / r.w;
}

Vector3 Matrix4x4::MultiplyPoint3x4(const Vector3& p) const
{
    // Equals MultiplyPoint when the bottom row is (0, 0, 0, 1), because w then stays 1 and there
    // is nothing to divide by.
    return {m[0][0] * p.x + m[0][1] * p.y + m[0][2] * p.z + m[0][3],
            m[1][0] * p.x + m[1][1] * p.y + m[1][2] * p.z + m[1][3],
            m[2][0] * p.x + m[2][1] * p.y + m[2][2] * p.z + m[2][3]};
}

Vector3 Matrix4x4::MultiplyVector(const Vector3& v) const
{
    // Leaving out column 3 is the same as transforming with w = 0. The length is not restored, so
    // a scaled matrix returns a scaled direction.
    return {m[0][0] * v.x + m[0][1] * v.y + m[0][2] * v.z, m[1][0] * v.x + m[1][1] * v.y + m[1][2] * v.z,
            m[2][0] * v.x + m[2][1] * v.y + m[2][2] * v.z};
}

Matrix4x4 Matrix4x4::Inverse() const
{
    const Expansion e(m);
    const double* a = e.a;
    const double s0 = e.s0, s1 = e.s1, s2 = e.s2, s3 = e.s3, s4 = e.s4, s5 = e.s5;
    const double c0 = e.c0, c1 = e.c1, c2 = e.c2, c3 = e.c3, c4 = e.c4, c5 = e.c5;
    const double det = e.Determinant();
    // Only an exact zero counts as singular; a tiny determinant is still inverted. The finite test
    // catches NaN or infinite elements, which would otherwise spread through the result.
    if (det == 0.0 || !std::isfinite(det))
    {
        return Zero();
    }
    const double inv = 1.0 / det;
    // The transposed cofactor matrix over the determinant, in row-major order. Columns 0 and 1 use
    // the c terms and columns 2 and 3 the s terms, because each cofactor leaves out one row and
    // keeps the opposite pair whole.
    const double b[16] = {
        (a[5] * c5 - a[6] * c4 + a[7] * c3) * inv,     (-a[1] * c5 + a[2] * c4 - a[3] * c3) * inv,
        (a[13] * s5 - a[14] * s4 + a[15] * s3) * inv,  (-a[9] * s5 + a[10] * s4 - a[11] * s3) * inv,
        (-a[4] * c5 + a[6] * c2 - a[7] * c1) * inv,    (a[0] * c5 - a[2] * c2 + a[3] * c1) * inv,
        (-a[12] * s5 + a[14] * s2 - a[15] * s1) * inv, (a[8] * s5 - a[10] * s2 + a[11] * s1) * inv,
        (a[4] * c4 - a[5] * c2 + a[7] * c0) * inv,     (-a[0] * c4 + a[1] * c2 - a[3] * c0) * inv,
        (a[12] * s4 - a[13] * s2 + a[15] * s0) * inv,  (-a[8] * s4 + a[9] * s2 - a[11] * s0) * inv,
        (-a[4] * c3 + a[5] * c1 - a[6] * c0) * inv,    (a[0] * c3 - a[1] * c1 + a[2] * c0) * inv,
        (-a[12] * s3 + a[13] * s1 - a[14] * s0) * inv, (a[8] * s3 - a[9] * s1 + a[10] * s0) * inv};
    Matrix4x4 r;
    for (int i = 0; i < 16; ++i)
    {
        r.m[i / 4][i % 4] = static_cast<float>(b[i]);
    }
    return r;
}

Matrix4x4 Matrix4x4::Transpose() const
{
    Matrix4x4 r;
    for (int row = 0; row < 4; ++row)
    {
        for (int col = 0; col < 4; ++col)
        {
            r.m[row][col] = m[col][row];
        }
    }
    return r;
}

float Matrix4x4::Determinant() const
{
    // Rounding to float can give 0 where Inverse still succeeds: a uniform scale of 1e-16 has
    // determinant 1e-48, below the float range but not the double one. Comparing this result with
    // 0 does not predict a Zero inverse.
    return static_cast<float>(Expansion(m).Determinant());
}

Vector4 Matrix4x4::GetColumn(int index) const
{
    CheckIndex(index);
    return {m[0][index], m[1][index], m[2][index], m[3][index]};
}

Vector4 Matrix4x4::GetRow(int index) const
{
    CheckIndex(index);
    return {m[index][0], m[index][1], m[index][2], m[index][3]};
}

void Matrix4x4::SetColumn(int index, const Vector4& column)
{
    CheckIndex(index);
    for (int row = 0; row < 4; ++row)
    {
        m[row][index] = column[row];
    }
}

void Matrix4x4::SetRow(int index, const Vector4& row)
{
    CheckIndex(index);
    for (int col = 0; col < 4; ++col)
    {
        m[index][col] = row[col];
    }
}

bool Matrix4x4::Approximately(const Matrix4x4& a, const Matrix4x4& b, float eps)
{
    for (int row = 0; row < 4; ++row)
    {
        for (int col = 0; col < 4; ++col)
        {
            // Written as a negated <= so that a NaN difference counts as unequal. The tolerance is
            // absolute per element: near 1000 neighbouring floats are about 6e-5 apart, so the
            // default eps demands an exact match there.
            if (!(std::fabs(a.m[row][col] - b.m[row][col]) <= eps))
            {
                return false;
            }
        }
    }
    return true;
}

bool Matrix4x4::operator==(const Matrix4x4& o) const
{
    for (int row = 0; row < 4; ++row)
    {
        for (int col = 0; col < 4; ++col)
        {
            // Exact comparison: 0 and -0 are equal, and a matrix holding NaN is not equal even to
            // itself.
            if (m[row][col] != o.m[row][col])
            {
                return false;
            }
        }
    }
    return true;
}

} // namespace Engine
