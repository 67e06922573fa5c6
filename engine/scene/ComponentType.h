#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace Engine
{

// Runtime type of a component class, with its chain of base classes, so "is this component a T"
// is a constant-time check instead of a dynamic_cast. A class gets one through
// ENGINE_COMPONENT(Self, Base); a class without the macro shares its nearest base's type and is
// matched with dynamic_cast instead (correct, only slower).
class ComponentType
{
public:
    static constexpr int MAX_FAST_DEPTH = 16;

    ComponentType(std::string_view shortName, const ComponentType* base);
    ComponentType(const ComponentType&) = delete;
    ComponentType& operator=(const ComponentType&) = delete;

    const std::string& ShortName() const { return shortName; }
    // The registered full name ("Loomwork.Core.Actions"); the short class name until registered.
    const std::string& FullName() const { return fullName.empty() ? shortName : fullName; }
    const ComponentType* Base() const { return base; }
    int Depth() const { return depth; }

    bool IsA(const ComponentType& other) const
    {
        if (other.depth < MAX_FAST_DEPTH)
            return other.depth <= depth && ancestors[other.depth] == &other;
        for (const ComponentType* type = this; type != nullptr; type = type->base)
        {
            if (type == &other)
                return true;
        }
        return false;
    }

private:
    friend class ComponentRegistry;

    std::string shortName;
    mutable std::string fullName;
    const ComponentType* base;
    int depth;
    const ComponentType* ancestors[MAX_FAST_DEPTH] = {};
};

} // namespace Engine

// Declares the runtime type of a component class; place it at the top of the class body.
#define ENGINE_COMPONENT(Self, BaseClass)                                                                    \
public:                                                                                                      \
    using EngineComponentSelf [[maybe_unused]] = Self;                                                       \
    static const ::Engine::ComponentType& StaticType()                                                       \
    {                                                                                                        \
        static const ::Engine::ComponentType type(#Self, &BaseClass::StaticType());                          \
        return type;                                                                                         \
    }                                                                                                        \
    const ::Engine::ComponentType& GetType() const override                                                  \
    {                                                                                                        \
        return StaticType();                                                                                 \
    }                                                                                                        \
                                                                                                             \
private:
