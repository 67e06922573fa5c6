/*
 * Keeps each transform's local pose as the source of truth and derives its world pose from the
 * parent chain on demand. The local setters store a value and mark the subtree dirty; a world
 * getter then goes through UpdateWorld, which refreshes stale ancestors first and caches the
 * result. World setters convert their input into the parent's space and end in the local ones.
 * Hierarchy edits keep parent pointers, child lists and the scene's root list in step, and
 * SetParent tells the hooks and the host only once links and pose are final.
 */
#include "engine/scene/Transform.h"

#include <algorithm>
#include <atomic>
#include <cmath>

#include "engine/log/Assert.h"
#include "engine/log/Log.h"
#include "engine/math/SameBits.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace Engine
{

namespace
{
// A zero scale on the parent cannot be undone; keep the value rather than divide by zero.
float SafeDivide(float value, float by)
{
    // The magnitude is tested so that mirrored (negative) scales are still divided: 6 by -2 gives
    // -3, while 6 by 0 stays 6.
    return std::fabs(by) > 1e-12f ? value / by : value;
}

// Starts at 1 and only counts up, so a reader that remembers 0 sees a difference on its first
// look.
std::atomic<std::uint64_t> structureVersion{1};
} // namespace

std::uint64_t Transform::StructureVersion()
{
    // Relaxed order makes the counter itself atomic but publishes nothing else: seeing a new
    // number does not by itself make another thread's hierarchy edits visible.
    return structureVersion.load(std::memory_order_relaxed);
}

void Transform::StructureChanged()
{
    structureVersion.fetch_add(1, std::memory_order_relaxed);
}

Transform::Transform() = default;
Transform::~Transform() = default;

// Relies on a marked node having only marked, dirty descendants. Reading any descendant clears the
// marks on its whole ancestor chain, so the early return cannot skip a node that was refreshed in
// the meantime.
void Transform::MarkDirty()
{
    // A subtree already marked and not read since needs nothing more: a skeleton whose bones are
    // all written in turn, or a character moved several times in a frame, is walked once.
    if (subtreeMarked)
        return;
    dirty = true;
    inverseDirty = true;
    hasChanged = true;
    subtreeMarked = true;
    // Counts markings, not writes: three position changes with no world read and no cleared change
    // flag between them add 1.
    ++poseVersion;
    for (Transform* child : children)
        child->MarkDirty();
}

// Clearing touches only the flag and the marks; dirty stays set, so a stale world pose is still
// recomputed on the next read. The walk may stop at the first unmarked ancestor because marking
// covers whole subtrees, so nothing above that one is marked either.
void Transform::SetHasChanged(bool value)
{
    hasChanged = value;
    if (value)
        return;
    // The next change above must reach this transform again to set the flag.
    for (Transform* t = this; t != nullptr && t->subtreeMarked; t = t->parent)
        t->subtreeMarked = false;
}

// Const, yet it writes the cached world values, so threads reading the same dirty transform need
// synchronisation. Testing this node's flag alone is enough, since a change to an ancestor marks
// everything below it.
void Transform::UpdateWorld() const
{
    if (!dirty)
        return;
    const Matrix4x4 local = Matrix4x4::TRS(localPosition, localRotation, localScale);
    if (parent != nullptr)
    {
        // Has to come first, as the next lines read the parent's cached fields directly. It also
        // unmarks the ancestors, which lets their next change reach this node again.
        parent->UpdateWorld();
        worldRotation = parent->worldRotation * localRotation;
        // A plain per-axis product that ignores how rotations skew the axes: parent (2, 1, 1) and
        // local (3, 1, 1) give (6, 1, 1).
        worldScale = Vector3::Scale(parent->worldScale, localScale);
        localToWorld = parent->localToWorld * local;
    }
    else
    {
        worldRotation = localRotation;
        worldScale = localScale;
        localToWorld = local;
    }
    worldPosition = localToWorld.GetPosition();
    dirty = false;
    subtreeMarked = false;
    inverseDirty = true;
}

// A value with the same bits leaves the caches and the change flag alone, but OnLocalPoseChanged
// still runs on every call.
void Transform::SetLocalPosition(const Vector3& value)
{
    const bool same = SameBits(localPosition, value);
    localPosition = value;
    if (!same)
        MarkDirty();
    OnLocalPoseChanged();
}

void Transform::SetLocalRotation(const Quaternion& value)
{
    // Normalized before the comparison, so the test is against the form that is stored; otherwise
    // the same unnormalized input would mark the subtree each time.
    const Quaternion rotation = value.Normalized();
    const bool same = SameBits(localRotation, rotation);
    localRotation = rotation;
    if (!same)
        MarkDirty();
    OnLocalPoseChanged();
}

void Transform::SetLocalScale(const Vector3& value)
{
    const bool same = SameBits(localScale, value);
    localScale = value;
    if (!same)
        MarkDirty();
    OnLocalPoseChanged();
}

// Sets both parts with one marking and one OnLocalPoseChanged call, so the hook never sees the new
// position with the old rotation.
void Transform::SetLocalPositionAndRotation(const Vector3& position, const Quaternion& rotation)
{
    const Quaternion normalized = rotation.Normalized();
    const bool same = SameBits(localPosition, position) && SameBits(localRotation, normalized);
    localPosition = position;
    localRotation = normalized;
    if (!same)
        MarkDirty();
    OnLocalPoseChanged();
}

void Transform::SetLocalPose(const Vector3& position, const Quaternion& rotation, const Vector3& scale)
{
    const Quaternion normalized = rotation.Normalized();
    const bool same = SameBits(localPosition, position) && SameBits(localRotation, normalized) &&
                      SameBits(localScale, scale);
    localPosition = position;
    localRotation = normalized;
    localScale = scale;
    if (!same)
        MarkDirty();
    OnLocalPoseChanged();
}

Vector3 Transform::GetPosition() const
{
    UpdateWorld();
    return worldPosition;
}

void Transform::SetPosition(const Vector3& value)
{
    SetLocalPosition(parent != nullptr ? parent->InverseTransformPoint(value) : value);
}

Quaternion Transform::GetRotation() const
{
    UpdateWorld();
    return worldRotation;
}

void Transform::SetRotation(const Quaternion& value)
{
    // World rotation is parent * local, so the local one is the parent's inverse applied from the
    // left.
    SetLocalRotation(parent != nullptr ? Quaternion::Inverse(parent->GetRotation()) * value : value);
}

Vector3 Transform::GetLossyScale() const
{
    UpdateWorld();
    return worldScale;
}

void Transform::SetPositionAndRotation(const Vector3& position, const Quaternion& rotation)
{
    if (parent != nullptr)
    {
        SetLocalPositionAndRotation(parent->InverseTransformPoint(position),
                                    Quaternion::Inverse(parent->GetRotation()) * rotation);
    }
    else
    {
        SetLocalPositionAndRotation(position, rotation);
    }
}

void Transform::SetForward(const Vector3& direction)
{
    // A squared length under 1e-12 means a direction shorter than 1e-6, too short to give a
    // heading; the rotation is kept.
    if (direction.SqrMagnitude() < 1e-12f)
        return;
    SetRotation(Quaternion::LookRotation(direction, Vector3::Up()));
}

const Matrix4x4& Transform::LocalToWorldMatrix() const
{
    UpdateWorld();
    return localToWorld;
}

// The inverse is computed only when asked for and then kept until the world matrix changes. The
// returned reference points at that cache, so its contents change with a later recomputation; copy
// it to keep a snapshot.
const Matrix4x4& Transform::WorldToLocalMatrix() const
{
    UpdateWorld();
    if (inverseDirty)
    {
        worldToLocal = localToWorld.Inverse();
        inverseDirty = false;
    }
    return worldToLocal;
}

Vector3 Transform::TransformPoint(const Vector3& point) const
{
    return LocalToWorldMatrix().MultiplyPoint3x4(point);
}

Vector3 Transform::InverseTransformPoint(const Vector3& point) const
{
    return WorldToLocalMatrix().MultiplyPoint3x4(point);
}

// Uses the rotation alone, so scale has no effect; TransformVector goes through the full matrix
// instead.
Vector3 Transform::TransformDirection(const Vector3& direction) const
{
    return GetRotation() * direction;
}

Vector3 Transform::InverseTransformDirection(const Vector3& direction) const
{
    return Quaternion::Inverse(GetRotation()) * direction;
}

Vector3 Transform::TransformVector(const Vector3& vector) const
{
    return LocalToWorldMatrix().MultiplyVector(vector);
}

Vector3 Transform::InverseTransformVector(const Vector3& vector) const
{
    return WorldToLocalMatrix().MultiplyVector(vector);
}

void Transform::Translate(const Vector3& translation, Space relativeTo)
{
    if (relativeTo == Space::World)
    {
        SetPosition(GetPosition() + translation);
    }
    else
    {
        // Moves along this transform's own axes but in world units: a step of 1 covers 1 unit even
        // when the scale is 2.
        SetPosition(GetPosition() + TransformDirection(translation));
    }
}

void Transform::Rotate(const Vector3& eulerDegrees, Space relativeTo)
{
    const Quaternion turn = Quaternion::Euler(eulerDegrees);
    if (relativeTo == Space::Self)
    {
        // Multiplying on the right turns about the transform's own axes; the world case multiplies
        // on the left of the world rotation.
        SetLocalRotation(localRotation * turn);
    }
    else
    {
        SetRotation(turn * GetRotation());
    }
}

void Transform::Rotate(const Vector3& axis, float degrees, Space relativeTo)
{
    const Quaternion turn = Quaternion::AngleAxis(degrees, axis);
    if (relativeTo == Space::Self)
    {
        SetLocalRotation(localRotation * turn);
    }
    else
    {
        SetRotation(turn * GetRotation());
    }
}

void Transform::RotateAround(const Vector3& point, const Vector3& axis, float degrees)
{
    const Quaternion turn = Quaternion::AngleAxis(degrees, axis);
    // Turns the offset from the pivot and the orientation together. At (1, 0, 0), half a turn
    // about the Y axis around the origin ends at (-1, 0, 0).
    SetPositionAndRotation(point + turn * (GetPosition() - point), turn * GetRotation());
}

void Transform::LookAt(const Vector3& worldPosition, const Vector3& worldUp)
{
    // The parameter hides the member of the same name: here worldPosition is the target, and
    // GetPosition() is where this transform stands.
    const Vector3 direction = worldPosition - GetPosition();
    if (direction.SqrMagnitude() < 1e-12f)
        return;
    SetRotation(Quaternion::LookRotation(direction, worldUp));
}

void Transform::LookAt(const Transform& target, const Vector3& worldUp)
{
    LookAt(target.GetPosition(), worldUp);
}

// Returns false, with nothing changed, when the move is refused. The current parent counts as
// success and returns early, without hooks and without changing the sibling order.
bool Transform::SetParent(Transform* newParent, bool worldPositionStays)
{
    GameObject& self = GetGameObject();
    if (newParent == parent)
        return true;
    if (!Require(newParent == nullptr || !newParent->IsChildOf(*this),
                 "A transform cannot become a child of itself or of one of its descendants", &self))
        return false;
    if (self.destroying || (newParent != nullptr && newParent->GetGameObject().destroying))
    {
        Log::Warning("A game object that is being destroyed cannot be re-parented", &self);
        return false;
    }
    // Without a new parent the object keeps its scene, so a detached template stays a template. A
    // template put under a scene object joins that scene; the reverse is refused below.
    Scene* targetScene = newParent != nullptr ? newParent->GetGameObject().scene : self.scene;
    if (!Require(newParent == nullptr || targetScene != nullptr || self.scene == nullptr,
                 "A scene object cannot be put under a template", &self))
        return false;

    Vector3 position;
    Quaternion rotation;
    Vector3 scale;
    // Must be read while the old parent is still linked; after the relinking the same getters
    // would answer for the new chain.
    if (worldPositionStays)
    {
        position = GetPosition();
        rotation = GetRotation();
        scale = GetLossyScale();
    }

    Transform* oldParent = parent;
    if (oldParent != nullptr)
    {
        auto& siblings = oldParent->children;
        // Every parented transform has to be listed in its parent's children, since erasing at a
        // find that failed is undefined behaviour.
        siblings.erase(std::find(siblings.begin(), siblings.end(), this));
    }
    else if (self.scene != nullptr)
    {
        self.scene->RemoveRoot(&self);
    }
    parent = newParent;
    StructureChanged();
    if (parent != nullptr)
    {
        parent->children.push_back(this);
    }
    else if (targetScene != nullptr)
    {
        targetScene->AddRoot(&self, targetScene->GetRootCount());
    }
    if (targetScene != self.scene)
        self.GetHost().SetSceneRecursive(self, targetScene);

    if (worldPositionStays)
    {
        if (parent != nullptr)
        {
            // The fields are written directly, so OnLocalPoseChanged does not run for a
            // re-parenting. A world scale of 6 under a parent scale of 2 becomes a local 3.
            const Vector3 parentScale = parent->GetLossyScale();
            localRotation = (Quaternion::Inverse(parent->GetRotation()) * rotation).Normalized();
            localPosition = parent->InverseTransformPoint(position);
            localScale = {SafeDivide(scale.x, parentScale.x), SafeDivide(scale.y, parentScale.y),
                          SafeDivide(scale.z, parentScale.z)};
        }
        else
        {
            localPosition = position;
            localRotation = rotation;
            localScale = scale;
        }
    }
    // Needed even when the local values did not change, because the same local pose means another
    // world pose under another parent.
    MarkDirty();

    if (oldParent != nullptr)
        oldParent->OnChildrenChanged();
    OnParentChanged();
    if (parent != nullptr)
        parent->OnChildrenChanged();
    // Comes last because activity depends on the ancestors: the callbacks it may send then find
    // the new links and pose in place.
    self.GetHost().RefreshActive(self);
    return true;
}

std::size_t Transform::GetSiblingIndex() const
{
    if (parent != nullptr)
    {
        auto it = std::find(parent->children.begin(), parent->children.end(), this);
        return static_cast<std::size_t>(it - parent->children.begin());
    }
    const Scene* scene = GetGameObject().scene;
    return scene != nullptr ? scene->IndexOfRoot(&GetGameObject()) : 0;
}

// The index counts positions after this transform is taken out: moving A to 1 in A, B, C gives B,
// A, C. For a template root nothing happens.
void Transform::SetSiblingIndex(std::size_t index)
{
    GameObject& self = GetGameObject();
    if (parent != nullptr)
    {
        auto& siblings = parent->children;
        siblings.erase(std::find(siblings.begin(), siblings.end(), this));
        // Clamped after the erase, so SetAsLastSibling may pass the full count: with 3 children, 3
        // becomes 2, the end of the remaining two.
        index = std::min(index, siblings.size());
        siblings.insert(siblings.begin() + static_cast<std::ptrdiff_t>(index), this);
        parent->OnChildrenChanged();
    }
    else if (self.scene != nullptr)
    {
        self.scene->RemoveRoot(&self);
        // Passed on unclamped, and SetAsLastSibling hands over the count from before the removal,
        // so AddRoot can receive an index one past the end.
        self.scene->AddRoot(&self, index);
    }
}

void Transform::SetAsLastSibling()
{
    if (parent != nullptr)
    {
        SetSiblingIndex(parent->children.size());
    }
    else if (GetGameObject().scene != nullptr)
    {
        SetSiblingIndex(GetGameObject().scene->GetRootCount());
    }
}

Transform& Transform::GetRoot()
{
    Transform* node = this;
    while (node->parent != nullptr)
        node = node->parent;
    return *node;
}

// The walk starts at this transform, so it counts as its own child; SetParent depends on that to
// refuse a transform as its own parent.
bool Transform::IsChildOf(const Transform& other) const
{
    for (const Transform* node = this; node != nullptr; node = node->parent)
    {
        if (node == &other)
            return true;
    }
    return false;
}

// Walks down one name per level, skipping empty parts, so "/a//b/" means "a/b". There is no
// backtracking: of two children with the same name only the first is searched. A path without any
// name gives nullptr, not this transform.
Transform* Transform::Find(std::string_view path) const
{
    const Transform* node = this;
    while (!path.empty())
    {
        const std::size_t slash = path.find('/');
        const std::string_view name = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
        if (name.empty())
            continue;
        const Transform* next = nullptr;
        for (const Transform* child : node->children)
        {
            if (child->GetGameObject().GetName() == name)
            {
                next = child;
                break;
            }
        }
        if (next == nullptr)
            return nullptr;
        node = next;
    }
    return node == this ? nullptr : const_cast<Transform*>(node);
}

void Transform::DetachChildren()
{
    while (!children.empty())
    {
        // Each success removes the front child from the list, which is what ends the loop, and
        // keeps the children's order among the roots. A refused child, such as one being
        // destroyed, would stay in front forever, hence the break; it and those after it remain
        // attached.
        if (!children.front()->SetParent(nullptr, true))
            break;
    }
}

} // namespace Engine
