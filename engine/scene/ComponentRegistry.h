#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/scene/ComponentType.h"

namespace Engine
{

class Component;

// Component types by their registered full name ("Loomwork.Core.Actions"), so content can add
// and find components by name. Registration is explicit (a module registers its types from a
// function it is sure to run) because static initialisers in a static library may never run.
class ComponentRegistry
{
public:
    using Factory = std::function<std::unique_ptr<Component>()>;

    struct Entry
    {
        std::string fullName;
        const ComponentType* type = nullptr;
        Factory factory; // empty for abstract types: they can be found but not added
    };

    // Registering the same name for the same type again is harmless; the same name for another
    // type is refused with an error and the first registration stays.
    template <class T> static bool Register(std::string_view fullName)
    {
        static_assert(std::is_same_v<typename T::EngineComponentSelf, T>,
                      "a registered component type declares ENGINE_COMPONENT(Self, Base)");
        Factory factory;
        if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>)
        {
            factory = [] { return std::unique_ptr<Component>(new T()); };
        }
        return Add(fullName, T::StaticType(), std::move(factory));
    }

    static const Entry* Find(std::string_view fullName);
    static const ComponentType* FindType(std::string_view fullName);
    // The component, or nothing when the name is unknown or the type abstract (with an error line).
    static std::unique_ptr<Component> Create(std::string_view fullName);
    static std::vector<const Entry*> Entries();

private:
    static bool Add(std::string_view fullName, const ComponentType& type, Factory factory);
};

} // namespace Engine
