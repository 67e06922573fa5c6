#pragma once

#include "engine/reflection/TypeInfo.h"
#include "engine/reflection/ValueTraits.h"

#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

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
            FieldInfo inherited = field;
            inherited.access = [inner = field.access, upcast](void* object) { return inner(upcast(object)); };
            info.AddField(std::move(inherited));
        }
        for (const TypeInfo::ContentWarning& warning : base.ContentWarnings())
        {
            info.contentWarnings.push_back({warning.field, [inner = warning.check, upcast](const void* object)
                                            { return inner(upcast(const_cast<void*>(object))); }});
        }
        return *this;
    }

    template <class M, class C> TypeBuilder& Field(std::string name, M C::*member)
    {
        static_assert(std::is_base_of_v<C, T>, "Field() needs a member of T or of one of its bases");
        info.AddField({std::move(name),
                       &ValueTypeOf<M>(),
                       [member](void* object) -> void* { return &(static_cast<T*>(object)->*member); },
                       {}});
        return *this;
    }

    // A field whose value type is described by hand (for example an integer read as an enum).
    TypeBuilder& Field(std::string name, const ValueType& type, std::function<void*(void*)> access)
    {
        info.AddField({std::move(name), &type, std::move(access), {}});
        return *this;
    }

    // Limits of the field declared last. Values outside are errors in content...
    TypeBuilder& Range(double minimum, double maximum)
    {
        FieldLimits& limits = LastLimits();
        limits.minimum = minimum;
        limits.maximum = maximum;
        return *this;
    }
    TypeBuilder& AtLeast(double minimum)
    {
        LastLimits().minimum = minimum;
        return *this;
    }
    // ...or warnings, where the type clamps them into the range itself.
    TypeBuilder& ClampedTo(double minimum, double maximum)
    {
        Range(minimum, maximum);
        LastLimits().clamped = true;
        return *this;
    }
    // The names of an enumeration's values 0, 1, 2, ...; any other value is an error.
    TypeBuilder& Choices(std::vector<std::string> names)
    {
        LastLimits().choices = std::move(names);
        return *this;
    }

    // A check run on each object of this type read from content once its references are set; a
    // non-empty text is a warning at `field`.
    TypeBuilder& ContentWarning(std::string field, std::function<std::string(const T&)> check)
    {
        info.contentWarnings.push_back({std::move(field), [check = std::move(check)](const void* object)
                                        { return check(*static_cast<const T*>(object)); }});
        return *this;
    }

private:
    FieldLimits& LastLimits()
    {
        if (info.fields.empty())
        {
            throw std::logic_error("type " + info.name + ": a limit needs a field before it");
        }
        return info.fields.back().limits;
    }

    TypeInfo& info;
};

} // namespace Engine
