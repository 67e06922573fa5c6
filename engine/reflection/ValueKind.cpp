/*
 * Turns a ValueKind into a fixed text label; the views point at string literals, so they stay
 * valid for the whole run and nobody has to own them.
 */
#include "engine/reflection/ValueKind.h"

namespace Engine
{

std::string_view ToString(ValueKind kind)
{
    switch (kind)
    {
    case ValueKind::Bool:
        return "bool";
    case ValueKind::Integer:
        return "integer";
    case ValueKind::Float:
        return "float";
    case ValueKind::Double:
        return "double";
    case ValueKind::String:
        return "string";
    case ValueKind::Enum:
        return "enum";
    case ValueKind::FloatStruct:
        return "float struct";
    case ValueKind::BigNumber:
        return "BigNumber";
    case ValueKind::Curve:
        return "curve";
    case ValueKind::List:
        return "list";
    case ValueKind::Array:
        return "array";
    case ValueKind::Record:
        return "record";
    case ValueKind::Polymorphic:
        return "polymorphic";
    case ValueKind::ObjectReference:
        return "object reference";
    case ValueKind::AssetReference:
        return "asset reference";
    case ValueKind::Map:
        return "map";
    case ValueKind::PersistentCalls:
        return "persistent calls";
    }
    // Reached only by a value that matches no enumerator, such as one made by a cast. With no
    // default label in the switch, compilers can warn when a new kind lacks its case.
    return "unknown";
}

} // namespace Engine
