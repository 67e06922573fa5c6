#pragma once

#include "engine/events/EventHook.h"
#include "engine/reflection/Reflect.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "loomwork/core/targets/TargetListening.h"
#include "loomwork/variables/HelperVariables.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Loomwork::Core
{

// Where an action, condition or igniter finds its scene object: the player, the camera, the
// invoker, a fixed object or a variable holding one. Resolved anew at every use.
class TargetGameObject
{
public:
    enum class Target : int32_t
    {
        Player = 0,
        Camera = 1,
        Invoker = 2,
        GameObject = 3,
        LocalVariable = 4,
        ListVariable = 5,
        GlobalVariable = 6
    };
    using ChangeEvent = Engine::EventHook<>;

    static constexpr std::string_view NAME_LOCAL = "local[{0}]";
    static constexpr std::string_view NAME_GLOBAL = "global[{0}]";

    Target target = Target::GameObject;
    Engine::Ref<Engine::GameObject> gameObject;
    Variables::HelperGlobalVariable global;
    Variables::HelperLocalVariable local;
    Variables::HelperGetListVariable list;
    ChangeEvent eventChangeVariable;

    TargetGameObject() = default;
    explicit TargetGameObject(Target option) : target(option) {}

    Engine::GameObject* GetGameObject(Engine::GameObject* invoker) const;
    Engine::Transform* GetTransform(Engine::GameObject* invoker) const;
    template <class T> T* GetComponent(Engine::GameObject* invoker) const
    {
        Engine::GameObject* object = GetGameObject(invoker);
        return object != nullptr ? object->GetComponent<T>() : nullptr;
    }
    template <class T> T* GetComponentInChildren(Engine::GameObject* invoker) const
    {
        Engine::GameObject* object = GetGameObject(invoker);
        return object != nullptr ? object->GetComponentInChildren<T>() : nullptr;
    }
    template <class T> std::vector<T*> GetComponentsInChildren(Engine::GameObject* invoker) const
    {
        Engine::GameObject* object = GetGameObject(invoker);
        return object != nullptr ? object->GetComponentsInChildren<T>() : std::vector<T*>();
    }

    // Raises eventChangeVariable on every change of the variable it reads (a list: any change of
    // the list); other options do nothing.
    void StartListeningVariableChanges(Engine::GameObject* invoker);
    void StopListeningVariableChanges(Engine::GameObject* invoker);

    std::string ToString() const;

    static void Reflect(Engine::TypeBuilder<TargetGameObject>& type);

private:
    TargetListening listening;
};

} // namespace Loomwork::Core
