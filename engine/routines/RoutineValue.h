#pragma once

#include <cstdint>

namespace Engine
{

// What a routine produced last: nothing yet, nullptr (an empty value), an integer, or some other
// wait instruction. Action lists read the integer as their step offset.
struct RoutineValue
{
    enum class Kind : std::uint8_t
    {
        None,
        Null,
        Int,
        Other
    };

    Kind kind = Kind::None;
    int intValue = 0;

    bool HasValue() const { return kind != Kind::None; }
    // Never produced anything, or produced nullptr.
    bool IsEmpty() const { return kind == Kind::None || kind == Kind::Null; }
    bool IsInt() const { return kind == Kind::Int; }
};

} // namespace Engine
