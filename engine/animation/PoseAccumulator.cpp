#include "engine/animation/PoseAccumulator.h"

#include <algorithm>

namespace Engine
{

void PoseAccumulator::Reset(std::size_t boneCount, std::size_t curveCount)
{
    bones.resize(boneCount);
    std::fill(bones.begin(), bones.end(), Bone{});
    curves.resize(curveCount);
    std::fill(curves.begin(), curves.end(), 0.0F);
    curveWeights.resize(curveCount);
    std::fill(curveWeights.begin(), curveWeights.end(), 0.0F);
}

void PoseAccumulator::AddClip(const ClipBinding& binding, float time, float weight)
{
    if (!(weight > 0.0F) || binding.clip == nullptr)
        return;
    const AnimationClip& clip = *binding.clip;
    const std::size_t trackCount = std::min(clip.tracks.size(), binding.trackBones.size());
    for (std::size_t i = 0; i < trackCount; ++i)
    {
        const std::int32_t index = binding.trackBones[i];
        if (index < 0 || static_cast<std::size_t>(index) >= bones.size())
            continue;
        const BoneTrack& track = clip.tracks[i];
        Bone& bone = bones[static_cast<std::size_t>(index)];
        if (!track.position.IsEmpty())
        {
            bone.position += track.position.SampleVector3(time) * weight;
            bone.positionWeight += weight;
        }
        if (!track.rotation.IsEmpty())
        {
            Quaternion q = track.rotation.SampleRotation(time);
            // q and -q are the same rotation; summing them would cancel out.
            if (Quaternion::Dot(bone.rotation, q) < 0.0F)
                weight = -weight;
            bone.rotation.x += q.x * weight;
            bone.rotation.y += q.y * weight;
            bone.rotation.z += q.z * weight;
            bone.rotation.w += q.w * weight;
            weight = weight < 0.0F ? -weight : weight;
            bone.rotationWeight += weight;
        }
        if (!track.scale.IsEmpty())
        {
            bone.scale += track.scale.SampleVector3(time) * weight;
            bone.scaleWeight += weight;
        }
    }
    const std::size_t curveCount = std::min(clip.curves.size(), binding.curveSlots.size());
    for (std::size_t i = 0; i < curveCount; ++i)
    {
        const std::int32_t slot = binding.curveSlots[i];
        if (slot >= 0 && static_cast<std::size_t>(slot) < curves.size())
        {
            curves[static_cast<std::size_t>(slot)] += clip.curves[i].curve.SampleFloat(time) * weight;
            curveWeights[static_cast<std::size_t>(slot)] += weight;
        }
    }
}

namespace
{

Vector3 Fill(const Vector3& sum, float weight, const Vector3& fill, float total)
{
    if (weight >= total)
        return sum / weight;
    return (sum + fill * (total - weight)) / total;
}

} // namespace

void PoseAccumulator::Finish(const Pose& fill, float total, Pose& out) const
{
    if (!(total > 0.0F))
        total = 1.0F;
    out.Resize(bones.size(), curves.size());
    const std::size_t fillCount = fill.bones.size();
    for (std::size_t i = 0; i < bones.size(); ++i)
    {
        const Bone& bone = bones[i];
        const BonePose below = i < fillCount ? fill.bones[i] : BonePose{};
        BonePose& pose = out.bones[i];
        pose.position = Fill(bone.position, bone.positionWeight, below.position, total);
        pose.scale = Fill(bone.scale, bone.scaleWeight, below.scale, total);
        Quaternion rotation = bone.rotation;
        if (bone.rotationWeight < total)
        {
            float fillWeight = total - bone.rotationWeight;
            if (Quaternion::Dot(rotation, below.rotation) < 0.0F)
                fillWeight = -fillWeight;
            rotation.x += below.rotation.x * fillWeight;
            rotation.y += below.rotation.y * fillWeight;
            rotation.z += below.rotation.z * fillWeight;
            rotation.w += below.rotation.w * fillWeight;
        }
        pose.rotation = rotation.Normalized();
    }
    const std::size_t fillCurves = fill.curves.size();
    for (std::size_t i = 0; i < curves.size(); ++i)
    {
        const float below = i < fillCurves ? fill.curves[i] : 0.0F;
        const float weight = curveWeights[i];
        out.curves[i] = weight >= total ? curves[i] / weight : (curves[i] + below * (total - weight)) / total;
    }
}

} // namespace Engine
