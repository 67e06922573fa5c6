#pragma once

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"

namespace Engine
{

// A 4x4 matrix acting on column vectors: p' = M · p, so A * B applies B first. Stored as m[row][col];
// the translation is column 3 (m[0][3], m[1][3], m[2][3]). A default-constructed matrix is Zero;
// start from Identity() or TRS().
struct Matrix4x4
{
    float m[4][4] = {{0.0F, 0.0F, 0.0F, 0.0F},
                     {0.0F, 0.0F, 0.0F, 0.0F},
                     {0.0F, 0.0F, 0.0F, 0.0F},
                     {0.0F, 0.0F, 0.0F, 0.0F}};

    static constexpr Matrix4x4 Zero() { return {}; }
    static constexpr Matrix4x4 Identity()
    {
        Matrix4x4 r;
        r.m[0][0] = r.m[1][1] = r.m[2][2] = r.m[3][3] = 1.0F;
        return r;
    }
    static Matrix4x4 Translate(const Vector3& position);
    static Matrix4x4 Rotate(const Quaternion& rotation);
    static Matrix4x4 Scale(const Vector3& scale);
    // Translation · Rotation · Scale: scales first, then rotates, then moves.
    static Matrix4x4 TRS(const Vector3& position, const Quaternion& rotation, const Vector3& scale);

    constexpr float operator()(int row, int col) const { return m[row][col]; }
    constexpr float& operator()(int row, int col) { return m[row][col]; }

    Matrix4x4 operator*(const Matrix4x4& o) const;
    Vector4 operator*(const Vector4& v) const;
    // Full transform with the projective divide; the divide is skipped when w is 0.
    Vector3 MultiplyPoint(const Vector3& p) const;
    // Affine transform (ignores the bottom row): the fast path for TRS matrices.
    Vector3 MultiplyPoint3x4(const Vector3& p) const;
    // Rotation and scale only, no translation.
    Vector3 MultiplyVector(const Vector3& v) const;

    // The general inverse; a singular matrix (determinant 0) gives Zero.
    Matrix4x4 Inverse() const;
    Matrix4x4 Transpose() const;
    float Determinant() const;

    // Out-of-range indices throw std::out_of_range.
    Vector4 GetColumn(int index) const;
    Vector4 GetRow(int index) const;
    void SetColumn(int index, const Vector4& column);
    void SetRow(int index, const Vector4& row);
    Vector3 GetPosition() const { return {m[0][3], m[1][3], m[2][3]}; }

    static bool Approximately(const Matrix4x4& a, const Matrix4x4& b, float eps = 1e-5F);
    bool operator==(const Matrix4x4& o) const;
    bool operator!=(const Matrix4x4& o) const { return !(*this == o); }
};

} // namespace Engine
