/*
 * Converts between humanoid bone numbers and their names, and tells which bones a model has to
 * map. Both name lookups share one constant table whose index is the bone number, so a number
 * turned into a name and back gives the same bone.
 */
#include "engine/animation/HumanoidBone.h"

#include <array>

namespace Engine
{

namespace
{

// The order has to match the HumanoidBone values: entry 23 is "Jaw" because Jaw is 23. A missing
// entry would still compile, shifting the names after it and leaving the last one empty.
constexpr std::array<std::string_view, HUMANOID_BONE_COUNT> NAMES = {
    "Hips",
    "LeftUpperLeg",
    "RightUpperLeg",
    "LeftLowerLeg",
    "RightLowerLeg",
    "LeftFoot",
    "RightFoot",
    "Spine",
    "Chest",
    "Neck",
    "Head",
    "LeftShoulder",
    "RightShoulder",
    "LeftUpperArm",
    "RightUpperArm",
    "LeftLowerArm",
    "RightLowerArm",
    "LeftHand",
    "RightHand",
    "LeftToes",
    "RightToes",
    "LeftEye",
    "RightEye",
    "Jaw",
    "LeftThumbProximal",
    "LeftThumbIntermediate",
    "LeftThumbDistal",
    "LeftIndexProximal",
    "LeftIndexIntermediate",
    "LeftIndexDistal",
    "LeftMiddleProximal",
    "LeftMiddleIntermediate",
    "LeftMiddleDistal",
    "LeftRingProximal",
    "LeftRingIntermediate",
    "LeftRingDistal",
    "LeftLittleProximal",
    "LeftLittleIntermediate",
    "LeftLittleDistal",
    "RightThumbProximal",
    "RightThumbIntermediate",
    "RightThumbDistal",
    "RightIndexProximal",
    "RightIndexIntermediate",
    "RightIndexDistal",
    "RightMiddleProximal",
    "RightMiddleIntermediate",
    "RightMiddleDistal",
    "RightRingProximal",
    "RightRingIntermediate",
    "RightRingDistal",
    "RightLittleProximal",
    "RightLittleIntermediate",
    "RightLittleDistal",
    "UpperChest",
};

} // namespace

// The view points into a string literal, so it stays valid for the whole run.
std::string_view HumanoidBoneName(int bone)
{
    return IsHumanoidBoneNumber(bone) ? NAMES[static_cast<std::size_t>(bone)] : std::string_view{};
}

// Compares exactly, including case, going through the table in order; "hips" or an empty name
// gives nullopt.
std::optional<HumanoidBone> HumanoidBoneFromName(std::string_view name)
{
    for (int i = 0; i < HUMANOID_BONE_COUNT; ++i)
    {
        if (NAMES[static_cast<std::size_t>(i)] == name)
            return static_cast<HumanoidBone>(i);
    }
    return std::nullopt;
}

bool IsRequiredHumanoidBone(int bone)
{
    // The enum has a fixed underlying type, so casting a number outside the table is well defined
    // and ends in the default. Optional bones such as Chest, Neck, the shoulders and the toes end
    // there too.
    switch (static_cast<HumanoidBone>(bone))
    {
    case HumanoidBone::Hips:
    case HumanoidBone::LeftUpperLeg:
    case HumanoidBone::RightUpperLeg:
    case HumanoidBone::LeftLowerLeg:
    case HumanoidBone::RightLowerLeg:
    case HumanoidBone::LeftFoot:
    case HumanoidBone::RightFoot:
    case HumanoidBone::Spine:
    case HumanoidBone::Head:
    case HumanoidBone::LeftUpperArm:
    case HumanoidBone::RightUpperArm:
    case HumanoidBone::LeftLowerArm:
    case HumanoidBone::RightLowerArm:
    case HumanoidBone::LeftHand:
    case HumanoidBone::RightHand:
        return IsHumanoidBoneNumber(bone);
    default:
        return false;
    }
}

} // namespace Engine
