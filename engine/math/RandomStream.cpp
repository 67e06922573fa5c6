/*
 * Expands a 64-bit seed into four state words and shapes the repeatable output into integers,
 * floats, points and rotations. NextUInt alone steps the state; the other draws reach it directly
 * or through Value. Changing how many words one method uses therefore shifts every later result.
 */
#include "engine/math/RandomStream.h"

#include <cmath>

#include "engine/math/Mathf.h"

namespace Engine
{
namespace
{

// Steps the caller's state by a fixed odd constant and scrambles a copy, so successive calls
// differ even from seed 0.
uint64_t SplitMix64(uint64_t& state)
{
    state += 0x9E3779B97F4A7C15ULL;
    uint64_t z = state;
    z = (z ^ (z >> 30U)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27U)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31U);
}

constexpr uint32_t RotateLeft(uint32_t v, int k)
{
    // k must stay within 1 to 31, since shifting by 32 is undefined.
    return (v << k) | (v >> (32 - k));
}

} // namespace

void RandomStream::Seed(uint64_t seed)
{
    uint64_t state = seed;
    const uint64_t a = SplitMix64(state);
    const uint64_t b = SplitMix64(state);
    _state[0] = static_cast<uint32_t>(a);
    _state[1] = static_cast<uint32_t>(a >> 32U);
    _state[2] = static_cast<uint32_t>(b);
    _state[3] = static_cast<uint32_t>(b >> 32U);
    if ((_state[0] | _state[1] | _state[2] | _state[3]) == 0U)
    {
        _state[0] = 1U; // the one state xoshiro can never leave
    }
}

uint32_t RandomStream::NextUInt()
{
    const uint32_t result = RotateLeft(_state[1] * 5U, 7) * 9U;
    // Saved before _state[1] changes, because the later XOR needs the old word.
    const uint32_t t = _state[1] << 9U;
    _state[2] ^= _state[0];
    _state[3] ^= _state[1];
    _state[1] ^= _state[2];
    _state[0] ^= _state[3];
    _state[2] ^= t;
    _state[3] = RotateLeft(_state[3], 11);
    return result;
}

int RandomStream::Range(int min, int max)
{
    if (max <= min)
    {
        return min;
    }
    // Lemire's multiply-and-reject: unbiased for every span up to 2^32 - 1.
    const auto span = static_cast<uint32_t>(static_cast<int64_t>(max) - static_cast<int64_t>(min));
    uint64_t product = static_cast<uint64_t>(NextUInt()) * span;
    auto low = static_cast<uint32_t>(product);
    if (low < span)
    {
        // For span 6 this is 2^32 mod 6 = 4; rejecting lower low words leaves equally many draws
        // per result. It is below span, so low >= span needs no division.
        const uint32_t threshold = (0U - span) % span;
        while (low < threshold)
        {
            product = static_cast<uint64_t>(NextUInt()) * span;
            low = static_cast<uint32_t>(product);
        }
    }
    // The high word is below span: in Range(1, 7), draw 0xC0000000 gives 4.5 * 2^32, so 1 + 4 = 5.
    return static_cast<int>(static_cast<int64_t>(min) + static_cast<int64_t>(product >> 32U));
}

float RandomStream::Value()
{
    return UnitFromBits(NextUInt() >> 8U);
}

float RandomStream::Range(float a, float b)
{
    const float lo = a < b ? a : b;
    const float hi = a < b ? b : a;
    const float t = Value();
    if (t <= 0.0F)
    {
        return lo;
    }
    if (t >= 1.0F)
    {
        return hi;
    }
    // In double so that spans like [-FLT_MAX, FLT_MAX] do not overflow, then kept inside the
    // bounds against rounding.
    const auto r = static_cast<float>(static_cast<double>(lo) + (static_cast<double>(hi) - lo) * t);
    return Mathf::Clamp(r, lo, hi);
}

Vector3 RandomStream::InsideUnitSphere()
{
    for (;;)
    {
        // Redrawn until the point lands in the ball, about 52% per try, so the number of words
        // used varies.
        const Vector3 p{Value() * 2.0F - 1.0F, Value() * 2.0F - 1.0F, Value() * 2.0F - 1.0F};
        if (p.SqrMagnitude() <= 1.0F)
        {
            return p;
        }
    }
}

Vector2 RandomStream::InsideUnitCircle()
{
    for (;;)
    {
        const Vector2 p{Value() * 2.0F - 1.0F, Value() * 2.0F - 1.0F};
        if (p.SqrMagnitude() <= 1.0F)
        {
            return p;
        }
    }
}

Vector3 RandomStream::OnUnitSphere()
{
    const float z = Value() * 2.0F - 1.0F;
    const float phi = Value() * 2.0F * Mathf::PI;
    // Equal steps in z cover equal sphere area, so z can be uniform; z = 0.6 gives radius 0.8.
    const float r = std::sqrt(std::fmax(0.0F, 1.0F - z * z));
    return {r * std::cos(phi), r * std::sin(phi), z};
}

Quaternion RandomStream::Rotation()
{
    // Uniform over rotations: three uniforms mapped onto the unit 3-sphere.
    const float u1 = Value();
    const float u2 = Value() * 2.0F * Mathf::PI;
    const float u3 = Value() * 2.0F * Mathf::PI;
    const float a = std::sqrt(1.0F - u1);
    const float b = std::sqrt(u1);
    // The squares sum to a * a + b * b = 1, so normalizing only removes rounding error.
    return Quaternion{a * std::sin(u2), a * std::cos(u2), b * std::sin(u3), b * std::cos(u3)}.Normalized();
}

} // namespace Engine
