/*
 * Turns a mask's bone names and humanoid numbers into 0 or 1 weights for one skeleton, and checks
 * the mask's content. Listed bones are marked first, then their descendants, then blend shapes,
 * since each step reads the marks made before it.
 */
#include "engine/animation/AvatarMask.h"

#include "engine/animation/Skeleton.h"

namespace Engine
{

void AvatarMask::BuildWeights(const Skeleton& skeleton, std::vector<float>& weights) const
{
    const std::size_t count = skeleton.BoneCount();
    // Drops whatever the vector held; a mask that lists nothing leaves every weight 0.
    weights.assign(count, 0.0F);
    for (const std::string& name : bones)
    {
        const std::int32_t index = skeleton.FindBone(name);
        // A negative index is skipped, so an entry this skeleton cannot match marks nothing.
        if (index >= 0)
            weights[static_cast<std::size_t>(index)] = 1.0F;
    }
    for (HumanoidBone bone : humanoidBones)
    {
        const std::int32_t index = skeleton.GetHumanoidBoneIndex(bone);
        if (index >= 0)
            weights[static_cast<std::size_t>(index)] = 1.0F;
    }
    // Parents come before their children, so one pass carries the marks down.
    for (std::size_t i = 0; i < count && includeDescendants; ++i)
    {
        // In a chain 0, 1, 2 with only 1 marked, 2 becomes 1 and 0 stays 0.
        const std::int32_t parent = skeleton.GetParent(i);
        if (parent >= 0 && weights[static_cast<std::size_t>(parent)] > 0.0F)
            weights[i] = 1.0F;
    }
    // Slot s lands at count + s: with 3 bones, slot 0 is entry 3.
    for (std::size_t slot = 0; slot < skeleton.ShapeCount(); ++slot)
        weights.push_back(weights[static_cast<std::size_t>(skeleton.GetShapeBone(slot))]);
}

void AvatarMask::CheckContent(std::vector<ReadError>& problems) const
{
    for (std::size_t i = 0; i < bones.size(); ++i)
    {
        // An empty third entry is reported at /bones/2.
        if (bones[i].empty())
            problems.push_back({"/bones/" + std::to_string(i), "names no bone"});
    }
    for (std::size_t i = 0; i < humanoidBones.size(); ++i)
    {
        const int number = static_cast<int>(humanoidBones[i]);
        if (!IsHumanoidBoneNumber(number))
            problems.push_back({"/humanoidBones/" + std::to_string(i),
                                "no humanoid bone " + std::to_string(number) + " (0 to 54)"});
    }
}

void AvatarMask::Reflect(TypeBuilder<AvatarMask>& type)
{
    type.Name("Engine.AvatarMask")
        .Base<DataAsset>()
        .Field("bones", &AvatarMask::bones)
        .Field("humanoidBones", &AvatarMask::humanoidBones)
        .Field("includeDescendants", &AvatarMask::includeDescendants);
}

} // namespace Engine
