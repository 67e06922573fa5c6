#pragma once

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/reflection/CopyContext.h"

#include <functional>
#include <memory>
#include <string_view>

namespace Engine
{

class GameObject;
class Transform;

// Deep copies of object trees: every object, its transform and its components with all reflected
// fields, then each component's own copy step (Component::OnCopied) for the runtime state it
// carries. References to objects inside the copied tree are pointed at their copies; references
// to anything outside it are kept.
class ObjectCopier
{
public:
    // Makes the copy's root with the given transform (null: a plain one).
    using RootFactory =
        std::function<GameObject*(std::string_view name, std::unique_ptr<Transform> transform)>;

    // Copies the tree under a root made by makeRoot; children go under the copied root. Every
    // object gets a transform of its original's kind (a rect transform stays one, settings and
    // all). The copy gets no callbacks from this (its root decides: a template, or a scene still
    // being built). `copies` maps every original object and component to its copy afterwards.
    static GameObject* CopyTree(const GameObject& original, const RootFactory& makeRoot, CopyContext& copies);

    // A copy of the object or template in the active scene, or under parent when given (keeping
    // the original's local pose). The copy is complete, fields and references set, before it
    // becomes part of the scene; so when it is active its creation and enable calls run inside
    // this call and already see every field. Null when there is no world.
    static GameObject* Instantiate(const GameObject& original, Transform* parent = nullptr);
    // The same, placed at a world position and rotation.
    static GameObject* Instantiate(const GameObject& original, const Vector3& position,
                                   const Quaternion& rotation, Transform* parent = nullptr);
};

} // namespace Engine
