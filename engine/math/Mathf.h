#pragma once

#include <cmath>
#include <concepts>
#include <limits>

namespace Engine::Mathf
{

// Scalar helpers for game code. Angles are in degrees unless a name says otherwise.
// Every function is defined for every input the standard library would leave undefined
// (reversed clamp bounds, zero lengths, float-to-int overflow, NaN); each says how.

inline constexpr float PI = 3.14159265358979323846F;
inline constexpr float Deg2Rad = PI / 180.0F;
inline constexpr float Rad2Deg = 180.0F / PI;
// The smallest positive float; a guard against division by exactly zero.
inline constexpr float Epsilon = std::numeric_limits<float>::denorm_min();
inline constexpr float Infinity = std::numeric_limits<float>::infinity();

// max(min, min(value, max)): with max < min the result is min, and a NaN value gives min.
constexpr float Clamp(float value, float min, float max)
{
    const float upper = max < value ? max : value;
    return upper > min ? upper : min;
}
// The integer form; a template so that Clamp(someFloat, 0, 1) still picks the float form
// instead of being ambiguous.
template <std::integral I> constexpr I Clamp(I value, I min, I max)
{
    const I upper = max < value ? max : value;
    return upper > min ? upper : min;
}
constexpr float Clamp01(float value)
{
    return Clamp(value, 0.0F, 1.0F);
}

constexpr float Lerp(float a, float b, float t)
{
    return a + (b - a) * Clamp01(t);
}
constexpr float LerpUnclamped(float a, float b, float t)
{
    return a + (b - a) * t;
}
// Where value lies between a and b, clamped to [0, 1]; 0 when a == b.
constexpr float InverseLerp(float a, float b, float value)
{
    if (a == b)
    {
        return 0.0F;
    }
    return Clamp01((value - a) / (b - a));
}
// Hermite interpolation (ease in and out) from `from` to `to`, t clamped.
constexpr float SmoothStep(float from, float to, float t)
{
    const float c = Clamp01(t);
    const float h = c * c * (3.0F - 2.0F * c);
    return from + (to - from) * h;
}

// 1 for zero and positive values (and +0/-0 alike), -1 for negative ones.
constexpr float Sign(float value)
{
    return value >= 0.0F ? 1.0F : -1.0F;
}

// True when |b - a| < max(1e-6 * max(|a|, |b|), 8 * Epsilon): one part in a million of the
// larger, and next to nothing near zero (values that settle, like SmoothDamp, land exactly).
inline bool Approximately(float a, float b)
{
    const float scale = std::fmax(std::fabs(a), std::fabs(b));
    return std::fabs(b - a) < std::fmax(1e-6F * scale, 8.0F * Epsilon);
}

// Moves current towards target by at most maxDelta without passing it. A negative maxDelta
// moves away.
inline float MoveTowards(float current, float target, float maxDelta)
{
    if (std::fabs(target - current) <= maxDelta)
    {
        return target;
    }
    return current + Sign(target - current) * maxDelta;
}

// t wrapped into [0, length); 0 when length is not positive.
inline float Repeat(float t, float length)
{
    if (!(length > 0.0F))
    {
        return 0.0F;
    }
    const float r = t - std::floor(t / length) * length;
    // Rounding can land a tiny negative t exactly on length.
    return r >= length || r < 0.0F ? 0.0F : r;
}
// t bounced back and forth between 0 and length; 0 when length is not positive.
inline float PingPong(float t, float length)
{
    if (!(length > 0.0F))
    {
        return 0.0F;
    }
    const float r = Repeat(t, length * 2.0F);
    return length - std::fabs(r - length);
}

// The shortest difference from current to target in degrees, in (-180, 180].
inline float DeltaAngle(float current, float target)
{
    float delta = Repeat(target - current, 360.0F);
    if (delta > 180.0F)
    {
        delta -= 360.0F;
    }
    return delta;
}
// Interpolates angles along the shortest way round, t clamped.
inline float LerpAngle(float a, float b, float t)
{
    return a + DeltaAngle(a, b) * Clamp01(t);
}
inline float MoveTowardsAngle(float current, float target, float maxDelta)
{
    const float delta = DeltaAngle(current, target);
    if (-maxDelta < delta && delta < maxDelta)
    {
        return target;
    }
    return MoveTowards(current, current + delta, maxDelta);
}

// Nearest integer value, halves to the even neighbour: 2.5 -> 2, 3.5 -> 4, -2.5 -> -2.
// Independent of the floating-point rounding mode. NaN and infinities are returned unchanged.
float RoundHalfToEven(float value);
// Conversions to int round as named and saturate at the int range; NaN gives 0.
int RoundToInt(float value);
int FloorToInt(float value);
int CeilToInt(float value);
inline float Round(float value)
{
    return RoundHalfToEven(value);
}

// Critically damped smoothing towards target (the exponential approximation that is stable for
// any frame time). velocity is the caller's state between calls. maxSpeed caps the speed
// (pass Infinity for none); smoothTime is roughly the time to reach the target and is kept at
// least 1e-4. The value never passes the target, lands exactly on it (velocity 0) once within a
// millionth of it, and stays there. A non-positive deltaTime returns current and leaves velocity
// untouched.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed,
                 float deltaTime);
inline float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime)
{
    return SmoothDamp(current, target, velocity, smoothTime, Infinity, deltaTime);
}
// SmoothDamp along the shortest way round to the target angle; the result is not wrapped.
float SmoothDampAngle(float current, float target, float& velocity, float smoothTime, float maxSpeed,
                      float deltaTime);

// Smooth 2D gradient noise in [0, 1], 0.5 on integer lattice points, the same on every platform.
// Non-finite coordinates are read as 0.
float PerlinNoise(float x, float y);

} // namespace Engine::Mathf
