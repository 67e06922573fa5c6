#pragma once

#include "engine/reflection/FieldInfo.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace Engine
{

template <class T> class TypeBuilder;
class TypeRegistry;

// Everything the engine knows about one registered type: its full name (for example
// "Loomwork.Core.Actions"), how to make one, its bases and its fields in declaration order (the
// fields of bases first). Built once, by the type's Reflect declaration, and never changed after.
class TypeInfo
{
public:
    explicit TypeInfo(std::type_index cppType) : cppType(cppType) {}
    TypeInfo(const TypeInfo&) = delete;
    TypeInfo& operator=(const TypeInfo&) = delete;

    const std::string& Name() const { return name; }
    std::type_index CppType() const { return cppType; }

    bool CanCreate() const { return create != nullptr; }
    // A new default-constructed object, owned by the caller until handed to Destroy (or upcast
    // and adopted by a smart pointer of a base with a virtual destructor).
    void* Create() const { return create ? create() : nullptr; }
    void Destroy(void* object) const
    {
        if (object != nullptr)
        {
            destroy(object);
        }
    }

    const std::vector<FieldInfo>& Fields() const { return fields; }

    // A check of a whole object read from content, run once its references are set: a non-empty
    // text is a warning at `field` (something the engine accepts but nobody means).
    struct ContentWarning
    {
        std::string field;
        std::function<std::string(const void* object)> check;
    };
    const std::vector<ContentWarning>& ContentWarnings() const { return contentWarnings; }
    // Looks the field up by name; `hint` is the index where it is expected (records list their
    // fields in declaration order, so the next index is nearly always right).
    const FieldInfo* FindField(std::string_view fieldName, size_t hint = 0) const;

    bool IsA(const TypeInfo& base) const { return Upcaster(base) != nullptr || &base == this; }
    // The same object seen as `base`; null when `base` is not this type or one of its bases.
    void* Upcast(void* object, const TypeInfo& base) const;

    // Other engine areas hang their per-type data here (for example the component registry), so a
    // type still registers exactly once.
    template <class X> X* Extension() const
    {
        auto found = extensions.find(std::type_index(typeid(X)));
        return found == extensions.end() ? nullptr : static_cast<X*>(found->second.get());
    }
    template <class X> X& SetExtension(X value) const
    {
        auto stored = std::make_shared<X>(std::move(value));
        X& reference = *stored;
        extensions[std::type_index(typeid(X))] = std::move(stored);
        return reference;
    }

private:
    template <class T> friend class TypeBuilder;
    friend class TypeRegistry;

    struct BaseLink
    {
        const TypeInfo* base;
        std::function<void*(void*)> upcast;
    };
    const BaseLink* Upcaster(const TypeInfo& base) const;
    void AddField(FieldInfo field);

    std::string name;
    std::type_index cppType;
    void* (*create)() = nullptr;
    void (*destroy)(void*) = nullptr;
    std::vector<BaseLink> bases; // every base, direct or not
    std::vector<FieldInfo> fields;
    std::vector<ContentWarning> contentWarnings;
    std::unordered_map<std::string_view, size_t> fieldIndex;
    mutable std::unordered_map<std::type_index, std::shared_ptr<void>> extensions;
};

} // namespace Engine
