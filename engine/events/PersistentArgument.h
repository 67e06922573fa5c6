#pragma once

#include <string>
#include <type_traits>
#include <variant>

#include "engine/scene/Object.h"
#include "engine/scene/Ref.h"

namespace Engine
{

// The optional argument of a designer-bound call: nothing, a flag, a number, a text or an object.
using PersistentArgument = std::variant<std::monostate, bool, int, float, std::string, Ref<Object>>;

// Turns a hook's own argument into a PersistentArgument so a call without a stored argument can
// pass it on; anything without a matching kind gives nothing.
template <class T> PersistentArgument ToPersistentArgument(const T& value)
{
    using Plain = std::remove_cvref_t<T>;
    if constexpr (std::is_same_v<Plain, bool>)
    {
        return value;
    }
    else if constexpr (std::is_integral_v<Plain> || std::is_enum_v<Plain>)
    {
        return static_cast<int>(value);
    }
    else if constexpr (std::is_floating_point_v<Plain>)
    {
        return static_cast<float>(value);
    }
    else if constexpr (std::is_convertible_v<const Plain&, std::string>)
    {
        return std::string(value);
    }
    else if constexpr (std::is_pointer_v<Plain> &&
                       std::is_base_of_v<Object, std::remove_cv_t<std::remove_pointer_t<Plain>>>)
    {
        return Ref<Object>(const_cast<Object*>(static_cast<const Object*>(value)));
    }
    else
    {
        return std::monostate{};
    }
}

} // namespace Engine
