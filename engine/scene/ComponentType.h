#pragma once

#include <concepts>
#include <cstdint>
#include <string>
#include <string_view>

namespace Engine
{

class Component;

// Runtime type of a component class, with its chain of base classes, so "is this component a T"
// is a constant-time check instead of a dynamic_cast. A class gets one through
// ENGINE_COMPONENT(Self, Base); a class without the macro shares its nearest base's type and is
// matched with dynamic_cast instead (correct, only slower).
//
// The type also records which per-frame callbacks the class overrides, worked out at compile time
// from the callbacks' member-function types, so only components with real work to do join a
// dispatch list.
class ComponentType
{
public:
    static constexpr int MAX_FAST_DEPTH = 16;

    // Bits of FrameCallbacks().
    static constexpr std::uint8_t CALLS_FRAME = 1 << 0;
    static constexpr std::uint8_t CALLS_AFTER_FRAME = 1 << 1;
    static constexpr std::uint8_t CALLS_PHYSICS_STEP = 1 << 2;
    static constexpr std::uint8_t CALLS_FIRST_FRAME = 1 << 3;

    ComponentType(std::string_view shortName, const ComponentType* base, std::uint8_t frameCallbacks = 0);
    ComponentType(const ComponentType&) = delete;
    ComponentType& operator=(const ComponentType&) = delete;

    const std::string& ShortName() const { return shortName; }
    // The registered full name ("Loomwork.Core.Actions"); the short class name until registered.
    const std::string& FullName() const { return fullName.empty() ? shortName : fullName; }
    const ComponentType* Base() const { return base; }
    int Depth() const { return depth; }
    // The CALLS_ bits of the per-frame callbacks the class overrides.
    std::uint8_t FrameCallbacks() const { return frameCallbacks; }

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
    std::uint8_t frameCallbacks;
    const ComponentType* ancestors[MAX_FAST_DEPTH] = {};
};

namespace Detail
{
// A callback still inherited from Component names a Component member; one that cannot be named
// from outside was redeclared (private or protected) further down, which is an override as well.
template <class T>
concept InheritsOnFrame = std::same_as<decltype(&T::OnFrame), void (Component::*)()>;
template <class T>
concept InheritsOnAfterFrame = std::same_as<decltype(&T::OnAfterFrame), void (Component::*)()>;
template <class T>
concept InheritsOnPhysicsStep = std::same_as<decltype(&T::OnPhysicsStep), void (Component::*)()>;
template <class T>
concept InheritsOnFirstFrame = std::same_as<decltype(&T::OnFirstFrame), void (Component::*)()>;
} // namespace Detail

// The ComponentType::CALLS_ bits of the per-frame callbacks T overrides (itself or in a base).
template <class T> constexpr std::uint8_t FrameCallbacksOf()
{
    std::uint8_t calls = 0;
    if constexpr (!Detail::InheritsOnFrame<T>)
        calls |= ComponentType::CALLS_FRAME;
    if constexpr (!Detail::InheritsOnAfterFrame<T>)
        calls |= ComponentType::CALLS_AFTER_FRAME;
    if constexpr (!Detail::InheritsOnPhysicsStep<T>)
        calls |= ComponentType::CALLS_PHYSICS_STEP;
    if constexpr (!Detail::InheritsOnFirstFrame<T>)
        calls |= ComponentType::CALLS_FIRST_FRAME;
    return calls;
}

} // namespace Engine

// Declares the runtime type of a component class; place it at the top of the class body.
#define ENGINE_COMPONENT(Self, BaseClass)                                                                    \
public:                                                                                                      \
    using EngineComponentSelf [[maybe_unused]] = Self;                                                       \
    static const ::Engine::ComponentType& StaticType()                                                       \
    {                                                                                                        \
        static const ::Engine::ComponentType type(#Self, &BaseClass::StaticType(),                           \
                                                  ::Engine::FrameCallbacksOf<Self>());                       \
        return type;                                                                                         \
    }                                                                                                        \
    const ::Engine::ComponentType& GetType() const override                                                  \
    {                                                                                                        \
        return StaticType();                                                                                 \
    }                                                                                                        \
                                                                                                             \
private:
