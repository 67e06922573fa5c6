/*
 * Moves a pose part of the way towards another, in place. Bones, curves and shape weights are
 * blended up to the shorter of the two lists, so surplus entries keep their values.
 */
#include "engine/animation/Pose.h"

#include <algorithm>

namespace Engine
{

namespace
{

Quaternion Nlerp(const Quaternion& a, Quaternion b, float t)
{
    // q and -q are one rotation; flipping b to a's side makes the blend take the shorter arc.
    if (Quaternion::Dot(a, b) < 0.0F)
        b = Quaternion(-b.x, -b.y, -b.z, -b.w);
    const float s = 1.0F - t;
    return Quaternion(a.x * s + b.x * t, a.y * s + b.y * t, a.z * s + b.z * t, a.w * s + b.w * t)
        .Normalized();
}

} // namespace

void Pose::BlendTowards(const Pose& over, float weight, const std::vector<float>* mask)
{
    // Written as a negated test so that a NaN weight returns here too.
    if (!(weight > 0.0F))
        return;
    weight = std::min(weight, 1.0F);
    const std::size_t count = std::min(bones.size(), over.bones.size());
    for (std::size_t i = 0; i < count; ++i)
    {
        // A bone past the mask's end counts as masked out; with weight 0.5 and an entry of 0.5 the
        // bone moves a quarter of the way.
        const float w = mask != nullptr ? weight * (i < mask->size() ? (*mask)[i] : 0.0F) : weight;
        if (w <= 0.0F)
            continue;
        BonePose& bone = bones[i];
        const BonePose& target = over.bones[i];
        if (w >= 1.0F)
        {
            bone = target;
            continue;
        }
        bone.position = Vector3::LerpUnclamped(bone.position, target.position, w);
        bone.rotation = Nlerp(bone.rotation, target.rotation, w);
        bone.scale = Vector3::LerpUnclamped(bone.scale, target.scale, w);
    }
    const std::size_t curveCount = std::min(curves.size(), over.curves.size());
    for (std::size_t i = 0; i < curveCount; ++i)
        curves[i] += (over.curves[i] - curves[i]) * weight;
    const std::size_t shapeCount = std::min(shapes.size(), over.shapes.size());
    for (std::size_t i = 0; i < shapeCount; ++i)
    {
        const std::size_t entry = bones.size() + i;
        const float w = mask != nullptr ? weight * (entry < mask->size() ? (*mask)[entry] : 0.0F) : weight;
        if (w > 0.0F)
            shapes[i] += (over.shapes[i] - shapes[i]) * w;
    }
}

} // namespace Engine
