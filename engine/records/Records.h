#pragma once

#include "engine/reflection/TypeRegistry.h"
#include "engine/reflection/ValueTraits.h"

#include <string>
#include <string_view>

namespace Engine
{

// The outcome of reading a record text; `error` says where and why ("/items/keys/3: expected an
// integer", "not valid JSON: ...").
struct RecordReadResult
{
    bool ok = false;
    std::string error;
    explicit operator bool() const { return ok; }
};

// The JSON serializer for plain records (save records, settings): one JSON object with the
// record's fields in declaration order, driven by the same registrations as content files.
// Reading is forgiving in what it does not know and strict in what it does: missing fields keep
// their defaults and unknown ones are ignored, but a field of the wrong shape fails the record,
// so its reader can skip it whole instead of adopting a half-read state.
class Records
{
public:
    template <class T> static std::string Write(const T& value)
    {
        JsonWriter out;
        ValueTraits<T>::Write(value, out);
        return out.Take();
    }
    static std::string Write(const ValueType& type, const void* value);

    // Reads into a default-made T and, only when the whole text was read, moves it into `value`.
    template <class T> static RecordReadResult Read(std::string_view text, T& value)
    {
        T fresh{};
        RecordReadResult result = Read(text, ValueTypeOf<T>(), &fresh);
        if (result.ok)
        {
            value = std::move(fresh);
        }
        return result;
    }
    // Reads straight into `value`: on failure it may be partly changed.
    static RecordReadResult Read(std::string_view text, const ValueType& type, void* value);

    // Reads a text into a new object of the registered type with that full name. The object is
    // the caller's (TypeInfo::Destroy); null with an error when the name or the text is bad.
    static void* ReadNamed(std::string_view text, std::string_view typeName, RecordReadResult& result);
    // The same for a type already at hand (it must be creatable).
    static void* ReadNew(std::string_view text, const TypeInfo& type, RecordReadResult& result);
};

} // namespace Engine
