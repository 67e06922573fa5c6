#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/events/PersistentArgument.h"
#include "engine/scene/Object.h"

namespace Engine
{

class GameObject;

// The registry of methods designers may bind in event hooks: a name and a function on a type.
// Calls are resolved here by name and by the target's type, never by looking up symbols.
// Registration is explicit (each module registers its methods once); registering the same name
// for the same type again replaces the function.
class BindableMethods
{
public:
    using Invoker = std::function<void(Object& target, const PersistentArgument& argument)>;
    using Acceptor = bool (*)(const Object& target);

    enum class Parameter
    {
        None,
        Bool,
        Int,
        Float,
        String,
        Object
    };

    struct Entry
    {
        std::string name;
        const void* typeKey = nullptr;
        Acceptor accepts = nullptr;
        Invoker invoke;
        Parameter parameter = Parameter::None;
    };

    template <class T> static void Register(std::string_view name, void (T::*method)())
    {
        Add(MakeEntry<T>(name, Parameter::None,
                         [method](Object& target, const PersistentArgument&)
                         { (static_cast<T&>(target).*method)(); }));
    }

    template <class T, class A> static void Register(std::string_view name, void (T::*method)(A))
    {
        Add(MakeEntry<T>(name, ParameterOf<A>(),
                         [method](Object& target, const PersistentArgument& argument)
                         { (static_cast<T&>(target).*method)(Convert<std::remove_cvref_t<A>>(argument)); }));
    }

    // A free-form binding, for methods whose signature does not fit the forms above.
    template <class T>
    static void Register(std::string_view name, Parameter parameter,
                         std::function<void(T& target, const PersistentArgument& argument)> function)
    {
        Add(MakeEntry<T>(name, parameter,
                         [function = std::move(function)](Object& target, const PersistentArgument& argument)
                         { function(static_cast<T&>(target), argument); }));
    }

    // The entry for name that applies to target, or nullptr.
    static const Entry* Find(const Object& target, std::string_view name);
    // Resolves the call on target; a game object target also reaches the methods of its
    // components (first component that has one). Returns the object actually called, or nullptr.
    static Object* Resolve(Object& target, std::string_view name, const Entry** entry);
    static std::vector<std::string> NamesFor(const Object& target);
    // Changes with every registration, so a call resolved earlier knows to look again (an entry
    // it holds may have moved).
    static std::uint32_t Version() { return version; }

    // The argument converted to a parameter type (missing or mismatched values give the type's
    // empty value; objects are converted between a game object and its components).
    template <class A> static A Convert(const PersistentArgument& argument);

private:
    template <class A> static constexpr Parameter ParameterOf()
    {
        using Plain = std::remove_cvref_t<A>;
        if constexpr (std::is_same_v<Plain, bool>)
            return Parameter::Bool;
        else if constexpr (std::is_integral_v<Plain>)
            return Parameter::Int;
        else if constexpr (std::is_floating_point_v<Plain>)
            return Parameter::Float;
        else if constexpr (std::is_same_v<Plain, std::string> || std::is_same_v<Plain, std::string_view>)
            return Parameter::String;
        else
            return Parameter::Object;
    }

    template <class T> static Entry MakeEntry(std::string_view name, Parameter parameter, Invoker invoke)
    {
        static_assert(std::is_base_of_v<Object, T>, "bindable methods belong to Object types");
        Entry entry;
        entry.name.assign(name);
        entry.typeKey = TypeKey<T>();
        entry.accepts = [](const Object& target) { return dynamic_cast<const T*>(&target) != nullptr; };
        entry.invoke = std::move(invoke);
        entry.parameter = parameter;
        return entry;
    }

    template <class T> static const void* TypeKey()
    {
        static const char key = 0;
        return &key;
    }

    static void Add(Entry entry);
    static inline std::uint32_t version = 0;
    static Object* AdaptObject(Object* object, bool (*accepts)(const Object*));
};

template <class A> A BindableMethods::Convert(const PersistentArgument& argument)
{
    if constexpr (std::is_same_v<A, bool>)
    {
        if (const bool* value = std::get_if<bool>(&argument))
            return *value;
        if (const int* value = std::get_if<int>(&argument))
            return *value != 0;
        if (const float* value = std::get_if<float>(&argument))
            return *value != 0.0f;
        return false;
    }
    else if constexpr (std::is_integral_v<A>)
    {
        if (const int* value = std::get_if<int>(&argument))
            return static_cast<A>(*value);
        if (const float* value = std::get_if<float>(&argument))
            return static_cast<A>(*value);
        if (const bool* value = std::get_if<bool>(&argument))
            return static_cast<A>(*value ? 1 : 0);
        return A{};
    }
    else if constexpr (std::is_floating_point_v<A>)
    {
        if (const float* value = std::get_if<float>(&argument))
            return static_cast<A>(*value);
        if (const int* value = std::get_if<int>(&argument))
            return static_cast<A>(*value);
        if (const bool* value = std::get_if<bool>(&argument))
            return static_cast<A>(*value ? 1 : 0);
        return A{};
    }
    else if constexpr (std::is_same_v<A, std::string>)
    {
        if (const std::string* value = std::get_if<std::string>(&argument))
            return *value;
        return std::string();
    }
    else if constexpr (std::is_same_v<A, std::string_view>)
    {
        if (const std::string* value = std::get_if<std::string>(&argument))
            return std::string_view(*value);
        return std::string_view();
    }
    else if constexpr (std::is_pointer_v<A>)
    {
        using Pointee = std::remove_cv_t<std::remove_pointer_t<A>>;
        static_assert(std::is_base_of_v<Object, Pointee>, "object parameters are Object pointers");
        const Ref<Object>* ref = std::get_if<Ref<Object>>(&argument);
        if (ref == nullptr || !*ref)
            return nullptr;
        Object* adapted = AdaptObject(ref->Get(), [](const Object* object)
                                      { return dynamic_cast<const Pointee*>(object) != nullptr; });
        return dynamic_cast<A>(adapted);
    }
    else
    {
        static_assert(!sizeof(A), "unsupported parameter type for a bindable method");
    }
}

} // namespace Engine
