/*
 * Manages the components a game object owns and answers lookups on them and on its hierarchy. Both
 * AddComponent overloads end in Attach, which takes ownership, fills in owner and type, and then
 * tells the host. Activation and scene survival are passed on to the host, while parent and child
 * queries go through the transform, which must be set before they are called.
 */
#include "engine/scene/GameObject.h"

#include <fmt/format.h>

#include <atomic>

#include "engine/log/Assert.h"
#include "engine/log/Log.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"

namespace Engine
{

namespace
{
// One counter for all game objects. Relaxed order suffices to count changes, but it does not order
// the layer writes between threads.
std::atomic<std::uint64_t> layerVersion{1};
} // namespace

std::uint64_t GameObject::LayerVersion()
{
    return layerVersion.load(std::memory_order_relaxed);
}

GameObject::GameObject(World& owner, ObjectHost& ownerHost, std::string_view name, Scene* ownScene)
    : Object(name), world(&owner), host(&ownerHost), scene(ownScene)
{
}

GameObject::~GameObject()
{
    // Last added goes first; the transform (first of all) goes last, so other components can
    // still reach it while they are torn down.
    while (!components.empty())
        components.pop_back();
}

GameObject* GameObject::Create(std::string_view name, Transform* parent)
{
    ObjectHost* current = ObjectHost::Current();
    if (current == nullptr)
    {
        Log::Error("A game object cannot be created without a world");
        return nullptr;
    }
    return current->CreateGameObject(name, parent);
}

bool GameObject::SetLayer(int value)
{
    if (value < 0 || value >= LAYER_COUNT)
    {
        Log::Warning(fmt::format("Layer {} is out of range: layers are 0 to 31", value), this);
        return false;
    }
    // Setting the layer it already has leaves the version alone, so results kept against that
    // version still hold.
    if (layer != value)
    {
        layer = value;
        layerVersion.fetch_add(1, std::memory_order_relaxed);
    }
    return true;
}

void GameObject::SetActive(bool value)
{
    if (activeSelf == value)
        return;
    // Written before the host is called, because the host gets only the object and must find the
    // new value in it.
    activeSelf = value;
    host->RefreshActive(*this);
}

void GameObject::MarkSurviveSceneLoads()
{
    host->GetSceneManager().MarkSurviveSceneLoads(this);
}

Component* GameObject::AddComponent(std::string_view typeName)
{
    std::unique_ptr<Component> component = ComponentRegistry::Create(typeName);
    if (!component)
        return nullptr;
    return AddComponent(std::move(component));
}

Component* GameObject::AddComponent(std::unique_ptr<Component> component)
{
    // Taken before the move empties the pointer. A refused component is destroyed with Attach's
    // parameter, so nullptr is returned instead of raw.
    Component* raw = component.get();
    return Attach(std::move(component)) ? raw : nullptr;
}

bool GameObject::Attach(std::unique_ptr<Component> component)
{
    if (!component)
        return false;
    if (destroying)
    {
        Log::Warning("A component cannot be added to a game object that is being destroyed", this);
        return false;
    }
    if (!Require(component->owner == nullptr, "The component already belongs to a game object", this))
        return false;
    // While transform is null, a Transform may be attached; after that, another one, or a class
    // derived from it, is refused.
    if (!Require(transform == nullptr || dynamic_cast<Transform*>(component.get()) == nullptr,
                 "A game object has exactly one Transform", this))
        return false;
    Component* raw = component.get();
    raw->owner = this;
    // RuntimeType() dereferences this pointer, so it is set before the component joins the list
    // that lookups walk.
    raw->type = &raw->GetType();
    components.push_back(std::move(component));
    Transform::StructureChanged();
    // Told last, so the host sees a component with its owner, type and place in the list already
    // set.
    host->OnComponentAttached(*raw);
    return true;
}

Component* GameObject::GetComponent(const ComponentType& wanted) const
{
    for (const auto& component : components)
    {
        if (component->RuntimeType().IsA(wanted))
            return component.get();
    }
    return nullptr;
}

Component* GameObject::GetComponent(std::string_view typeName) const
{
    if (const ComponentType* type = ComponentRegistry::FindType(typeName))
        return GetComponent(*type);
    // Reached only when the registry does not know the name. Climbing the base chain lets a base
    // class's short name match too; the earliest component in the list wins.
    for (const auto& component : components)
    {
        for (const ComponentType* type = &component->RuntimeType(); type != nullptr; type = type->Base())
        {
            if (type->ShortName() == typeName || type->FullName() == typeName)
                return component.get();
        }
    }
    return nullptr;
}

const GameObject* GameObject::Parent() const
{
    Transform* parent = transform->GetParent();
    return parent != nullptr ? &parent->GetGameObject() : nullptr;
}

std::size_t GameObject::ChildCount() const
{
    return transform->GetChildCount();
}

const GameObject* GameObject::ChildAt(std::size_t index) const
{
    Transform* child = transform->GetChild(index);
    return child != nullptr ? &child->GetGameObject() : nullptr;
}

} // namespace Engine
