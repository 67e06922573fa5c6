#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace Loomwork::Core
{

// Raised by a save when a component hands over save data of a type that cannot be written: a
// programming error, not a condition of play.
class NonSerializableException : public std::runtime_error
{
public:
    explicit NonSerializableException(std::string_view typeName)
        : std::runtime_error("Unable to serialize: " + std::string(typeName) +
                             ". Mark the type serializable (give it a Reflect declaration of its fields) "
                             "to save it")
    {
    }
};

} // namespace Loomwork::Core
