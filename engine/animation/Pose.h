#pragma once

#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace Engine
{

// The local pose of one bone.
struct BonePose
{
    Vector3 position = Vector3::Zero();
    Quaternion rotation = Quaternion::Identity();
    Vector3 scale = Vector3::One();
};

// A whole skeleton's local pose, bone by bone in the skeleton's order, the values of the
// parameter curves the animator knows, slot by slot, and the blend shape weights its clips key,
// slot by slot (Skeleton::GetShapeBone tells whose).
struct Pose
{
    std::vector<BonePose> bones;
    std::vector<float> curves;
    std::vector<float> shapes;

    // Sizes without giving memory back, so a reused pose stops allocating.
    void Resize(std::size_t boneCount, std::size_t curveCount, std::size_t shapeCount)
    {
        bones.resize(boneCount);
        curves.resize(curveCount);
        shapes.resize(shapeCount);
    }

    // Blends `over` onto this pose with `weight` (0 keeps this pose, 1 takes `over`); with a mask
    // each bone's weight is multiplied by its mask entry, and each shape's by the entry after the
    // bones' for its slot (see AvatarMask::BuildWeights). Curves take the unmasked weight.
    void BlendTowards(const Pose& over, float weight, const std::vector<float>* mask);
};

} // namespace Engine
