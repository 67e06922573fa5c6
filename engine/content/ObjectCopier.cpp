/*
 * Copies a tree of game objects in two stages, so that component references can be pointed at
 * copies wherever they sit in the tree. Mirror first walks the original recursively, creating
 * objects, transforms and components and recording each original with its copy. CopyTree then runs
 * over the recorded component pairs twice, once for reflected fields and once for OnCopied. Both
 * Instantiate forms build this copy as a template in the current world, and Place moves it into
 * the scene or under a parent as the last step.
 */
#include "engine/content/ObjectCopier.h"

#include "engine/content/TransformFormat.h"
#include "engine/log/Log.h"
#include "engine/reflection/TypeRegistry.h"
#include "engine/reflection/ValueTraits.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/world/World.h"

#include <typeindex>
#include <vector>

namespace Engine
{

namespace
{

// Pairs are stored in the order Mirror attaches them: an object's own components, then those of
// its children, depth first. Both later passes of CopyTree follow this order.
struct ComponentPair
{
    const Component* original;
    Component* copy;
};

// The lookup goes by name, so the entry's type is also compared with the component's exact type. A
// mismatch gives null like a missing entry or factory, so a component is not copied as another
// class.
std::unique_ptr<Component> MakeLike(const Component& original)
{
    const ComponentRegistry::Entry* entry = ComponentRegistry::Find(original.RuntimeType().FullName());
    if (entry == nullptr || !entry->factory || entry->type != &original.RuntimeType())
    {
        return nullptr;
    }
    return entry->factory();
}

void Mirror(const GameObject& original, GameObject& copy, CopyContext& copies,
            std::vector<ComponentPair>& pairs)
{
    copy.SetTag(original.GetTag());
    copy.SetLayer(original.GetLayer());
    // The object's own flag is copied, not the state it inherits from its parents.
    copy.SetActive(original.IsActiveSelf());
    const Transform& from = original.GetTransform();
    Transform& to = copy.GetTransform();
    to.SetLocalPositionAndRotation(from.GetLocalPosition(), from.GetLocalRotation());
    to.SetLocalScale(from.GetLocalScale());
    // The kind's own settings after the pose: they decide where a rect transform sits.
    if (const TransformFormat* format = TransformFormat::For(from);
        format != nullptr && format == TransformFormat::For(to) && format->fields != nullptr)
    {
        // The cast to void gives the address of the complete object, which can differ from the
        // address of its Transform base.
        ReflectionDetail::CopyFields(*format->fields, dynamic_cast<const void*>(&from),
                                     dynamic_cast<void*>(&to), copies);
        if (format->apply)
        {
            format->apply(to);
        }
    }
    copies.Map(&original, &copy);
    // Mapped here because the component loop below starts after the transform.
    copies.Map(&from, &to);

    // The transform is always the first component and comes with the object.
    for (size_t i = 1; i < original.GetComponentCount(); ++i)
    {
        const Component* component = original.GetComponentAt(i);
        std::unique_ptr<Component> made = MakeLike(*component);
        if (!made)
        {
            // The rest of the tree is still copied; this component gets neither a mapping nor a
            // pair, so the later passes skip it.
            Log::Error("Cannot copy component " + component->RuntimeType().FullName() +
                           ": its type is not registered",
                       &original);
            continue;
        }
        Component* attached = copy.AddComponent(std::move(made));
        if (attached == nullptr)
        {
            continue;
        }
        attached->SetEnabled(component->IsEnabled());
        copies.Map(component, attached);
        pairs.push_back({component, attached});
    }
    for (size_t i = 0; i < from.GetChildCount(); ++i)
    {
        const GameObject& child = from.GetChild(i)->GetGameObject();
        GameObject* childCopy = copy.GetWorld().CreateGameObject(
            child.GetName(), &to, TransformFormat::MakeLike(child.GetTransform()));
        // A child that could not be created is left out with its whole subtree.
        if (childCopy != nullptr)
        {
            Mirror(child, *childCopy, copies, pairs);
        }
    }
}

} // namespace

GameObject* ObjectCopier::CopyTree(const GameObject& original, const RootFactory& makeRoot,
                                   CopyContext& copies)
{
    GameObject* root = makeRoot(original.GetName(), TransformFormat::MakeLike(original.GetTransform()));
    if (root == nullptr)
    {
        return nullptr;
    }
    // Every object and component exists before any field is copied, so references between them,
    // in either direction, find their copies.
    std::vector<ComponentPair> pairs;
    Mirror(original, *root, copies, pairs);
    for (const ComponentPair& pair : pairs)
    {
        const TypeInfo* type = TypeRegistry::Instance().Find(std::type_index(typeid(*pair.original)));
        // A component without reflected type information keeps the values its factory gave it, but
        // still gets its OnCopied call below.
        if (type != nullptr)
        {
            ReflectionDetail::CopyFields(*type, dynamic_cast<const void*>(pair.original),
                                         dynamic_cast<void*>(pair.copy), copies);
        }
    }
    // Runtime state after every content field, so a step may look at any copied component.
    for (const ComponentPair& pair : pairs)
    {
        pair.copy->OnCopied(*pair.original, copies);
    }
    return root;
}

namespace
{

// Built as a template, which gets no callbacks, and put into the scene only once complete.
GameObject* CopyAsTemplate(World& world, const GameObject& original)
{
    CopyContext copies;
    return ObjectCopier::CopyTree(
        original,
        [&](std::string_view name, std::unique_ptr<Transform> transform)
        { return world.CreateTemplate(name, std::move(transform)); },
        copies);
}

// Takes a finished, non-null copy. If it cannot be attached or moved, it is destroyed, so a failed
// call leaves no stray template behind.
GameObject* Place(World& world, GameObject* copy, Transform* parent)
{
    bool placed = false;
    if (parent != nullptr)
    {
        placed = copy->GetTransform().SetParent(parent, false);
    }
    else
    {
        SceneManager& scenes = world.GetSceneManager();
        placed = scenes.MoveGameObjectToScene(copy, scenes.GetActiveScene());
    }
    if (!placed)
    {
        world.DestroyImmediate(copy);
        return nullptr;
    }
    return copy;
}

World* CurrentWorld()
{
    World* world = World::Current();
    if (world == nullptr)
    {
        Log::Error("Cannot copy an object: there is no world");
    }
    return world;
}

} // namespace

GameObject* ObjectCopier::Instantiate(const GameObject& original, Transform* parent)
{
    World* world = CurrentWorld();
    GameObject* copy = world != nullptr ? CopyAsTemplate(*world, original) : nullptr;
    // A copy exists only if there was a world, so the world pointer is valid here.
    return copy != nullptr ? Place(*world, copy, parent) : nullptr;
}

GameObject* ObjectCopier::Instantiate(const GameObject& original, const Vector3& position,
                                      const Quaternion& rotation, Transform* parent)
{
    World* world = CurrentWorld();
    GameObject* copy = world != nullptr ? CopyAsTemplate(*world, original) : nullptr;
    if (copy == nullptr)
    {
        return nullptr;
    }
    // The pose is set before Place, so callbacks triggered by entering the scene see the final
    // position. The scale stays the original's.
    Transform& transform = copy->GetTransform();
    if (parent != nullptr)
    {
        // SetParent in Place keeps the local pose, so the requested world pose is converted to the
        // parent's space first. With an unrotated, unscaled parent at x = 10, a requested x of 12
        // becomes local x = 2.
        transform.SetLocalPositionAndRotation(parent->WorldToLocalMatrix().MultiplyPoint3x4(position),
                                              Quaternion::Inverse(parent->GetRotation()) * rotation);
    }
    else
    {
        transform.SetLocalPositionAndRotation(position, rotation);
    }
    return Place(*world, copy, parent);
}

} // namespace Engine
