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

// A whole skeleton's local pose, bone by bone in the skeleton's order, and the values of the
// parameter curves the animator knows, slot by slot.
struct Pose
{
    std::vector<BonePose> bones;
    std::vector<float> curves;

    // Sizes without giving memory back, so a reused pose stops allocating.
    void Resize(std::size_t boneCount, std::size_t curveCount)
    {
        bones.resize(boneCount);
        curves.resize(curveCount);
    }

    // Blends `over` onto this pose with `weight` (0 keeps this pose, 1 takes `over`); with a mask
    // each bone's weight is multiplied by its mask entry. Curves take the unmasked weight.
    void BlendTowards(const Pose& over, float weight, const std::vector<float>* mask);
};

} // namespace Engine
