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

// The bones of an animated model: every scene object below the model's own, in hierarchy order,
// with the local pose each had when the skeleton was built (the rest pose), the humanoid map and
// the parameter curves its clips animate. Clips address bones by name; when two bones share a
// name the first in hierarchy order takes the curves.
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

    // The binding of a clip to these bones, made on first use and kept while the skeleton lives.
    const ClipBinding& Bind(const AnimationClip& clip);
    // Changes whenever the bones are rebuilt, so callers caching bindings know to fetch again.
    std::uint32_t GetGeneration() const { return generation; }

    // Writes the parts of the pose that any bound clip animates into the bones; bones no clip
    // animates are left alone.
    void Apply(const Pose& pose) const;
    // The rest pose, for evaluation to start from.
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

    std::vector<Ref<Transform>> bones;
    std::vector<std::string> names;
    std::vector<std::int32_t> parents;
    std::vector<BonePose> rest;
    std::vector<std::uint8_t> animated;
    std::unordered_map<std::string_view, std::int32_t> byName;
    std::array<std::int32_t, HUMANOID_BONE_COUNT> humanoidBones{};
    std::vector<std::int32_t> curveHashes;
    std::vector<std::unique_ptr<ClipBinding>> bindings;
    std::uint32_t generation = 0;
    bool humanoid = false;
};

} // namespace Engine
