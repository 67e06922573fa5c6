/*
 * Bit flags for where a character was touched, with the operators to combine and test them, which
 * a scoped enum lacks.
 */
#pragma once

#include <cstdint>

namespace Engine
{

// Where a character controller touched something during its last move.
enum class CollisionFlags : std::uint32_t
{
    None = 0,
    Sides = 1,
    Above = 2,
    Below = 4,
};

constexpr CollisionFlags operator|(CollisionFlags a, CollisionFlags b)
{
    return static_cast<CollisionFlags>(static_cast<std::uint32_t>(a) | static_cast<std::uint32_t>(b));
}
constexpr CollisionFlags operator&(CollisionFlags a, CollisionFlags b)
{
    return static_cast<CollisionFlags>(static_cast<std::uint32_t>(a) & static_cast<std::uint32_t>(b));
}
constexpr CollisionFlags& operator|=(CollisionFlags& a, CollisionFlags b)
{
    return a = a | b;
}
constexpr bool HasFlag(CollisionFlags flags, CollisionFlags flag)
{
    // True when any bit is shared: Sides | Below is 5, and 5 & 4 is 4. Testing for None always
    // gives false.
    return (flags & flag) != CollisionFlags::None;
}

} // namespace Engine
