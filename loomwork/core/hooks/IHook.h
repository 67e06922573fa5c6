#pragma once

#include <cstddef>
#include <string_view>
#include <typeinfo>
#include <unordered_map>

#include "engine/reflection/Reflect.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/services/WorldServices.h"
#include "engine/world/World.h"

namespace Loomwork::Core::Hooks
{

// Marks one well-known scene object (the player, the main camera) so it can be found from
// anywhere through Instance(). The most recently created hook of a kind is the one found; with
// none created, or the last one destroyed, Instance() is empty. Get<C>() finds a component on the
// hook's object and remembers it. Each world has its own instance of every kind.
template <class T> class IHook : public Engine::Component
{
    ENGINE_COMPONENT(IHook, Engine::Component)

public:
    static constexpr std::string_view MSG_COMPONENT_NOT_FOUND =
        "Component of type {0} could not be found in object {1}";

    // Keyed by the hash code of the component type.
    std::unordered_map<std::size_t, Engine::Ref<Engine::Component>> components;

    static T* Instance() { return Live().Get(); }

    // The first C on the hook's object, or nullptr (not remembered, so a C added later is found).
    // A remembered component that has since been destroyed is looked up again.
    template <class C> C* Get()
    {
        const std::size_t key = typeid(C).hash_code();
        auto cached = components.find(key);
        if (cached != components.end())
        {
            if (Engine::Component* component = cached->second.Get())
                return dynamic_cast<C*>(component);
            components.erase(cached);
        }
        C* found = GetGameObject().template GetComponent<C>();
        if (found == nullptr)
            return nullptr;
        if (auto* component = dynamic_cast<Engine::Component*>(found))
            components.emplace(key, Engine::Ref<Engine::Component>(component));
        return found;
    }

    void OnCreated() override
    {
        components.clear();
        Live() = static_cast<T*>(this);
    }

private:
    struct LiveInstance
    {
        Engine::Ref<T> instance;
    };
    static Engine::Ref<T>& Live() { return Engine::WorldServices::Current().Get<LiveInstance>().instance; }
};

} // namespace Loomwork::Core::Hooks
