#pragma once

#include <bit>
#include <cstdint>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace Engine
{

// Equal to the bit. A cache keyed on float inputs needs this rather than ==, which takes -0 for
// 0 (they can give different results) and never finds a NaN equal to itself.
inline bool SameBits(float a, float b)
{
    return std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b);
}

inline bool SameBits(const Vector3& a, const Vector3& b)
{
    return SameBits(a.x, b.x) && SameBits(a.y, b.y) && SameBits(a.z, b.z);
}

inline bool SameBits(const Quaternion& a, const Quaternion& b)
{
    return SameBits(a.x, b.x) && SameBits(a.y, b.y) && SameBits(a.z, b.z) && SameBits(a.w, b.w);
}

} // namespace Engine
