#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/animation/ClipBinding.h"
#include "engine/animation/HumanoidBone.h"
#include "engine/animation/Pose.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"

namespace Engine
{

class Avatar;
class SkinnedMeshRenderer;

// The bones of an animated model: every scene object below the model's own, in hierarchy order,
// with the local pose each had when the skeleton was built (the rest pose), the humanoid map and
// the parameter curves and blend shapes its clips animate. Clips address bones by name; when two
// bones share a name the first in hierarchy order takes the curves.
//
// A track's blend shape weights land on the SkinnedMeshRenderer of its bone's object: when a clip
// keying them is first bound, the renderer's shapes get one slot each, its weights then being
// their rest values. A bone without such a renderer takes no weights.
class Skeleton
{
public:
    void Build(const Transform& root, const Avatar* avatar);
    void Clear();

    std::size_t BoneCount() const { return bones.size(); }
    // -1 when there is none.
    std::int32_t FindBone(std::string_view name) const;
    Transform* GetBone(std::size_t index) const
    {
        return index < bones.size() ? bones[index].Get() : nullptr;
    }
    const std::string& GetBoneName(std::size_t index) const { return names[index]; }
    std::int32_t GetParent(std::size_t index) const { return parents[index]; }
    const BonePose& GetRestPose(std::size_t index) const { return rest[index]; }

    // A model is humanoid when every required bone is found.
    bool IsHumanoid() const { return humanoid; }
    // The bone playing a humanoid part; -1 or nullptr when the model lacks it (optional bones
    // such as the upper chest are often absent).
    std::int32_t GetHumanoidBoneIndex(HumanoidBone bone) const;
    Transform* GetHumanoidBone(HumanoidBone bone) const;

    // Parameter curves by name hash; slots are added as clips that animate them are bound.
    std::size_t CurveCount() const { return curveHashes.size(); }
    std::int32_t FindCurveSlot(std::int32_t nameHash) const;
    std::int32_t GetCurveHash(std::size_t slot) const { return curveHashes[slot]; }

    // Blend shape slots, added as clips that key a renderer's weights are bound.
    std::size_t ShapeCount() const { return shapeSlots.size(); }
    // The bone whose renderer the slot's shape belongs to.
    std::int32_t GetShapeBone(std::size_t slot) const { return shapeSlots[slot].bone; }

    // The binding of a clip to these bones, made on first use and kept while the skeleton lives.
    const ClipBinding& Bind(const AnimationClip& clip);
    // Changes whenever the bones are rebuilt, so callers caching bindings know to fetch again.
    std::uint32_t GetGeneration() const { return generation; }

    // Writes the parts of the pose that any bound clip animates into the bones, and the weights of
    // the shapes any bound clip keys into their renderers; the rest is left alone.
    void Apply(const Pose& pose) const;
    // The rest pose (and the shapes' rest weights), for evaluation to start from.
    void FillRestPose(Pose& pose) const;

    // Each bone with a parent bone as a line from the parent's world position to its own (what
    // the debug overlay draws); `out` is cleared first.
    void CollectBoneLines(std::vector<std::pair<Vector3, Vector3>>& out) const;

private:
    enum Animated : std::uint8_t
    {
        ANIMATED_POSITION = 1,
        ANIMATED_ROTATION = 2,
        ANIMATED_SCALE = 4
    };
    struct ShapeSlot
    {
        std::int32_t bone = -1;
        float rest = 0.0F;
        bool animated = false; // some bound clip keys it
    };
    // The slots of one renderer's shapes: `count` from `first`, in shape order.
    struct ShapeMesh
    {
        std::int32_t bone = -1;
        Ref<SkinnedMeshRenderer> renderer;
        std::int32_t first = 0;
        std::int32_t count = 0;
    };

    // The slots for `keyed` shapes of the renderer on the bone (none without one).
    ShapeBinding BindShapes(std::int32_t bone, int keyed);

    std::vector<Ref<Transform>> bones;
    std::vector<std::string> names;
    std::vector<std::int32_t> parents;
    std::vector<BonePose> rest;
    std::vector<std::uint8_t> animated;
    std::unordered_map<std::string_view, std::int32_t> byName;
    std::array<std::int32_t, HUMANOID_BONE_COUNT> humanoidBones{};
    std::vector<std::int32_t> curveHashes;
    std::vector<ShapeSlot> shapeSlots;
    std::vector<ShapeMesh> shapeMeshes;
    std::vector<std::unique_ptr<ClipBinding>> bindings;
    std::uint32_t generation = 0;
    bool humanoid = false;
};

} // namespace Engine
