#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/ComponentType.h"
#include "engine/scene/Object.h"
#include "engine/scene/ObjectHost.h"
#include "engine/scene/Transform.h"

namespace Engine
{

class Scene;
class World;

namespace Detail
{
// A class with its own ENGINE_COMPONENT type is matched by the type chain; anything else (an
// interface a component implements, a class without the macro) by dynamic_cast.
template <class T>
concept HasOwnComponentType = requires
{
    typename T::EngineComponentSelf;
}
&&std::is_same_v<typename T::EngineComponentSelf, std::remove_cv_t<T>>;

template <class T> T* MatchComponent(Component* component)
{
    if constexpr (HasOwnComponentType<T>)
    {
        return component->RuntimeType().IsA(T::StaticType()) ? static_cast<T*>(component) : nullptr;
    }
    else
    {
        return dynamic_cast<T*>(component);
    }
}
} // namespace Detail

// A node of the scene: a name, a tag, a layer, an active flag, a Transform and ordered components.
// Game objects are made by a World (World::CreateGameObject) which owns them; a game object that
// belongs to no scene is a template: it never becomes active and its components get no callbacks.
class GameObject final : public Object
{
public:
    static constexpr int LAYER_COUNT = 32;

    ~GameObject() override;

    // Made in the current world (see World::Current), under parent when given, else as a root of
    // the active scene.
    static GameObject* Create(std::string_view name, Transform* parent = nullptr);

    World& GetWorld() const { return *world; }
    // The same world, as the scene layer sees it.
    ObjectHost& GetHost() const { return *host; }
    Transform& GetTransform() const { return *transform; }
    // nullptr for a template.
    Scene* GetScene() const { return scene; }
    bool IsTemplate() const { return scene == nullptr; }

    const std::string& GetTag() const { return tag; }
    void SetTag(std::string_view value) { tag.assign(value); }
    bool CompareTag(std::string_view value) const { return tag == value; }

    int GetLayer() const { return layer; }
    // Layers are 0 to 31; anything else is refused with a warning.
    bool SetLayer(int value);
    // A number that grows (shared by every world) whenever a game object's layer changes; code
    // that mirrors layers (physics) looks at them again only once it moved on. Never 0.
    static std::uint64_t LayerVersion();

    bool IsActiveSelf() const { return activeSelf; }
    bool IsActiveInHierarchy() const { return activeInHierarchy; }
    void SetActive(bool value);

    // Keeps the object (its root, with the whole tree) alive across single scene loads.
    void MarkSurviveSceneLoads();

    // Adding runs OnCreated/OnEnabled at once when the object is active in the hierarchy.
    template <class T, class... Args> T* AddComponent(Args&&... args)
    {
        static_assert(std::is_base_of_v<Component, T>, "AddComponent needs a Component type");
        // Dispatch follows the type record, which a class without the macro shares with its base.
        static_assert(FrameCallbacksOf<T>() == FrameCallbacksOf<typename T::EngineComponentSelf>(),
                      "a component class that overrides a per-frame callback declares ENGINE_COMPONENT");
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = component.get();
        return Attach(std::move(component)) ? raw : nullptr;
    }
    // By registered type name; nullptr (and an error line) for an unknown or abstract type.
    Component* AddComponent(std::string_view typeName);
    // Takes an already made component; returns it, or nullptr when it cannot be attached.
    Component* AddComponent(std::unique_ptr<Component> component);

    template <class T> T* GetComponent() const
    {
        for (const auto& component : components)
        {
            if (T* match = Detail::MatchComponent<T>(component.get()))
                return match;
        }
        return nullptr;
    }
    Component* GetComponent(const ComponentType& type) const;
    // By registered full name, or short class name; nullptr when unknown or absent.
    Component* GetComponent(std::string_view typeName) const;

    template <class T> void GetComponents(std::vector<T*>& out) const
    {
        for (const auto& component : components)
        {
            if (T* match = Detail::MatchComponent<T>(component.get()))
                out.push_back(match);
        }
    }
    template <class T> std::vector<T*> GetComponents() const
    {
        std::vector<T*> out;
        GetComponents<T>(out);
        return out;
    }

    // This object first, then its descendants in hierarchy order (depth first). Without
    // includeInactive, objects not active in the hierarchy (and so their subtrees) are skipped.
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const
    {
        T* found = nullptr;
        VisitTree(includeInactive,
                  [&](const GameObject& object)
                  {
                      found = object.GetComponent<T>();
                      return found == nullptr;
                  });
        return found;
    }
    template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const
    {
        std::vector<T*> out;
        VisitTree(includeInactive,
                  [&](const GameObject& object)
                  {
                      object.GetComponents<T>(out);
                      return true;
                  });
        return out;
    }
    // This object first, then its ancestors up to the root.
    template <class T> T* GetComponentInParent(bool includeInactive = false) const
    {
        for (const GameObject* object = this; object != nullptr; object = object->Parent())
        {
            if (!includeInactive && !object->activeInHierarchy)
                continue;
            if (T* match = object->GetComponent<T>())
                return match;
        }
        return nullptr;
    }
    template <class T> std::vector<T*> GetComponentsInParent(bool includeInactive = false) const
    {
        std::vector<T*> out;
        for (const GameObject* object = this; object != nullptr; object = object->Parent())
        {
            if (!includeInactive && !object->activeInHierarchy)
                continue;
            object->GetComponents<T>(out);
        }
        return out;
    }

    std::size_t GetComponentCount() const { return components.size(); }
    Component* GetComponentAt(std::size_t index) const
    {
        return index < components.size() ? components[index].get() : nullptr;
    }

    // Depth-first over this object and its descendants; the visitor returns false to stop.
    template <class Visitor> bool VisitTree(bool includeInactive, Visitor&& visitor) const;

private:
    friend class World;
    friend class Transform;
    friend class SceneManager;

    GameObject(World& world, ObjectHost& host, std::string_view name, Scene* scene);

    bool Attach(std::unique_ptr<Component> component);
    const GameObject* Parent() const;
    std::size_t ChildCount() const;
    const GameObject* ChildAt(std::size_t index) const;

    World* world;
    ObjectHost* host;
    Scene* scene;
    Transform* transform = nullptr;
    std::vector<std::unique_ptr<Component>> components;
    std::string tag = "Untagged";
    int layer = 0;
    std::int32_t storageIndex = -1;
    bool activeSelf = true;
    bool activeInHierarchy = false;
    bool destroying = false;
    bool surviveSceneLoads = false;
};

template <class Visitor> bool GameObject::VisitTree(bool includeInactive, Visitor&& visitor) const
{
    if (!includeInactive && !activeInHierarchy)
        return true;
    if (!visitor(*this))
        return false;
    // Index loop over the live list: the visitor may not re-parent, but must not crash us if it does.
    for (std::size_t i = 0; i < ChildCount(); ++i)
    {
        if (!ChildAt(i)->VisitTree(includeInactive, visitor))
            return false;
    }
    return true;
}

template <class T> T* Component::GetComponent() const
{
    return owner->GetComponent<T>();
}
template <class T> T* Component::GetComponentInChildren(bool includeInactive) const
{
    return owner->GetComponentInChildren<T>(includeInactive);
}
template <class T> T* Component::GetComponentInParent(bool includeInactive) const
{
    return owner->GetComponentInParent<T>(includeInactive);
}

} // namespace Engine
