/*
 * Moves reflected values between memory and JSON, using the field lists that TypeInfo holds.
 * Writing walks the fields and hands each address to its value type. Reading goes the other way,
 * matching JSON keys to fields and recording problems in the ReadContext with the current path, so
 * one pass can report several mistakes. The number, float struct and polymorphic readers serve the
 * value types that these walks reach. References are only queued with the context's sink, because
 * their targets may not exist yet.
 */
#include "engine/reflection/ValueTraits.h"

#include "engine/reflection/NameSuggestion.h"
#include "engine/reflection/TypeRegistry.h"

#include <array>
#include <cmath>
#include <stdexcept>

namespace Engine::ReflectionDetail
{

// Accepts a JSON number or exactly one of the three strings JsonWriter uses for values JSON has no
// number for. Anything else returns false and leaves value untouched, and the caller reports the
// error.
template <class Node> bool ReadDouble(const Node& json, double& value)
{
    if (json.is_number())
    {
        value = json.template get<double>();
        return true;
    }
    if (json.is_string())
    {
        const std::string_view text = StringOf(json);
        if (text == "NaN")
        {
            value = std::numeric_limits<double>::quiet_NaN();
            return true;
        }
        if (text == "Infinity")
        {
            value = std::numeric_limits<double>::infinity();
            return true;
        }
        if (text == "-Infinity")
        {
            value = -std::numeric_limits<double>::infinity();
            return true;
        }
    }
    return false;
}

namespace
{

// A float such as 3.0 that a tool wrote for an integer; false when it has a fraction.
template <class Node> bool IntegralFloat(const Node& json, double& value)
{
    if (!json.is_number_float())
    {
        return false;
    }
    value = json.template get<double>();
    // The finite test matters because trunc(infinity) equals infinity and would pass as integral.
    // Note that value has been overwritten even when this returns false.
    return std::isfinite(value) && std::trunc(value) == value;
}

} // namespace

// A false result has two meanings, told apart by outOfRange: true means an integer that does not
// fit, false means not an integer at all. So 3.0 reads as 3, 2.5 fails with outOfRange false, and
// 9223372036854775808 fails with it true.
template <class Node> bool ReadInteger(const Node& json, int64_t& value, bool& outOfRange)
{
    outOfRange = false;
    // Tested before is_number_integer, which also holds for unsigned numbers; taken in the other
    // order, a value above the int64_t maximum would skip the range check.
    if (json.is_number_unsigned())
    {
        uint64_t raw = json.template get<uint64_t>();
        if (raw > static_cast<uint64_t>(std::numeric_limits<int64_t>::max()))
        {
            outOfRange = true;
            return false;
        }
        value = static_cast<int64_t>(raw);
        return true;
    }
    if (json.is_number_integer())
    {
        value = json.template get<int64_t>();
        return true;
    }
    double asFloat = 0.0;
    if (IntegralFloat(json, asFloat))
    {
        // The bounds are -2^63 and 2^63. The lower one is a valid int64_t and is let through,
        // while the upper is excluded because the largest int64_t, 2^63 - 1, has no exact double
        // and rounds up to 2^63. Casting a double outside this range is undefined behaviour.
        if (asFloat < -9.2233720368547758e18 || asFloat >= 9.2233720368547758e18)
        {
            outOfRange = true;
            return false;
        }
        value = static_cast<int64_t>(asFloat);
        return true;
    }
    return false;
}

// Reports failure the same way as ReadInteger, so -1 and -1.0 are both out of range rather than
// not integers.
template <class Node> bool ReadUnsigned(const Node& json, uint64_t& value, bool& outOfRange)
{
    outOfRange = false;
    if (json.is_number_unsigned())
    {
        value = json.template get<uint64_t>();
        return true;
    }
    if (json.is_number_integer())
    {
        outOfRange = true; // negative
        return false;
    }
    double asFloat = 0.0;
    if (IntegralFloat(json, asFloat))
    {
        // The upper bound is 2^64, one past the largest uint64_t, so it is excluded. Negative zero
        // is not below 0 and reads as 0.
        if (asFloat < 0 || asFloat >= 1.8446744073709552e19)
        {
            outOfRange = true;
            return false;
        }
        value = static_cast<uint64_t>(asFloat);
        return true;
    }
    return false;
}

// Writes only keys and values, so the caller must have an object open and close it afterwards.
// Fields go out in the order of Fields(), which is the order the hint in ReadFields expects.
void WriteFields(const TypeInfo& type, const void* object, JsonWriter& out)
{
    for (const FieldInfo& field : type.Fields())
    {
        out.Key(field.name);
        field.type->write(field.Address(object), out);
    }
}

// Fields absent from the JSON keep the value they already had. Reserved names are skipped without
// an error, whatever the context allows, but only when the type has no field of that name.
template <class Node>
void ReadFields(const TypeInfo& type, void* object, const Node& json, ReadContext& context,
                std::span<const std::string_view> reserved)
{
    size_t hint = 0;
    for (const auto& [key, member] : json.items())
    {
        const FieldInfo* field = type.FindField(key, hint);
        if (field == nullptr)
        {
            bool isReserved = false;
            for (std::string_view name : reserved)
            {
                isReserved = isReserved || name == key;
            }
            if (!isReserved && context.rejectUnknownFields)
            {
                auto scope = context.Enter(key);
                std::vector<std::string> names;
                for (const FieldInfo& known : type.Fields())
                {
                    names.push_back(known.name);
                }
                context.Error("unknown field" + NameSuggestion::DidYouMean(key, names));
            }
            continue;
        }
        // The index after the match. With fields a, b, c, finding b gives hint 2, where c is
        // expected next. A skipped key leaves the hint as it was.
        hint = static_cast<size_t>(field - type.Fields().data()) + 1;
        auto scope = context.Enter(key);
        size_t before = context.Errors().size();
        ReadWith(*field->type, field->Address(object), member, context);
        // Limits are checked only when reading this field added no error, since a failed read may
        // have left an older value there. The check runs on the stored value, which stays in place
        // even when it turns out to be out of range.
        if (context.checkLimits && field->limits.Any() && field->type->number != nullptr &&
            context.Errors().size() == before)
        {
            if (auto problem = field->limits.Problem(field->type->number(field->Address(object))))
            {
                if (field->limits.clamped)
                {
                    context.Warning(std::move(*problem));
                }
                else
                {
                    context.Error(std::move(*problem));
                }
            }
        }
    }
}

// Both objects must be of the given type, because the same accessors are applied to each.
void CopyFields(const TypeInfo& type, const void* source, void* target, CopyContext& context)
{
    for (const FieldInfo& field : type.Fields())
    {
        field.type->copy(field.Address(source), field.Address(target), context);
    }
}

void WriteFloatStruct(std::span<const char* const> names, std::span<const float> values, JsonWriter& out)
{
    out.BeginObject();
    for (size_t i = 0; i < names.size(); ++i)
    {
        out.Key(names[i]);
        out.Float(values[i]);
    }
    out.EndObject();
}

// The array form is all or nothing, while the object form stores each good member as it goes and
// leaves omitted ones alone. For x, y, z, the object {"y": 2} changes only y. Names and values run
// in parallel.
template <class Node>
void ReadFloatStruct(std::span<const char* const> names, std::span<float* const> values, const Node& json,
                     ReadContext& context)
{
    auto shape = [&]
    {
        std::string list;
        for (size_t i = 0; i < names.size(); ++i)
        {
            list += (i == 0 ? "" : ", ");
            list += names[i];
        }
        return "expected an array of " + std::to_string(names.size()) + " numbers or an object with " + list;
    };
    if (json.is_array())
    {
        if (json.size() != names.size())
        {
            context.Error(shape());
            return;
        }
        // Read aside, so a bad element leaves the whole value as it was.
        std::array<float, 4> read{};
        if (names.size() > read.size())
        {
            throw std::logic_error("a float struct has at most four members");
        }
        // The context may already hold errors from earlier fields, so success is judged by whether
        // the count grew.
        size_t before = context.Errors().size();
        size_t i = 0;
        for (const auto& element : json)
        {
            auto scope = context.Enter(i);
            double value = 0.0;
            if (!ReadDouble(element, value))
            {
                context.Error("expected a number");
                // The index must advance here too, or later elements would be reported at the
                // wrong path. Reading goes on, so [1, true, 3, null] yields errors at both 1 and
                // 3.
                ++i;
                continue;
            }
            read[i++] = static_cast<float>(value);
        }
        if (context.Errors().size() == before)
        {
            for (size_t i = 0; i < names.size(); ++i)
            {
                *values[i] = read[i];
            }
        }
        return;
    }
    if (!json.is_object())
    {
        context.Error(shape());
        return;
    }
    for (const auto& [key, member] : json.items())
    {
        auto scope = context.Enter(key);
        size_t index = 0;
        while (index < names.size() && key != names[index])
        {
            ++index;
        }
        if (index == names.size())
        {
            if (context.rejectUnknownFields)
            {
                context.Error("unknown field");
            }
            continue;
        }
        double value = 0.0;
        if (!ReadDouble(member, value))
        {
            context.Error("expected a number");
            continue;
        }
        *values[index] = static_cast<float>(value);
    }
}

// Returns the type to create, or null after recording exactly one error. A missing type is
// reported at the object itself, and the later problems at its "type" member.
template <class Node>
const TypeInfo* ReadPolymorphicType(const TypeInfo& base, const Node& json, ReadContext& context)
{
    if (!json.is_object())
    {
        context.Error("expected an object with a type");
        return nullptr;
    }
    auto found = FindMember(json, "type");
    if (!found)
    {
        context.Error("missing type");
        return nullptr;
    }
    auto scope = context.Enter(std::string_view("type"));
    if (!found->is_string())
    {
        context.Error("expected a string");
        return nullptr;
    }
    const std::string name(StringOf(*found));
    const TypeInfo* type = TypeRegistry::Instance().Find(name);
    if (type == nullptr)
    {
        context.Error("unknown type " + name +
                      NameSuggestion::DidYouMean(name, TypeRegistry::Instance().CreatableNames(&base)));
        return nullptr;
    }
    // IsA also holds for base itself, so naming the base passes this test and is then stopped
    // below only if it cannot be created.
    if (!type->IsA(base))
    {
        context.Error(name + (base.Name().empty() ? " is not of the expected type"
                                                  : " is not derived from " + base.Name()));
        return nullptr;
    }
    // TypeBuilder sets a create function only for types that are not abstract and have a default
    // constructor, so the caller can rely on Create() for whatever is returned.
    if (!type->CanCreate())
    {
        context.Error(name + " is abstract");
        return nullptr;
    }
    return type;
}

// Leaves the field itself unchanged and passes its address to the sink, so the field must stay at
// that address until references are resolved. The path is passed along as text because the
// context's own path will have unwound by then.
void ReadReference(void* field, const ValueType& type, const Json& json, ReadContext& context)
{
    const char* shape = "expected {\"ref\": \"<id>\"} or {\"asset\": \"<resource path>\"}";
    if (!json.is_object() || json.size() != 1)
    {
        context.Error(shape);
        return;
    }
    auto first = json.begin();
    const std::string& key = first.key();
    const Json& value = first.value();
    if ((key != "ref" && key != "asset") || !value.is_string())
    {
        context.Error(shape);
        return;
    }
    // The shape is checked first, so a malformed reference is reported as such even where
    // references are not accepted.
    if (context.references == nullptr)
    {
        context.Error("references are not allowed here");
        return;
    }
    if (key == "ref")
    {
        context.references->DeferReference(field, type, value.get<std::string>(), context.Path());
    }
    else
    {
        context.references->DeferAsset(field, type, value.get<std::string>(), context.Path());
    }
}

// The template bodies live in this source file, so other files can link only against the node
// types instantiated here. Supporting another node type means adding a line for each reader.
template bool ReadDouble(const Json&, double&);
template bool ReadDouble(const JsonValue&, double&);
template bool ReadInteger(const Json&, int64_t&, bool&);
template bool ReadInteger(const JsonValue&, int64_t&, bool&);
template bool ReadUnsigned(const Json&, uint64_t&, bool&);
template bool ReadUnsigned(const JsonValue&, uint64_t&, bool&);
template void ReadFields(const TypeInfo&, void*, const Json&, ReadContext&,
                         std::span<const std::string_view>);
template void ReadFields(const TypeInfo&, void*, const JsonValue&, ReadContext&,
                         std::span<const std::string_view>);
template void ReadFloatStruct(std::span<const char* const>, std::span<float* const>, const Json&,
                              ReadContext&);
template void ReadFloatStruct(std::span<const char* const>, std::span<float* const>, const JsonValue&,
                              ReadContext&);
template const TypeInfo* ReadPolymorphicType(const TypeInfo&, const Json&, ReadContext&);
template const TypeInfo* ReadPolymorphicType(const TypeInfo&, const JsonValue&, ReadContext&);

// Works from the runtime type, so unlike TypeOf it cannot register a type on first use; the type
// must have been registered before a value of it is written.
const TypeInfo& DynamicTypeForWrite(const std::type_info& dynamicType)
{
    const TypeInfo* type = TypeRegistry::Instance().Find(std::type_index(dynamicType));
    if (type == nullptr)
    {
        // A programming error: the value's type was never registered.
        throw std::logic_error(std::string("Unable to serialize: the type ") + dynamicType.name() +
                               " is not registered for reflection");
    }
    return *type;
}

} // namespace Engine::ReflectionDetail
