#pragma once

#include "engine/reflection/TypeInfo.h"

#include <map>
#include <memory>
#include <stdexcept>
#include <typeindex>
#include <unordered_map>

namespace Engine
{

template <class T> class TypeBuilder;

// How a type declares itself: by default its static member `Reflect(TypeBuilder<T>&)`. Types that
// cannot carry a member (or that belong to another library) specialise this instead.
template <class T> struct Reflection;

template <class T>
requires requires(TypeBuilder<T>& type)
{
    T::Reflect(type);
}
struct Reflection<T>
{
    static void Reflect(TypeBuilder<T>& type) { T::Reflect(type); }
};

// Every reflected type of the program, by full name and by C++ type. Types register the first time
// they are asked for (TypeOf<T>()), and nested record types with them, so a type is declared once
// and in one place. Types that are only ever found by name (components, actions, data assets) are
// registered up front by their module's registration function (a Registrar, or TypeOf calls, in
// code that is sure to run: a static initialiser in a static library may never be linked in).
class TypeRegistry
{
public:
    static TypeRegistry& Instance();

    const TypeInfo* Find(std::string_view fullName) const;
    const TypeInfo* Find(std::type_index cppType) const;
    // Every named type, sorted by name.
    std::vector<const TypeInfo*> All() const;
    // The names of the types content can make where `base` is expected (every named type when
    // base is null), for "did you mean" suggestions.
    std::vector<std::string> CreatableNames(const TypeInfo* base = nullptr) const;

    template <class T> const TypeInfo& Get();

private:
    TypeInfo& Begin(std::type_index cppType, bool& created);
    void Publish(TypeInfo& info);

    std::unordered_map<std::type_index, std::unique_ptr<TypeInfo>> byType;
    std::map<std::string, const TypeInfo*, std::less<>> byName;
};

template <class T> const TypeInfo& TypeOf()
{
    // Not a function-local static initialised by the build: a type whose fields mention the type
    // itself (a tree of records) re-enters here while it is being built.
    static const TypeInfo* cached = nullptr;
    if (cached == nullptr)
    {
        cached = &TypeRegistry::Instance().Get<T>();
    }
    return *cached;
}

// Registers the types now; what a module's registration function calls.
template <class... T> void RegisterTypes()
{
    (TypeOf<T>(), ...);
}

// Registers types at static initialisation: `static Engine::Registrar<ActionWait> registrar;`.
template <class... T> struct Registrar
{
    Registrar() { (TypeOf<T>(), ...); }
};

} // namespace Engine

#include "engine/reflection/TypeBuilder.h"
#include "engine/scene/ComponentRegistry.h"

namespace Engine
{

template <class T> const TypeInfo& TypeRegistry::Get()
{
    bool created = false;
    TypeInfo& info = Begin(std::type_index(typeid(T)), created);
    if (created)
    {
        TypeBuilder<T> builder(info);
        Reflection<T>::Reflect(builder);
        Publish(info);
        // A component type is also entered in the core's component registry under the same name,
        // so its one Reflect declaration is all content needs to add it by name.
        if constexpr (requires { typename T::EngineComponentSelf; })
        {
            if constexpr (std::is_same_v<typename T::EngineComponentSelf, T>)
            {
                if (!info.Name().empty())
                {
                    ComponentRegistry::Register<T>(info.Name());
                }
            }
            else if (!info.Name().empty())
            {
                // Without its own runtime type the core cannot make it by name: a programming error.
                throw std::logic_error("component type " + info.Name() +
                                       " must declare ENGINE_COMPONENT(Self, Base)");
            }
        }
    }
    return info;
}

} // namespace Engine
