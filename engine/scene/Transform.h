#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/math/Matrix4x4.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"

namespace Engine
{

enum class Space : std::uint8_t
{
    Self,
    World
};

// What a transform is, for code that treats UI rectangles apart without a dynamic_cast.
enum class TransformKind : std::uint8_t
{
    Transform,
    Rect
};

// Position, rotation and scale of a game object relative to its parent, and its place in the
// hierarchy. Every game object has exactly one, as its first component. UI uses a subclass
// (a rectangle transform) that reports TransformKind::Rect.
//
// World values are cached and recomputed on demand after a change anywhere above.
class Transform : public Component
{
    ENGINE_COMPONENT(Transform, Component)

public:
    Transform();
    ~Transform() override;

    virtual TransformKind GetKind() const { return TransformKind::Transform; }
    bool IsRectTransform() const { return GetKind() == TransformKind::Rect; }

    // Local pose (relative to the parent).
    const Vector3& GetLocalPosition() const { return localPosition; }
    void SetLocalPosition(const Vector3& value);
    const Quaternion& GetLocalRotation() const { return localRotation; }
    void SetLocalRotation(const Quaternion& value);
    const Vector3& GetLocalScale() const { return localScale; }
    void SetLocalScale(const Vector3& value);
    Vector3 GetLocalEulerAngles() const { return localRotation.EulerAngles(); }
    void SetLocalEulerAngles(const Vector3& degrees) { SetLocalRotation(Quaternion::Euler(degrees)); }
    void SetLocalPositionAndRotation(const Vector3& position, const Quaternion& rotation);
    // All three at once, with one notification of the subtree (an animated skeleton writes every
    // bone every frame).
    void SetLocalPose(const Vector3& position, const Quaternion& rotation, const Vector3& scale);

    // World pose.
    Vector3 GetPosition() const;
    void SetPosition(const Vector3& value);
    Quaternion GetRotation() const;
    void SetRotation(const Quaternion& value);
    Vector3 GetEulerAngles() const { return GetRotation().EulerAngles(); }
    void SetEulerAngles(const Vector3& degrees) { SetRotation(Quaternion::Euler(degrees)); }
    // The world scale as the product of the scales up the chain (exact without skew).
    Vector3 GetLossyScale() const;
    void SetPositionAndRotation(const Vector3& position, const Quaternion& rotation);

    Vector3 Forward() const { return GetRotation() * Vector3::Forward(); }
    Vector3 Right() const { return GetRotation() * Vector3::Right(); }
    Vector3 Up() const { return GetRotation() * Vector3::Up(); }
    // Turns the object so that its forward points along the direction (a zero one changes nothing).
    void SetForward(const Vector3& direction);

    const Matrix4x4& LocalToWorldMatrix() const;
    const Matrix4x4& WorldToLocalMatrix() const;

    // Points move with position, rotation and scale; directions only rotate; vectors rotate and
    // scale.
    Vector3 TransformPoint(const Vector3& point) const;
    Vector3 InverseTransformPoint(const Vector3& point) const;
    Vector3 TransformDirection(const Vector3& direction) const;
    Vector3 InverseTransformDirection(const Vector3& direction) const;
    Vector3 TransformVector(const Vector3& vector) const;
    Vector3 InverseTransformVector(const Vector3& vector) const;

    void Translate(const Vector3& translation, Space relativeTo = Space::Self);
    void Rotate(const Vector3& eulerDegrees, Space relativeTo = Space::Self);
    void Rotate(const Vector3& axis, float degrees, Space relativeTo = Space::Self);
    void RotateAround(const Vector3& point, const Vector3& axis, float degrees);
    void LookAt(const Vector3& worldPosition, const Vector3& worldUp = Vector3::Up());
    void LookAt(const Transform& target, const Vector3& worldUp = Vector3::Up());

    // Hierarchy.
    Transform* GetParent() const { return parent; }
    // Re-parents; with worldPositionStays the world pose is kept, otherwise the local pose.
    // Refused (false, with an error line) when it would make a cycle, would put a scene object
    // under a template, or when either side is being destroyed. An object put under a parent of
    // another scene moves to that scene with its subtree.
    bool SetParent(Transform* newParent, bool worldPositionStays = true);
    std::size_t GetChildCount() const { return children.size(); }
    Transform* GetChild(std::size_t index) const
    {
        return index < children.size() ? children[index] : nullptr;
    }
    const std::vector<Transform*>& GetChildren() const { return children; }
    // Position among the parent's children, or among the scene's roots for a root.
    std::size_t GetSiblingIndex() const;
    void SetSiblingIndex(std::size_t index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    Transform& GetRoot();
    // True for this transform itself and for any descendant of other.
    bool IsChildOf(const Transform& other) const;
    // A descendant by name, or by a path of names separated by '/'; nullptr when absent.
    Transform* Find(std::string_view path) const;
    // Makes every child a root (keeping its world pose).
    void DetachChildren();

    // Set whenever this transform or one above it changes (writing the value it already has is no
    // change); code that mirrors transforms clears it after reading.
    bool HasChanged() const { return hasChanged; }
    void SetHasChanged(bool value);

    // A number that grows whenever the world pose or scale of this transform may have changed since
    // they were last read (its own local pose, one above it or its parent changed). While it stays
    // the same, the world values read back stay the same. Code that mirrors transforms (physics)
    // keeps the number it read with them and skips transforms that kept it. Never 0.
    std::uint64_t PoseVersion() const { return poseVersion; }
    // Asks for the memory of the pose version ahead of a walk that reads it.
    static void PrefetchPoseVersion(const Transform* transform)
    {
        __builtin_prefetch(&transform->poseVersion);
    }

    // A number that grows (shared by every world) whenever a transform gets a new parent or a game
    // object gains or loses a component; code that keeps what it found up the hierarchy or among
    // an object's components (physics) looks again once it moved on. Never 0.
    static std::uint64_t StructureVersion();
    static void StructureChanged();

protected:
    // For subclasses that keep derived state (layout).
    virtual void OnParentChanged() {}
    virtual void OnChildrenChanged() {}
    // Called after the local pose changed.
    virtual void OnLocalPoseChanged() {}

private:
    friend class GameObject;
    friend class World;
    friend class SceneManager;

    void MarkDirty();
    void UpdateWorld() const;

    Vector3 localPosition = Vector3::Zero();
    Quaternion localRotation = Quaternion::Identity();
    Vector3 localScale = Vector3::One();

    Transform* parent = nullptr;
    std::vector<Transform*> children;

    mutable Vector3 worldPosition = Vector3::Zero();
    mutable Quaternion worldRotation = Quaternion::Identity();
    mutable Vector3 worldScale = Vector3::One();
    mutable Matrix4x4 localToWorld = Matrix4x4::Identity();
    mutable Matrix4x4 worldToLocal = Matrix4x4::Identity();
    std::uint64_t poseVersion = 1;
    mutable bool dirty = false;
    mutable bool inverseDirty = false;
    bool hasChanged = true;
    // Set by MarkDirty: this transform and everything below it are dirty and changed, and none of
    // them has been read since, so marking them again changes nothing. Cleared when the world
    // values are recomputed (which recomputes every transform above first) and, up the chain,
    // when the changed flag is cleared.
    mutable bool subtreeMarked = false;
};

} // namespace Engine
