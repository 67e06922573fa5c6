#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <tuple>
#include <utility>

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

// What a pure function gave for the arguments it was last called with, kept while they stay the
// same to the bit. The maths is deterministic, so the same bits in give the same bits out and a
// kept result is exactly the one a new call would give. Meant for per-frame maths whose inputs
// mostly repeat (a character at rest asks for the same rotations every frame).
template <class Result, class... Args> class LastResult
{
public:
    template <class Function> const Result& Get(Function&& function, const Args&... args)
    {
        if (!known || !SameAsKept(std::tie(args...), std::index_sequence_for<Args...>{}))
        {
            result = std::forward<Function>(function)(args...);
            arguments = std::tuple<Args...>(args...);
            known = true;
        }
        return result;
    }

private:
    template <std::size_t... I>
    bool SameAsKept(const std::tuple<const Args&...>& given, std::index_sequence<I...>) const
    {
        return (SameBits(std::get<I>(arguments), std::get<I>(given)) && ...);
    }

    bool known = false;
    std::tuple<Args...> arguments{};
    Result result{};
};

} // namespace Engine
