/*
 * Blends clip samples into one pose by weighted sums. Reset sizes and clears the sums, AddClip
 * adds each channel times the clip's weight and counts that weight beside it, and Finish divides,
 * filling what is lacking from another pose. Keeping a weight per channel lets clips that key
 * different channels mix without pulling the others towards zero. The calls must come in that
 * order; Finish leaves the sums unchanged.
 */
#include "engine/animation/PoseAccumulator.h"

#include <algorithm>

namespace Engine
{

// Refilling the same vectors lets them keep their capacity from one evaluation to the next. The
// rotation sums start as four zeros, not identity, so that they add nothing of their own.
void PoseAccumulator::Reset(std::size_t boneCount, std::size_t curveCount, std::size_t shapeCount)
{
    shapes.assign(shapeCount, 0.0F);
    shapeWeights.assign(shapeCount, 0.0F);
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
    // Without bones (a pose of curves alone) no bone track can land anywhere.
    const std::size_t trackCount =
        bones.empty() ? 0 : std::min(clip.tracks.size(), binding.trackBones.size());
    // With shared keys one look-up serves the position, rotation and scale of all bones; the shape
    // weights and curves below still search by their own times.
    const KeyframeTrack* shared = trackCount > 0 ? clip.GetSharedKeys() : nullptr;
    std::size_t sharedIndex = 0;
    float sharedFraction = 0.0F;
    const bool sharedBetween = shared != nullptr && shared->Locate(time, sharedIndex, sharedFraction);
    // Each channel's segment: the shared one, or its own look-up.
    auto locate = [&](const KeyframeTrack& keys, std::size_t& index, float& fraction)
    {
        if (shared != nullptr)
        {
            index = sharedIndex;
            fraction = sharedFraction;
            return sharedBetween;
        }
        return keys.Locate(time, index, fraction);
    };
    for (std::size_t i = 0; i < trackCount; ++i)
    {
        const std::int32_t boneIndex = binding.trackBones[i];
        if (boneIndex < 0 || static_cast<std::size_t>(boneIndex) >= bones.size())
            continue;
        const BoneTrack& track = clip.tracks[i];
        Bone& bone = bones[static_cast<std::size_t>(boneIndex)];
        std::size_t index = 0;
        float fraction = 0.0F;
        if (!track.position.IsEmpty())
        {
            const bool between = locate(track.position, index, fraction);
            bone.position += track.position.SampleVector3At(index, fraction, between) * weight;
            bone.positionWeight += weight;
        }
        if (!track.rotation.IsEmpty())
        {
            const bool between = locate(track.rotation, index, fraction);
            const Quaternion q = track.rotation.SampleRotationAt(index, fraction, between);
            // q and -q are the same rotation; summing them would cancel out.
            const float signedWeight = Quaternion::Dot(bone.rotation, q) < 0.0F ? -weight : weight;
            bone.rotation.x += q.x * signedWeight;
            bone.rotation.y += q.y * signedWeight;
            bone.rotation.z += q.z * signedWeight;
            bone.rotation.w += q.w * signedWeight;
            // The count takes the plain weight even when q was flipped, since it measures
            // coverage, not sign.
            bone.rotationWeight += weight;
        }
        if (!track.scale.IsEmpty())
        {
            const bool between = locate(track.scale, index, fraction);
            bone.scale += track.scale.SampleVector3At(index, fraction, between) * weight;
            bone.scaleWeight += weight;
        }
    }
    // Only clips whose weights found a mesh have shape bindings; a pose without shapes takes none.
    const std::size_t shapeTracks =
        shapes.empty()
            ? 0
            : std::min({clip.tracks.size(), binding.trackBones.size(), binding.trackShapes.size()});
    for (std::size_t i = 0; i < shapeTracks; ++i)
    {
        const ShapeBinding slots = binding.trackShapes[i];
        const auto first = static_cast<std::size_t>(slots.first);
        const auto count = static_cast<std::size_t>(slots.count);
        // Slots past the end of the sums drop the whole range, for instance when the sums were
        // sized before the clip was bound and its slots added.
        if (count == 0 || first + count > shapes.size())
            continue;
        // The track keys every shape of its mesh; the slots may be fewer.
        const KeyframeTrack& keys = clip.tracks[i].blendShapeWeights;
        const int keyed = clip.tracks[i].BlendShapeCount();
        // Sized for all keyed shapes, because SampleComponents writes that many.
        // Skeleton::BindShapes caps count at the keyed number, so the loop below stays inside:
        // five keyed shapes on a mesh of three sample five and add three.
        shapeSample.resize(static_cast<std::size_t>(keyed));
        std::size_t index = 0;
        float fraction = 0.0F;
        const bool between = keys.Locate(time, index, fraction);
        keys.SampleComponents(index, fraction, between, keyed, shapeSample.data());
        for (std::size_t s = 0; s < count; ++s)
        {
            shapes[first + s] += shapeSample[s] * weight;
            shapeWeights[first + s] += weight;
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

// Averages when the clips cover the total, otherwise takes the rest from fill. With total 1, a sum
// of 2 at weight 0.25 over a fill of 10 gives 2 + 10 × 0.75 = 9.5; at weight 1.5 the sum is just
// divided by 1.5. Total must be above zero, or an uncovered channel would divide by zero.
Vector3 Fill(const Vector3& sum, float weight, const Vector3& fill, float total)
{
    if (weight >= total)
        return sum / weight;
    return (sum + fill * (total - weight)) / total;
}

} // namespace

void PoseAccumulator::Finish(const Pose& fill, float total, Pose& out) const
{
    // Keeps the divisions below defined; when no weight was added, the result is the fill pose.
    if (!(total > 0.0F))
        total = 1.0F;
    out.Resize(bones.size(), curves.size(), shapes.size());
    const std::size_t fillCount = fill.bones.size();
    for (std::size_t i = 0; i < bones.size(); ++i)
    {
        const Bone& bone = bones[i];
        // Each entry of fill is read before the same entry of out is written, which is what allows
        // both to be one pose.
        const BonePose below = i < fillCount ? fill.bones[i] : BonePose{};
        BonePose& pose = out.bones[i];
        pose.position = Fill(bone.position, bone.positionWeight, below.position, total);
        pose.scale = Fill(bone.scale, bone.scaleWeight, below.scale, total);
        Quaternion rotation = bone.rotation;
        if (bone.rotationWeight < total)
        {
            float fillWeight = total - bone.rotationWeight;
            // The fill is added on the same side as the sum, or the two would partly cancel. An
            // empty sum has a dot of zero and takes the fill as it is.
            if (Quaternion::Dot(rotation, below.rotation) < 0.0F)
                fillWeight = -fillWeight;
            rotation.x += below.rotation.x * fillWeight;
            rotation.y += below.rotation.y * fillWeight;
            rotation.z += below.rotation.z * fillWeight;
            rotation.w += below.rotation.w * fillWeight;
        }
        // Normalizing removes the scale of the summed weights, so rotations need no division by
        // total.
        pose.rotation = rotation.Normalized();
    }
    const std::size_t fillCurves = fill.curves.size();
    for (std::size_t i = 0; i < curves.size(); ++i)
    {
        const float below = i < fillCurves ? fill.curves[i] : 0.0F;
        const float weight = curveWeights[i];
        out.curves[i] = weight >= total ? curves[i] / weight : (curves[i] + below * (total - weight)) / total;
    }
    const std::size_t fillShapes = fill.shapes.size();
    for (std::size_t i = 0; i < shapes.size(); ++i)
    {
        const float below = i < fillShapes ? fill.shapes[i] : 0.0F;
        const float weight = shapeWeights[i];
        out.shapes[i] = weight >= total ? shapes[i] / weight : (shapes[i] + below * (total - weight)) / total;
    }
}

} // namespace Engine
