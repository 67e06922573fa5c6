#pragma once

#include "engine/reflection/TypeInfo.h"
#include "engine/reflection/ValueTraits.h"

#include <string>
#include <type_traits>

namespace Engine
{

template <class T> const TypeInfo& TypeOf();

// Handed to a type's Reflect declaration, which lists the type's name, bases and fields once:
//
//     static void Reflect(Engine::TypeBuilder<ActionWait>& type)
//     {
//         type.Name("Loomwork.Core.ActionWait").Base<IAction>().Field("waitTime", &ActionWait::waitTime);
//     }
template <class T> class TypeBuilder
{
public:
    explicit TypeBuilder(TypeInfo& info) : info(info)
    {
        if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>)
        {
            info.create = [] { return static_cast<void*>(new T()); };
        }
        info.destroy = [](void* object) { delete static_cast<T*>(object); };
    }

    TypeBuilder& Name(std::string fullName)
    {
        info.name = std::move(fullName);
        return *this;
    }

    // Inherits the base's fields (they come first, in the base's order) and makes the type
    // acceptable wherever the base is expected.
    template <class B> TypeBuilder& Base()
    {
        static_assert(std::is_base_of_v<B, T> && !std::is_same_v<B, T>, "Base<B>() needs a base class of T");
        const TypeInfo& base = TypeOf<B>();
        auto upcast = [](void* object) -> void* { return static_cast<B*>(static_cast<T*>(object)); };
        info.bases.push_back({&base, upcast});
        for (const auto& link : base.bases)
        {
            info.bases.push_back(
                {link.base, [inner = link.upcast, upcast](void* object) { return inner(upcast(object)); }});
        }
        for (const FieldInfo& field : base.Fields())
        {
            info.AddField({field.name, field.type,
                           [inner = field.access, upcast](void* object) { return inner(upcast(object)); }});
        }
        return *this;
    }

    template <class M, class C> TypeBuilder& Field(std::string name, M C::*member)
    {
        static_assert(std::is_base_of_v<C, T>, "Field() needs a member of T or of one of its bases");
        info.AddField({std::move(name), &ValueTypeOf<M>(),
                       [member](void* object) -> void* { return &(static_cast<T*>(object)->*member); }});
        return *this;
    }

    // A field whose value type is described by hand (for example an integer read as an enum).
    TypeBuilder& Field(std::string name, const ValueType& type, std::function<void*(void*)> access)
    {
        info.AddField({std::move(name), &type, std::move(access)});
        return *this;
    }

private:
    TypeInfo& info;
};

} // namespace Engine
