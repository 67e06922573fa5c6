#pragma once

#include "engine/records/Records.h"
#include "engine/reflection/Reflect.h"

#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <typeinfo>

namespace Loomwork::Core
{

// One save-data object with its type, shared rather than copied: the save manager's cache hands
// the very object a component produced back to that component when it registers again. A type is
// serializable when it declares its fields (a Reflect declaration); only those can be written.
class SaveData
{
public:
    SaveData() = default;

    template <class T> static SaveData Make(T value) { return Share(std::make_shared<T>(std::move(value))); }
    template <class T> static SaveData Share(std::shared_ptr<T> object)
    {
        SaveData data;
        data.cppType = std::type_index(typeid(T));
        if constexpr (Engine::Reflected<T>)
            data.type = &Engine::TypeOf<T>();
        data.object = std::move(object);
        return data;
    }

    // A new object of `type` read from a record text; empty, with the reason, when the text is not
    // a valid record of that type.
    static SaveData FromRecord(std::string_view text, const Engine::TypeInfo& type,
                               Engine::RecordReadResult& result);

    explicit operator bool() const { return object != nullptr; }

    // The object when it is exactly a T, otherwise null: components ignore records of another type.
    template <class T> T* As() const
    {
        return object && cppType == std::type_index(typeid(T)) ? static_cast<T*>(object.get()) : nullptr;
    }
    bool Is(const Engine::TypeInfo& other) const { return object && cppType == other.CppType(); }
    bool SameObject(const SaveData& other) const { return object == other.object; }

    bool IsSerializable() const { return type != nullptr; }
    // The registered full name, or the C++ name of a type that cannot be written.
    std::string TypeName() const;
    // The record text: one JSON object of the fields in declaration order. Only for serializable data.
    std::string ToRecord() const;
    // The same text, written into `out` (cleared first), whose memory a caller can reuse.
    void WriteRecord(Engine::JsonWriter& out) const;

private:
    std::shared_ptr<void> object;
    std::type_index cppType = std::type_index(typeid(void));
    const Engine::TypeInfo* type = nullptr;
};

} // namespace Loomwork::Core
