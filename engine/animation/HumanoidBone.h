#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace Engine
{

// The bones of a humanoid body by fixed number. The numbers are part of content (avatars and
// masks name bones by them) and of the character code, so they never change; the table in
// docs/content-format.md lists them. Bones that are not required may be missing from a model.
enum class HumanoidBone : std::int32_t
{
    Hips = 0,
    LeftUpperLeg = 1,
    RightUpperLeg = 2,
    LeftLowerLeg = 3,
    RightLowerLeg = 4,
    LeftFoot = 5,
    RightFoot = 6,
    Spine = 7,
    Chest = 8,
    Neck = 9,
    Head = 10,
    LeftShoulder = 11,
    RightShoulder = 12,
    LeftUpperArm = 13,
    RightUpperArm = 14,
    LeftLowerArm = 15,
    RightLowerArm = 16,
    LeftHand = 17,
    RightHand = 18,
    LeftToes = 19,
    RightToes = 20,
    LeftEye = 21,
    RightEye = 22,
    Jaw = 23,
    LeftThumbProximal = 24,
    LeftThumbIntermediate = 25,
    LeftThumbDistal = 26,
    LeftIndexProximal = 27,
    LeftIndexIntermediate = 28,
    LeftIndexDistal = 29,
    LeftMiddleProximal = 30,
    LeftMiddleIntermediate = 31,
    LeftMiddleDistal = 32,
    LeftRingProximal = 33,
    LeftRingIntermediate = 34,
    LeftRingDistal = 35,
    LeftLittleProximal = 36,
    LeftLittleIntermediate = 37,
    LeftLittleDistal = 38,
    RightThumbProximal = 39,
    RightThumbIntermediate = 40,
    RightThumbDistal = 41,
    RightIndexProximal = 42,
    RightIndexIntermediate = 43,
    RightIndexDistal = 44,
    RightMiddleProximal = 45,
    RightMiddleIntermediate = 46,
    RightMiddleDistal = 47,
    RightRingProximal = 48,
    RightRingIntermediate = 49,
    RightRingDistal = 50,
    RightLittleProximal = 51,
    RightLittleIntermediate = 52,
    RightLittleDistal = 53,
    UpperChest = 54,
};

inline constexpr int HUMANOID_BONE_COUNT = 55;

// "Hips", "LeftUpperLeg", ...; empty for a number outside the table.
std::string_view HumanoidBoneName(int bone);
std::optional<HumanoidBone> HumanoidBoneFromName(std::string_view name);
// A model is humanoid only when every required bone is mapped: hips, spine, head, both upper and
// lower legs, feet, upper and lower arms and hands.
bool IsRequiredHumanoidBone(int bone);
constexpr bool IsHumanoidBoneNumber(int bone)
{
    return bone >= 0 && bone < HUMANOID_BONE_COUNT;
}

} // namespace Engine
