#pragma once

#include <string_view>

namespace Engine
{

// What a reflected value is, as far as content files, records, copying and the inspector care.
enum class ValueKind
{
    Bool,
    Integer,
    Float,
    Double,
    String,
    Enum,
    FloatStruct, // vectors, quaternions, colours, rects: a fixed set of named float members
    BigNumber,
    Curve,
    List,
    Array,
    Record,
    Polymorphic,
    ObjectReference,
    AssetReference,
    Map,
    PersistentCalls
};

std::string_view ToString(ValueKind kind);

} // namespace Engine
