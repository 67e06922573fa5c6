#pragma once

#include "engine/reflection/ValueTraits.h"
#include "engine/scene/Object.h"
#include "engine/scene/Ref.h"

#include <string>
#include <typeindex>

namespace Engine
{

// References to objects and components: weak handles, so a reference to something destroyed reads
// empty. They belong to content, not to save records: a record writes them as null.
template <class T>
requires std::is_base_of_v<Object, T>
struct ValueTraits<Ref<T>>
{
    static ValueType Make()
    {
        ValueType type = ReflectionDetail::Describe<Ref<T>>(ValueKind::ObjectReference, "reference");
        type.getReference = [](const void* value) -> Object*
        { return static_cast<const Ref<T>*>(value)->Get(); };
        type.setReference = [](void* value, Object* target)
        {
            T* typed = dynamic_cast<T*>(target);
            if (target != nullptr && typed == nullptr)
            {
                return false;
            }
            *static_cast<Ref<T>*>(value) = Ref<T>(typed);
            return true;
        };
        type.referencedType = [] { return std::type_index(typeid(T)); };
        return type;
    }
    static void Write(const Ref<T>&, JsonWriter& out) { out.Null(); }
    static void Read(Ref<T>& value, const Json& json, ReadContext& context)
    {
        if (json.is_null())
        {
            value = nullptr;
            return;
        }
        // {"ref": "<id in the same file>"} or {"asset": "<resource path>"}, filled in once every
        // object exists.
        ReflectionDetail::ReadReference(&value, ValueTypeOf<Ref<T>>(), json, context);
    }
    static void Copy(const Ref<T>& source, Ref<T>& target, CopyContext& context)
    {
        T* object = source.Get();
        target = Ref<T>(object == nullptr ? nullptr : dynamic_cast<T*>(context.Remap(object)));
    }
};

// A reference to a resource that remembers its path: data assets and object templates named by
// resource path in content ({"asset": "Loomwork/Databases/DatabaseGeneral"}).
template <class T> struct AssetRef
{
    std::string path;
    Ref<T> asset;

    T* Get() const { return asset.Get(); }
    T* operator->() const { return asset.Get(); }
    explicit operator bool() const { return static_cast<bool>(asset); }
};

template <class T>
requires std::is_base_of_v<Object, T>
struct ValueTraits<AssetRef<T>>
{
    static ValueType Make()
    {
        ValueType type =
            ReflectionDetail::Describe<AssetRef<T>>(ValueKind::AssetReference, "asset reference");
        type.getReference = [](const void* value) -> Object*
        { return static_cast<const AssetRef<T>*>(value)->asset.Get(); };
        type.setReference = [](void* value, Object* target)
        {
            T* typed = dynamic_cast<T*>(target);
            if (target != nullptr && typed == nullptr)
            {
                return false;
            }
            static_cast<AssetRef<T>*>(value)->asset = Ref<T>(typed);
            return true;
        };
        type.referencedType = [] { return std::type_index(typeid(T)); };
        return type;
    }
    // The path is what lasts: a record keeps it, and a reader can load the asset again.
    static void Write(const AssetRef<T>& value, JsonWriter& out)
    {
        if (value.path.empty())
        {
            out.Null();
            return;
        }
        out.BeginObject();
        out.Key("asset");
        out.String(value.path);
        out.EndObject();
    }
    static void Read(AssetRef<T>& value, const Json& json, ReadContext& context)
    {
        if (json.is_null())
        {
            value = {};
            return;
        }
        auto found = json.is_object() && json.size() == 1 ? json.find("asset") : json.end();
        if (found == json.end() || !found->is_string())
        {
            context.Error("expected {\"asset\": \"<resource path>\"}");
            return;
        }
        value.path = found->template get<std::string>();
        value.asset = nullptr;
        if (context.references != nullptr)
        {
            context.references->DeferAsset(&value, ValueTypeOf<AssetRef<T>>(), value.path, context.Path());
        }
    }
    static void Copy(const AssetRef<T>& source, AssetRef<T>& target, CopyContext&) { target = source; }
};

} // namespace Engine
