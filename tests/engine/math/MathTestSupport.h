/*
 * Helps math tests report failures in readable form. GoogleTest finds the PrintTo overloads by
 * argument-dependent lookup, so they must stay in the namespace of the types they print; the
 * MathTest helpers compare within a tolerance and return an AssertionResult, so that EXPECT_TRUE
 * shows both values instead of a bare false.
 */
#pragma once

#include <gtest/gtest.h>

#include <ostream>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace Engine
{

// Readable failure messages for the math types.
inline void PrintTo(const Vector2& v, std::ostream* os)
{
    *os << "(" << v.x << ", " << v.y << ")";
}
inline void PrintTo(const Vector3& v, std::ostream* os)
{
    *os << "(" << v.x << ", " << v.y << ", " << v.z << ")";
}
inline void PrintTo(const Quaternion& q, std::ostream* os)
{
    *os << "(" << q.x << ", " << q.y << ", " << q.z << ", " << q.w << ")";
}

} // namespace Engine

namespace MathTest
{

// eps goes straight to Vector3::Approximately; callers widen it where larger numbers or longer
// calculations lose more precision.
inline testing::AssertionResult Near(const Engine::Vector3& actual, const Engine::Vector3& expected,
                                     float eps = 1e-5F)
{
    if (Engine::Vector3::Approximately(actual, expected, eps))
    {
        return testing::AssertionSuccess();
    }
    return testing::AssertionFailure()
           << "(" << actual.x << ", " << actual.y << ", " << actual.z << ") is not within " << eps << " of ("
           << expected.x << ", " << expected.y << ", " << expected.z << ")";
}

// What counts as equal, including whether q and -q match, is left to Quaternion::Approximately.
inline testing::AssertionResult SameRotation(const Engine::Quaternion& actual,
                                             const Engine::Quaternion& expected, float eps = 1e-5F)
{
    if (Engine::Quaternion::Approximately(actual, expected, eps))
    {
        return testing::AssertionSuccess();
    }
    return testing::AssertionFailure() << "(" << actual.x << ", " << actual.y << ", " << actual.z << ", "
                                       << actual.w << ") is not the rotation (" << expected.x << ", "
                                       << expected.y << ", " << expected.z << ", " << expected.w << ")";
}

} // namespace MathTest
