#include "engine/math/Mathf.h"

#include <climits>
#include <cmath>
#include <cstdint>

namespace Engine::Mathf
{
namespace
{

// float(INT_MAX) rounds up to 2^31, so compare against that bound before converting.
constexpr float INT_LIMIT = 2147483648.0F;

int SaturateToInt(float integral)
{
    if (std::isnan(integral))
    {
        return 0;
    }
    if (integral >= INT_LIMIT)
    {
        return INT_MAX;
    }
    if (integral <= -INT_LIMIT)
    {
        return INT_MIN;
    }
    return static_cast<int>(integral);
}

} // namespace

float RoundHalfToEven(float value)
{
    // From 2^23 on every float is an integer already (and infinities and NaN pass through).
    if (!(std::fabs(value) < 8388608.0F))
    {
        return value;
    }
    const float lower = std::floor(value);
    const float fraction = value - lower; // exact below 2^23
    if (fraction > 0.5F)
    {
        return lower + 1.0F;
    }
    if (fraction < 0.5F)
    {
        return lower;
    }
    return std::fmod(lower, 2.0F) == 0.0F ? lower : lower + 1.0F;
}

int RoundToInt(float value)
{
    return SaturateToInt(RoundHalfToEven(value));
}
int FloorToInt(float value)
{
    return SaturateToInt(std::floor(value));
}
int CeilToInt(float value)
{
    return SaturateToInt(std::ceil(value));
}

float SmoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed,
                 float deltaTime)
{
    if (!(deltaTime > 0.0F))
    {
        return current;
    }
    // At rest on the target it stays there; the spring below would give the same (and most
    // smoothed values, a character's flags and its ground normal, rest most of the time).
    if (current == target && velocity == 0.0F)
    {
        velocity = 0.0F;
        return target;
    }
    // The critically damped spring x'' = -omega² x - 2 omega x', integrated with the exact
    // decay e^(-omega dt) replaced by its (always positive) rational approximation.
    const float time = std::fmax(1e-4F, smoothTime);
    const float omega = 2.0F / time;
    const float k = omega * deltaTime;
    const float decay = 1.0F / (1.0F + k + 0.48F * k * k + 0.235F * k * k * k);

    const float goal = target;
    const float maxChange = std::fmax(0.0F, maxSpeed) * time;
    const float change = Clamp(current - target, -maxChange, maxChange);
    const float movedTarget = current - change;
    const float temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * decay;
    float output = movedTarget + (change + temp) * decay;

    // Reaching or passing the goal (or starting on it) ends the motion exactly on it, and the
    // last millionth is skipped so the value does not creep through denormals for ever.
    const float before = goal - current;
    const float after = goal - output;
    const bool passed = before == 0.0F || after == 0.0F || (before > 0.0F) != (after > 0.0F);
    if (passed || std::fabs(after) <= 1e-6F * std::fmax(1.0F, std::fabs(goal)))
    {
        output = goal;
        velocity = 0.0F;
    }
    return output;
}

float SmoothDampAngle(float current, float target, float& velocity, float smoothTime, float maxSpeed,
                      float deltaTime)
{
    return SmoothDamp(current, current + DeltaAngle(current, target), velocity, smoothTime, maxSpeed,
                      deltaTime);
}

namespace
{

// A fixed permutation of 0..255, repeated once so corner lookups never wrap. Built from a
// splitmix64 shuffle so that it is the same everywhere without a literal table.
struct PerlinTable
{
    unsigned char p[512];

    PerlinTable()
    {
        for (int i = 0; i < 256; ++i)
        {
            p[i] = static_cast<unsigned char>(i);
        }
        uint64_t state = 0x9E3779B97F4A7C15ULL;
        for (int i = 255; i > 0; --i)
        {
            state += 0x9E3779B97F4A7C15ULL;
            uint64_t z = state;
            z = (z ^ (z >> 30U)) * 0xBF58476D1CE4E5B9ULL;
            z = (z ^ (z >> 27U)) * 0x94D049BB133111EBULL;
            z ^= z >> 31U;
            const int j = static_cast<int>(z % static_cast<uint64_t>(i + 1));
            const unsigned char swap = p[i];
            p[i] = p[j];
            p[j] = swap;
        }
        for (int i = 0; i < 256; ++i)
        {
            p[256 + i] = p[i];
        }
    }
};

const PerlinTable& Table()
{
    static const PerlinTable table;
    return table;
}

float Fade(float t)
{
    return t * t * t * (t * (t * 6.0F - 15.0F) + 10.0F);
}

float Gradient(int hash, float x, float y)
{
    switch (hash & 7)
    {
    case 0:
        return x + y;
    case 1:
        return -x + y;
    case 2:
        return x - y;
    case 3:
        return -x - y;
    case 4:
        return x;
    case 5:
        return -x;
    case 6:
        return y;
    default:
        return -y;
    }
}

// The lattice cell of a coordinate, wrapped to 0..255 without any float-to-int overflow, and
// the position inside the cell.
void Cell(float v, int& cell, float& inside)
{
    const double floored = std::floor(static_cast<double>(v));
    inside = static_cast<float>(static_cast<double>(v) - floored);
    cell = static_cast<int>(floored - 256.0 * std::floor(floored / 256.0)) & 255;
}

} // namespace

float PerlinNoise(float x, float y)
{
    if (!std::isfinite(x))
    {
        x = 0.0F;
    }
    if (!std::isfinite(y))
    {
        y = 0.0F;
    }
    int xi = 0;
    int yi = 0;
    float fx = 0.0F;
    float fy = 0.0F;
    Cell(x, xi, fx);
    Cell(y, yi, fy);
    const unsigned char* p = Table().p;
    const int aa = p[p[xi] + yi];
    const int ab = p[p[xi] + yi + 1];
    const int ba = p[p[xi + 1] + yi];
    const int bb = p[p[xi + 1] + yi + 1];
    const float u = Fade(fx);
    const float v = Fade(fy);
    const float bottom = LerpUnclamped(Gradient(aa, fx, fy), Gradient(ba, fx - 1.0F, fy), u);
    const float top = LerpUnclamped(Gradient(ab, fx, fy - 1.0F), Gradient(bb, fx - 1.0F, fy - 1.0F), u);
    const float n = LerpUnclamped(bottom, top, v); // within [-1, 1] for these gradients
    return Clamp01((n + 1.0F) * 0.5F);
}

} // namespace Engine::Mathf
