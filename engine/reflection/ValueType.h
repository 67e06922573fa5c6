#pragma once

#include "engine/reflection/Json.h"
#include "engine/reflection/ValueKind.h"

#include <cstddef>
#include <span>
#include <string>
#include <typeindex>

namespace Engine
{

class CopyContext;
class JsonValue;
class JsonWriter;
class Object;
class ReadContext;
class TypeInfo;

// The type-erased description of one C++ value type: how it is written, read and copied. Every
// operation works on a pointer to a value of exactly that type. Built once per type by
// ValueTraits (see ValueTraits.h); fields, list elements and map entries all point at one.
struct ValueType
{
    ValueKind kind = ValueKind::Bool;
    std::string name; // for messages and the inspector: "float", "list of Vector3", ...

    const ValueType* element = nullptr; // List, Array: the element; Map: the value
    const ValueType* key = nullptr;     // Map: the key
    // Record: its type; Polymorphic: the base. A function rather than a pointer, so a record type
    // whose fields mention the type itself can be described while it is still being registered.
    const TypeInfo& (*recordType)() = nullptr;
    size_t count = 0;                     // Array: its length
    std::span<const char* const> members; // FloatStruct: member names in order ("x", "y", "z")

    void (*write)(const void* value, JsonWriter& out) = nullptr;
    // Reports a wrong shape through the context and leaves the value as it was.
    void (*read)(void* value, const Json& json, ReadContext& context) = nullptr;
    // The same from a token document (records): the same checks and messages.
    void (*readTokens)(void* value, const JsonValue& json, ReadContext& context) = nullptr;
    void (*copy)(const void* source, void* target, CopyContext& context) = nullptr;
    // Integer, Enum, Float, Double: the value as a double, for range checks.
    double (*number)(const void* value) = nullptr;

    // ObjectReference only: the object referred to (null when none or destroyed), and pointing
    // the reference at an object; false when the object is not of the referenced type.
    Object* (*getReference)(const void* value) = nullptr;
    bool (*setReference)(void* value, Object* target) = nullptr;
    // ObjectReference and AssetReference: the C++ type referred to, for messages and listings.
    std::type_index (*referencedType)() = nullptr;
};

} // namespace Engine
