/*
 * Turns C++ types into runtime descriptions: for each supported type a ValueTraits specialisation
 * supplies Make, Write, Read and Copy, and Describe wraps the last three behind void pointers in a
 * ValueType. ValueTypeOf keeps one such description per type, and containers point to the
 * descriptions of their elements, so nested types form a linked structure. Readers report trouble
 * through ReadContext::Errors instead of a return value, so code that must know whether a nested
 * read worked compares the error count before and after. Records and polymorphic values hand their
 * fields to WriteFields, ReadFields and CopyFields, driven by the TypeInfo from TypeOf.
 */
#pragma once

#include "engine/reflection/CopyContext.h"
#include "engine/reflection/Json.h"
#include "engine/reflection/JsonValue.h"
#include "engine/reflection/JsonWriter.h"
#include "engine/reflection/ReadContext.h"
#include "engine/reflection/TypeInfo.h"
#include "engine/reflection/ValueType.h"

#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"

#include <array>
#include <concepts>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

namespace Engine
{

template <class T> class TypeBuilder;
template <class T> struct Reflection;
template <class T> const TypeInfo& TypeOf();

// How one C++ type is written, read and copied. Specialised below for every kind of field the
// engine knows; a field of any other type does not compile.
template <class T> struct ValueTraits;

// The description is built on the first call and then lives until the program ends, so its address
// can be stored: lists, arrays and maps keep pointers to the results for their element and key
// types. Make for a container calls this again for its parts, so inner descriptions are finished
// before outer ones.
template <class T> const ValueType& ValueTypeOf()
{
    static const ValueType type = ValueTraits<T>::Make();
    return type;
}

// Holds when Reflection<T>::Reflect can be called with a builder. Only a reference to TypeBuilder
// is needed, so the forward declaration above is enough to test it.
template <class T>
concept Reflected = requires(TypeBuilder<T>& builder)
{
    Reflection<T>::Reflect(builder);
};

namespace ReflectionDetail
{

// Readers take either document: a Json (content) or a JsonValue of a token document (records).
// Both answer the same questions, so one reader gives both the same checks and messages.
static_assert(!std::is_convertible_v<JsonValue, Json>, "a token value must never pass for a document");

// The text of a string value (the caller checks is_string first).
inline const std::string& StringOf(const Json& json)
{
    return json.get_ref<const std::string&>();
}
// The two overloads return different types, a string reference and a view. Both can be assigned to
// a std::string, and shared readers should rely on no more than that.
inline std::string_view StringOf(const JsonValue& json)
{
    return json.Text();
}
// The member of that name: tests true when found and dereferences to it.
inline const Json* FindMember(const Json& json, const char* name)
{
    // Returning a pointer instead of the iterator gives this overload the same use as the optional
    // one below: test it, then dereference it.
    auto found = json.find(name);
    return found == json.end() ? nullptr : &*found;
}
inline std::optional<JsonValue> FindMember(const JsonValue& json, const char* name)
{
    return json.Find(name);
}
// A held child of a document: a pointer into a Json, a copy of a token value.
template <class Node>
using Held = std::conditional_t<std::is_same_v<Node, Json>, const Json*, std::optional<JsonValue>>;
// Only the address is kept, so the document must outlive the held pointer.
inline const Json* Hold(const Json& json)
{
    return &json;
}
// Returns the value itself, so what is held doesn't depend on the loop variable that was passed
// in.
inline std::optional<JsonValue> Hold(const JsonValue& json)
{
    return json;
}
// Reads a value of a known type: a reader of Json documents only is handed a document made of
// just this value.
template <class T, class Node> void ReadValue(T& value, const Node& json, ReadContext& context)
{
    // Decided at compile time from whether the call is well formed. A Read templated on Node takes
    // the first branch for both kinds of document; one that accepts only Json takes the second
    // when given a token value.
    if constexpr (requires { ValueTraits<T>::Read(value, json, context); })
    {
        ValueTraits<T>::Read(value, json, context);
    }
    else
    {
        Json document;
        json.ToJson(document);
        ValueTraits<T>::Read(value, document, context);
    }
}

// Reads with the type's reader for that kind of document.
inline void ReadWith(const ValueType& type, void* value, const Json& json, ReadContext& context)
{
    // Overloading on the document type chooses between read and readTokens, so code templated on
    // Node can call ReadWith without a branch of its own.
    type.read(value, json, context);
}
inline void ReadWith(const ValueType& type, void* value, const JsonValue& json, ReadContext& context)
{
    type.readTokens(value, json, context);
}

// Numbers, plus the strings "NaN", "Infinity" and "-Infinity" the writer uses for non-finite values.
template <class Node> bool ReadDouble(const Node& json, double& value);
// Integers, and floats without a fraction (3.0); false for anything else.
template <class Node> bool ReadInteger(const Node& json, int64_t& value, bool& outOfRange);
// A false result has two meanings, told apart by outOfRange: ReadIntegral reports "integer out of
// range" when it is set and "expected an integer" when it isn't. Callers set the flag to false
// beforehand.
template <class Node> bool ReadUnsigned(const Node& json, uint64_t& value, bool& outOfRange);

// Writes the members only. The caller opens and closes the object, which lets the polymorphic
// writer put its "type" member in front of the fields.
void WriteFields(const TypeInfo& type, const void* object, JsonWriter& out);
// Reads the members of `json` (already known to be an object) into fields of `type`; members named
// in `reserved` belong to the caller and are skipped.
template <class Node>
void ReadFields(const TypeInfo& type, void* object, const Node& json, ReadContext& context,
                std::span<const std::string_view> reserved = {});
// Both pointers are untyped and must address complete objects of exactly `type`; a pointer to a
// base part has to be adjusted first, as the unique_ptr specialisation does.
void CopyFields(const TypeInfo& type, const void* source, void* target, CopyContext& context);

// The two spans run in parallel: names[i] belongs to values[i].
void WriteFloatStruct(std::span<const char* const> names, std::span<const float> values, JsonWriter& out);
// Takes pointers to the destination floats, in the same order as the names, so results land
// directly in the caller's struct.
template <class Node>
void ReadFloatStruct(std::span<const char* const> names, std::span<float* const> values, const Node& json,
                     ReadContext& context);

// Polymorphic values: the registered type named by "type", checked against the expected base.
template <class Node>
const TypeInfo* ReadPolymorphicType(const TypeInfo& base, const Node& json, ReadContext& context);
// Polymorphic Write and Copy pass the typeid of the object pointed to, not of the declared base,
// and use the result without any check.
const TypeInfo& DynamicTypeForWrite(const std::type_info& dynamicType);
void ReadReference(void* field, const ValueType& type, const Json& json, ReadContext& context);

// Fills in the parts every kind shares. Anything specific to a kind, such as element, key, count,
// members, recordType or number, is left for the calling Make to set. The lambdas cast the void
// pointer straight to T, so a ValueType may only be used on a value of the type it was made for.
// Passing another Traits gives the same T a different treatment.
template <class T, class Traits = ValueTraits<T>> ValueType Describe(ValueKind kind, std::string name)
{
    ValueType type;
    type.kind = kind;
    type.name = std::move(name);
    type.write = [](const void* value, JsonWriter& out)
    { Traits::Write(*static_cast<const T*>(value), out); };
    type.read = [](void* value, const Json& json, ReadContext& context)
    { Traits::Read(*static_cast<T*>(value), json, context); };
    // Makes the same choice as ReadValue, but for the stored function: readTokens is set in both
    // branches, so its users needn't ask whether the type can read tokens.
    if constexpr (requires(T & value, const JsonValue& json, ReadContext& context) {
                      Traits::Read(value, json, context);
                  })
    {
        type.readTokens = [](void* value, const JsonValue& json, ReadContext& context)
        { Traits::Read(*static_cast<T*>(value), json, context); };
    }
    else
    {
        // A reader of Json documents only: it reads a document made of just this value.
        type.readTokens = [](void* value, const JsonValue& json, ReadContext& context)
        {
            Json document;
            json.ToJson(document);
            Traits::Read(*static_cast<T*>(value), document, context);
        };
    }
    type.copy = [](const void* source, void* target, CopyContext& context)
    { Traits::Copy(*static_cast<const T*>(source), *static_cast<T*>(target), context); };
    return type;
}

// Numeric values also read back as a double, so declared ranges can be checked.
template <class T> ValueType WithNumber(ValueType type)
{
    // The result is a double even for 64-bit integers, which are exact only up to 2^53:
    // 9007199254740993 comes back as 9007199254740992. Enums pass through here too, as their
    // underlying number.
    type.number = [](const void* value) { return static_cast<double>(*static_cast<const T*>(value)); };
    return type;
}

// Values without references inside copy by assignment.
template <class T> struct PlainCopy
{
    // The context is ignored, which is right only for types that hold nothing needing it.
    // Containers, records and owned objects define their own Copy and pass the context on.
    static void Copy(const T& source, T& target, CopyContext&) { target = source; }
};

} // namespace ReflectionDetail

template <> struct ValueTraits<bool> : ReflectionDetail::PlainCopy<bool>
{
    static ValueType Make() { return ReflectionDetail::Describe<bool>(ValueKind::Bool, "bool"); }
    static void Write(bool value, JsonWriter& out) { out.Bool(value); }
    template <class Node> static void Read(bool& value, const Node& json, ReadContext& context)
    {
        // No conversion is attempted: 0, 1 and "true" are all refused, and the old value stays.
        if (!json.is_boolean())
        {
            context.Error("expected true or false");
            return;
        }
        value = json.template get<bool>();
    }
};

// Takes all integral types except bool, so character types are also handled as numbers and not as
// text.
template <class T>
requires(std::is_integral_v<T> && !std::is_same_v<T, bool>) struct ValueTraits<T>
    : ReflectionDetail::PlainCopy<T>
{
    static ValueType Make()
    {
        return ReflectionDetail::WithNumber<T>(ReflectionDetail::Describe<T>(ValueKind::Integer, "integer"));
    }
    static void Write(T value, JsonWriter& out)
    {
        if constexpr (std::is_signed_v<T>)
        {
            out.Int(value);
        }
        else
        {
            out.UInt(value);
        }
    }
    template <class Node> static void Read(T& value, const Node& json, ReadContext& context)
    {
        ReadIntegral(value, json, context);
    }

    // Reads at 64 bits, then narrows only after checking the range, so a value that doesn't fit is
    // reported and never wrapped. With T = int8_t, 300 is read into wide, exceeds 127, and leaves
    // the target as it was.
    template <class Node> static void ReadIntegral(T& value, const Node& json, ReadContext& context)
    {
        bool outOfRange = false;
        if constexpr (std::is_signed_v<T>)
        {
            int64_t wide = 0;
            if (!ReflectionDetail::ReadInteger(json, wide, outOfRange))
            {
                context.Error(outOfRange ? "integer out of range" : "expected an integer");
                return;
            }
            // Both sides are signed here, which is why signed and unsigned types have separate
            // branches: a mixed comparison would turn negative numbers into large positive ones.
            // For int64_t itself this test can't fail, and ReadInteger does all the checking.
            if (wide < std::numeric_limits<T>::min() || wide > std::numeric_limits<T>::max())
            {
                context.Error("integer out of range");
                return;
            }
            value = static_cast<T>(wide);
        }
        else
        {
            // Unsigned types need their own 64-bit read because values above 9223372036854775807
            // fit in uint64_t but not in int64_t.
            uint64_t wide = 0;
            if (!ReflectionDetail::ReadUnsigned(json, wide, outOfRange))
            {
                context.Error(outOfRange ? "integer out of range" : "expected an integer");
                return;
            }
            if (wide > std::numeric_limits<T>::max())
            {
                context.Error("integer out of range");
                return;
            }
            value = static_cast<T>(wide);
        }
    }
};

// Enums are stored as their underlying number, so renumbering enumerators changes the meaning of
// data already written. Reading accepts any number the underlying type can hold and doesn't
// compare it with the named enumerators.
template <class T>
requires std::is_enum_v<T>
struct ValueTraits<T> : ReflectionDetail::PlainCopy<T>
{
    using Underlying = std::underlying_type_t<T>;
    static ValueType Make()
    {
        return ReflectionDetail::WithNumber<T>(ReflectionDetail::Describe<T>(ValueKind::Enum, "enum"));
    }
    static void Write(T value, JsonWriter& out)
    {
        ValueTraits<Underlying>::Write(static_cast<Underlying>(value), out);
    }
    template <class Node> static void Read(T& value, const Node& json, ReadContext& context)
    {
        auto raw = static_cast<Underlying>(value);
        // The underlying Read returns nothing, so growth of the error list is the only sign that
        // it failed. The enum is assigned only if the count is unchanged.
        size_t before = context.Errors().size();
        ValueTraits<Underlying>::Read(raw, json, context);
        if (context.Errors().size() == before)
        {
            value = static_cast<T>(raw);
        }
    }
};

template <class T>
requires std::is_floating_point_v<T>
struct ValueTraits<T> : ReflectionDetail::PlainCopy<T>
{
    static ValueType Make()
    {
        return ReflectionDetail::WithNumber<T>(
            ReflectionDetail::Describe<T>(std::is_same_v<T, float> ? ValueKind::Float : ValueKind::Double,
                                          std::is_same_v<T, float> ? "float" : "double"));
    }
    static void Write(T value, JsonWriter& out)
    {
        // A float is handed over as a float and not widened first, so the writer knows which
        // precision it is dealing with.
        if constexpr (std::is_same_v<T, float>)
        {
            out.Float(value);
        }
        else
        {
            out.Double(static_cast<double>(value));
        }
    }
    template <class Node> static void Read(T& value, const Node& json, ReadContext& context)
    {
        double wide = 0.0;
        if (!ReflectionDetail::ReadDouble(json, wide))
        {
            context.Error("expected a number");
            return;
        }
        // For float this rounds to the nearest value the type can hold, so 0.1 is no longer the
        // same number as the double that was read.
        value = static_cast<T>(wide);
    }
};

template <> struct ValueTraits<std::string> : ReflectionDetail::PlainCopy<std::string>
{
    static ValueType Make() { return ReflectionDetail::Describe<std::string>(ValueKind::String, "string"); }
    static void Write(const std::string& value, JsonWriter& out) { out.String(value); }
    template <class Node> static void Read(std::string& value, const Node& json, ReadContext& context)
    {
        if (!json.is_string())
        {
            context.Error("expected a string");
            return;
        }
        // Assigning copies the text, so the field keeps nothing that points into the document.
        value = ReflectionDetail::StringOf(json);
    }
};

// The engine's small float structs. Written as objects of their named members; read from such an
// object or from an array of all the members in order.
template <class T> struct FloatStruct;

// Adding a struct takes three matching edits: a line here, a Members overload listing the same
// members in the same order, and a branch in TypeName, which otherwise answers "Rect". COUNT is
// derived from the names, so "x", "y" gives 2.
#define QUILL_FLOAT_STRUCT(TYPE, ...)                                                                        \
    template <> struct FloatStruct<TYPE>                                                                     \
    {                                                                                                        \
        static constexpr const char* NAMES[] = {__VA_ARGS__};                                                \
        static constexpr size_t COUNT = sizeof(NAMES) / sizeof(NAMES[0]);                                    \
    };
QUILL_FLOAT_STRUCT(Vector2, "x", "y")
QUILL_FLOAT_STRUCT(Vector3, "x", "y", "z")
QUILL_FLOAT_STRUCT(Vector4, "x", "y", "z", "w")
QUILL_FLOAT_STRUCT(Quaternion, "x", "y", "z", "w")
QUILL_FLOAT_STRUCT(Color, "r", "g", "b", "a")
QUILL_FLOAT_STRUCT(Rect, "x", "y", "width", "height")
#undef QUILL_FLOAT_STRUCT

namespace ReflectionDetail
{
// Each Members overload returns pointers into its argument, valid only as long as that object
// lives. Position i must be the member called NAMES[i], because writing and reading pair the two
// by index.
inline std::array<float*, 2> Members(Vector2& v)
{
    return {&v.x, &v.y};
}
inline std::array<float*, 3> Members(Vector3& v)
{
    return {&v.x, &v.y, &v.z};
}
inline std::array<float*, 4> Members(Vector4& v)
{
    return {&v.x, &v.y, &v.z, &v.w};
}
inline std::array<float*, 4> Members(Quaternion& q)
{
    return {&q.x, &q.y, &q.z, &q.w};
}
inline std::array<float*, 4> Members(Color& c)
{
    return {&c.r, &c.g, &c.b, &c.a};
}
inline std::array<float*, 4> Members(Rect& r)
{
    return {&r.x, &r.y, &r.width, &r.height};
}
} // namespace ReflectionDetail

// FloatStruct is only declared for other types, so asking for COUNT fails there and this
// specialisation drops out instead of causing an error.
template <class T>
requires requires
{
    FloatStruct<T>::COUNT;
}
struct ValueTraits<T> : ReflectionDetail::PlainCopy<T>
{
    static constexpr size_t COUNT = FloatStruct<T>::COUNT;
    static ValueType Make()
    {
        ValueType type = ReflectionDetail::Describe<T>(ValueKind::FloatStruct, TypeName());
        // The span refers to a static array, so it stays valid for as long as the description
        // does.
        type.members = std::span<const char* const>(FloatStruct<T>::NAMES, COUNT);
        return type;
    }
    static const char* TypeName()
    {
        if constexpr (std::is_same_v<T, Vector2>)
            return "Vector2";
        else if constexpr (std::is_same_v<T, Vector3>)
            return "Vector3";
        else if constexpr (std::is_same_v<T, Vector4>)
            return "Vector4";
        else if constexpr (std::is_same_v<T, Quaternion>)
            return "Quaternion";
        else if constexpr (std::is_same_v<T, Color>)
            return "Color";
        else
            return "Rect";
    }
    static void Write(const T& value, JsonWriter& out)
    {
        // Members needs a mutable object and value is const, so the pointers are taken from a
        // local copy.
        T copy = value;
        auto members = ReflectionDetail::Members(copy);
        std::array<float, COUNT> values{};
        for (size_t i = 0; i < COUNT; ++i)
        {
            values[i] = *members[i];
        }
        ReflectionDetail::WriteFloatStruct(FloatStruct<T>::NAMES, values, out);
    }
    template <class Node> static void Read(T& value, const Node& json, ReadContext& context)
    {
        // These pointers lead into value itself, so nothing has to be copied back after the read.
        auto members = ReflectionDetail::Members(value);
        ReflectionDetail::ReadFloatStruct(FloatStruct<T>::NAMES, members, json, context);
    }
};

// The large-number type, by shape: a double `coefficient` and a 32-bit `magnitude`.
template <class T>
concept BigNumberShaped = requires(T value)
{
    // The match is on the exact declared types: a float coefficient or an int64_t magnitude keeps
    // a struct from being treated this way.
    requires std::same_as<decltype(value.coefficient), double>;
    requires std::same_as<decltype(value.magnitude), int32_t>;
};

template <BigNumberShaped T> struct ValueTraits<T> : ReflectionDetail::PlainCopy<T>
{
    static ValueType Make() { return ReflectionDetail::Describe<T>(ValueKind::BigNumber, "BigNumber"); }
    static void Write(const T& value, JsonWriter& out)
    {
        out.BeginObject();
        out.Key("coefficient");
        out.Double(value.coefficient);
        out.Key("magnitude");
        out.Int(value.magnitude);
        out.EndObject();
    }
    // Accepts a plain number or an object. The number 1500 becomes coefficient 1500 with magnitude
    // 0. Everything is collected in locals first, so a failed read leaves the value whole and
    // never half changed.
    template <class Node> static void Read(T& value, const Node& json, ReadContext& context)
    {
        double coefficient = value.coefficient;
        int32_t magnitude = value.magnitude;
        size_t before = context.Errors().size();
        if (json.is_number())
        {
            ValueTraits<double>::Read(coefficient, json, context);
            magnitude = 0;
        }
        else if (json.is_object())
        {
            // Members missing from the object count as zero, not as their previous values:
            // {"magnitude": 3} gives coefficient 0 and magnitude 3.
            coefficient = 0.0;
            magnitude = 0;
            for (const auto& [key, member] : json.items())
            {
                auto scope = context.Enter(key);
                if (key == "coefficient")
                {
                    ValueTraits<double>::Read(coefficient, member, context);
                }
                else if (key == "magnitude")
                {
                    ValueTraits<int32_t>::Read(magnitude, member, context);
                }
                else if (context.rejectUnknownFields)
                {
                    context.Error("unknown field");
                }
            }
        }
        else
        {
            context.Error("expected a number or an object with coefficient and magnitude");
            return;
        }
        // Any error since the start blocks the assignment, including an unknown field reported
        // while both numbers were read correctly.
        if (context.Errors().size() != before)
        {
            return;
        }
        if constexpr (std::is_constructible_v<T, double, int32_t>)
        {
            value = T(coefficient, magnitude); // lets the type normalise
        }
        else
        {
            value.coefficient = coefficient;
            value.magnitude = magnitude;
        }
    }
};

template <class E> struct ValueTraits<std::vector<E>>
{
    using List = std::vector<E>;
    // Names are built from the inside out, so a vector of vectors of int is described as "list of
    // list of integer".
    static ValueType Make()
    {
        ValueType type =
            ReflectionDetail::Describe<List>(ValueKind::List, "list of " + ValueTypeOf<E>().name);
        type.element = &ValueTypeOf<E>();
        return type;
    }
    static void Write(const List& list, JsonWriter& out)
    {
        out.BeginArray();
        for (const auto& element : list)
        {
            WriteElement(element, out);
        }
        out.EndArray();
    }
    static void WriteElement(const E& element, JsonWriter& out) { ValueTraits<E>::Write(element, out); }
    template <class Node> static void Read(List& list, const Node& json, ReadContext& context)
    {
        if (!json.is_array())
        {
            context.Error("expected an array");
            return;
        }
        // Built aside and swapped in whole, and never resized afterwards: references met inside
        // the elements are resolved later through their addresses.
        List fresh(json.size());
        size_t i = 0;
        for (const auto& element : json)
        {
            // Lives until the end of the iteration, so the element is read while the context is
            // inside index i.
            auto scope = context.Enter(i);
            ReadElement(fresh, i, element, context);
            ++i;
        }
        // Happens even when some elements reported errors: reading [1, "x", 3] into a list of int
        // gives 1, 0, 3 plus an error. Only a value that isn't an array leaves the old list in
        // place. Swapping exchanges the storage without moving elements, so addresses taken during
        // the read remain valid.
        list.swap(fresh);
    }
    template <class Node>
    static void ReadElement(List& list, size_t index, const Node& json, ReadContext& context)
    {
        // std::vector<bool> packs its bits and can't give out a bool reference, so the value is
        // read into a local and then stored. A failed read stores false.
        if constexpr (std::is_same_v<E, bool>)
        {
            bool value = false;
            ValueTraits<bool>::Read(value, json, context);
            list[index] = value;
        }
        else
        {
            ReflectionDetail::ReadValue(list[index], json, context);
        }
    }
    static void Copy(const List& source, List& target, CopyContext& context)
    {
        // Without this check, copying a list onto itself would clear the source before it was
        // read.
        if (&source == &target)
        {
            return;
        }
        if constexpr (std::is_same_v<E, bool>)
        {
            target = source;
        }
        else
        {
            // Clearing first means every element starts as a new default, with nothing left over
            // from the old target. The full size is set before any element is copied, so elements
            // don't move while Copy runs on them.
            target.clear();
            target.resize(source.size());
            for (size_t i = 0; i < source.size(); ++i)
            {
                ValueTraits<E>::Copy(source[i], target[i], context);
            }
        }
    }
};

template <class E, size_t N> struct ValueTraits<std::array<E, N>>
{
    using Array = std::array<E, N>;
    static ValueType Make()
    {
        ValueType type = ReflectionDetail::Describe<Array>(ValueKind::Array, "array of " + std::to_string(N) +
                                                                                 " " + ValueTypeOf<E>().name);
        type.element = &ValueTypeOf<E>();
        // Unlike a list, the length is part of the type, so it is recorded in the description.
        type.count = N;
        return type;
    }
    static void Write(const Array& array, JsonWriter& out)
    {
        out.BeginArray();
        for (const auto& element : array)
        {
            ValueTraits<E>::Write(element, out);
        }
        out.EndArray();
    }
    template <class Node> static void Read(Array& array, const Node& json, ReadContext& context)
    {
        if (!json.is_array())
        {
            context.Error("expected an array");
            return;
        }
        // Checked before any element is touched, so an array that is too long changes nothing.
        if (json.size() > N)
        {
            context.Error("expected at most " + std::to_string(N) + " elements");
            return;
        }
        // Elements the text leaves out keep their values, as absent fields do.
        size_t i = 0;
        // Reads straight into the existing elements: [7, 8] read into {1, 2, 3, 4} gives {7, 8, 3,
        // 4}.
        for (const auto& element : json)
        {
            auto scope = context.Enter(i);
            ReflectionDetail::ReadValue(array[i], element, context);
            ++i;
        }
    }
    static void Copy(const Array& source, Array& target, CopyContext& context)
    {
        for (size_t i = 0; i < N; ++i)
        {
            ValueTraits<E>::Copy(source[i], target[i], context);
        }
    }
};

// Records: registered types written as one object of their fields in declaration order.
template <class T>
requires(Reflected<T> && !BigNumberShaped<T>) struct ValueTraits<T>
{
    static ValueType Make()
    {
        ValueType type = ReflectionDetail::Describe<T>(ValueKind::Record, "record");
        // Stores the function's address, not its result, so a record can be described without its
        // TypeInfo being ready. This also ends the recursion for a record that holds a list of its
        // own type.
        type.recordType = &TypeOf<T>;
        return type;
    }
    static void Write(const T& value, JsonWriter& out)
    {
        out.BeginObject();
        ReflectionDetail::WriteFields(TypeOf<T>(), &value, out);
        out.EndObject();
    }
    template <class Node> static void Read(T& value, const Node& json, ReadContext& context)
    {
        if (!json.is_object())
        {
            context.Error("expected an object");
            return;
        }
        // Reads into the existing object without resetting it first, so what value held before the
        // call matters for fields the document leaves out.
        ReflectionDetail::ReadFields(TypeOf<T>(), &value, json, context);
    }
    static void Copy(const T& source, T& target, CopyContext& context)
    {
        if (&source != &target)
        {
            ReflectionDetail::CopyFields(TypeOf<T>(), &source, &target, context);
        }
    }
};

// Polymorphic values: an owned object of any registered type derived from B, written as an object
// whose "type" names the concrete type, followed by its fields. An empty pointer is null.
template <class B>
requires(std::is_polymorphic_v<B>&& Reflected<B>) struct ValueTraits<std::unique_ptr<B>>
{
    using Pointer = std::unique_ptr<B>;
    static ValueType Make()
    {
        ValueType type = ReflectionDetail::Describe<Pointer>(ValueKind::Polymorphic, "polymorphic value");
        // This is the declared base. The concrete type is known only per value, from the object
        // when writing and from the "type" member when reading.
        type.recordType = &TypeOf<B>;
        return type;
    }
    static void Write(const Pointer& pointer, JsonWriter& out)
    {
        if (!pointer)
        {
            out.Null();
            return;
        }
        // The null case has to be handled before this, because typeid on a dereferenced null
        // pointer throws.
        const TypeInfo& type = ReflectionDetail::DynamicTypeForWrite(typeid(*pointer));
        out.BeginObject();
        out.Key("type");
        out.String(type.Name());
        // Casting to a void pointer with dynamic_cast gives the start of the complete object. With
        // multiple inheritance the B part can lie at an offset, while the fields of the concrete
        // type are counted from the start.
        ReflectionDetail::WriteFields(type, dynamic_cast<const void*>(pointer.get()), out);
        out.EndObject();
    }
    template <class Node> static void Read(Pointer& pointer, const Node& json, ReadContext& context)
    {
        if (json.is_null())
        {
            pointer.reset();
            return;
        }
        const TypeInfo& base = TypeOf<B>();
        const TypeInfo* type = ReflectionDetail::ReadPolymorphicType(base, json, context);
        // Without a usable type there is nothing to create, so the pointer keeps the object it
        // had.
        if (type == nullptr)
        {
            return;
        }
        void* object = type->Create();
        // Create returns the address of the concrete object, and Upcast finds the B part inside
        // it; a direct cast from void* would be wrong whenever B isn't at the start. From here
        // fresh owns the object and deletes it through B, so B needs a virtual destructor.
        auto* typed = static_cast<B*>(type->Upcast(object, base));
        Pointer fresh(typed);
        // Tells ReadFields that "type" has already been dealt with and isn't a field of the
        // object.
        static constexpr std::string_view RESERVED[] = {"type"};
        ReflectionDetail::ReadFields(*type, object, json, context, RESERVED);
        // The previous object is destroyed here, even if some fields reported errors. Only
        // ownership moves: the new object stays at its address, so references to places inside it
        // still hold.
        pointer = std::move(fresh);
    }
    // Makes a deep copy of the same concrete type as the source. An object already in target is
    // replaced, never reused, since it may be of another type.
    static void Copy(const Pointer& source, Pointer& target, CopyContext& context)
    {
        if (&source == &target)
        {
            return;
        }
        if (!source)
        {
            target.reset();
            return;
        }
        const TypeInfo& type = ReflectionDetail::DynamicTypeForWrite(typeid(*source));
        void* object = type.Create();
        Pointer fresh(static_cast<B*>(type.Upcast(object, TypeOf<B>())));
        // `object` is already the complete object's address, while the source has to be adjusted
        // from its B part.
        ReflectionDetail::CopyFields(type, dynamic_cast<const void*>(source.get()), object, context);
        // The old target is released only after copying, so a source that lives inside it can
        // still be read up to this point.
        target = std::move(fresh);
    }
};

// Maps: written as the two parallel arrays "keys" and "values" in the map's enumeration order,
// rebuilt pair by pair when read (a missing value is the default, a repeated key keeps the last).
template <class M>
concept MapShaped = requires(M map, typename M::key_type key, typename M::mapped_type value)
{
    // Describes what is used, not a particular class, so both ordered and hashed maps qualify.
    map.begin()->first;
    map.begin()->second;
    map.clear();
    map.find(key);
    map.insert_or_assign(std::move(key), std::move(value));
};

template <MapShaped M> struct ValueTraits<M>
{
    using Key = typename M::key_type;
    using Value = typename M::mapped_type;
    static ValueType Make()
    {
        ValueType type = ReflectionDetail::Describe<M>(
            ValueKind::Map, "map of " + ValueTypeOf<Key>().name + " to " + ValueTypeOf<Value>().name);
        type.key = &ValueTypeOf<Key>();
        type.element = &ValueTypeOf<Value>();
        return type;
    }
    // Separate arrays allow keys of any supported type, where JSON member names must be strings.
    // The map {1: "a", 2: "b"} becomes keys [1, 2] and values ["a", "b"]. Both loops go over the
    // same unchanged map, so position i means the same entry in each.
    static void Write(const M& map, JsonWriter& out)
    {
        out.BeginObject();
        out.Key("keys");
        out.BeginArray();
        for (const auto& entry : map)
        {
            ValueTraits<Key>::Write(entry.first, out);
        }
        out.EndArray();
        out.Key("values");
        out.BeginArray();
        for (const auto& entry : map)
        {
            ValueTraits<Value>::Write(entry.second, out);
        }
        out.EndArray();
        out.EndObject();
    }
    template <class Node> static void Read(M& map, const Node& json, ReadContext& context)
    {
        if (!json.is_object())
        {
            context.Error("expected an object with keys and values");
            return;
        }
        // Both start out empty and are only noted in the loop, so "keys" and "values" may appear
        // in either order. If neither is present, the result is an empty map.
        ReflectionDetail::Held<Node> keys{};
        ReflectionDetail::Held<Node> values{};
        for (const auto& [name, member] : json.items())
        {
            auto scope = context.Enter(name);
            if (name == "keys" || name == "values")
            {
                if (!member.is_array())
                {
                    context.Error("expected an array");
                    // Leaves before anything is built, so the target map is unchanged.
                    return;
                }
                (name == "keys" ? keys : values) = ReflectionDetail::Hold(member);
            }
            else if (context.rejectUnknownFields)
            {
                context.Error("unknown field");
            }
        }
        // Every key is entered first and the values are then read in place: a reference inside a
        // value is filled in later through its address, so the value must not move once read.
        M fresh;
        // Remembers the key at each position, repeats included, because the map itself may
        // enumerate differently and holds each key once.
        std::vector<Key> order;
        order.reserve(keys ? keys->size() : 0);
        if (keys)
        {
            size_t i = 0;
            for (const auto& element : *keys)
            {
                Key key{};
                auto scope = context.Enter(std::string_view("keys"));
                auto index = context.Enter(i++);
                ReflectionDetail::ReadValue(key, element, context);
                // Must come before the insertion below, which moves the key away. A key that
                // failed to read is still recorded, so later values stay matched to their own
                // keys.
                order.push_back(key);
                if (fresh.find(key) == fresh.end())
                {
                    fresh.insert_or_assign(std::move(key), Value{});
                }
            }
        }
        size_t i = 0;
        if (values)
        {
            for (const auto& element : *values)
            {
                // Values beyond the last key have nowhere to go and are ignored without an error.
                if (i == order.size())
                {
                    break;
                }
                // The lookup can't miss, since each key in order was inserted above.
                Value& slot = fresh.find(order[i])->second;
                auto scope = context.Enter(std::string_view("values"));
                auto index = context.Enter(i);
                // Matters for a repeated key. With keys [5, 5] the second value is read into the
                // slot the first one filled, and readers that keep absent fields would otherwise
                // mix the two.
                slot = Value{};
                ReflectionDetail::ReadValue(slot, element, context);
                ++i;
            }
        }
        // Covers positions with no value. With keys [5, 5] and a single value, the slot goes back
        // to the default, because the last occurrence decides and it has none.
        for (; i < order.size(); ++i)
        {
            fresh.find(order[i])->second = Value{};
        }
        // Replaces the whole map, so old entries that aren't in the document disappear. The
        // standard maps hand over their nodes when moved, which keeps the addresses of the values.
        map = std::move(fresh);
    }
    static void Copy(const M& source, M& target, CopyContext& context)
    {
        if (&source == &target)
        {
            return;
        }
        // Built separately and then moved in, so no entry of the old target survives.
        M fresh;
        for (const auto& entry : source)
        {
            // Keys go through their traits like values do. Entries in a map have const keys, so
            // each is copied into a local that can then be moved.
            Key key{};
            ValueTraits<Key>::Copy(entry.first, key, context);
            Value value{};
            ValueTraits<Value>::Copy(entry.second, value, context);
            fresh.insert_or_assign(std::move(key), std::move(value));
        }
        target = std::move(fresh);
    }
};

} // namespace Engine
