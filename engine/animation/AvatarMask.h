#pragma once

#include <string>
#include <vector>

#include "engine/animation/HumanoidBone.h"
#include "engine/content/DataAsset.h"
#include "engine/reflection/Reflect.h"

namespace Engine
{

class Skeleton;

// The part of a body a layer animates: bones by scene object name and humanoid bones by number,
// each with everything below it unless `includeDescendants` is off. Bones outside the mask keep
// the pose of the layers underneath.
class AvatarMask : public DataAsset
{
public:
    std::vector<std::string> bones;
    std::vector<HumanoidBone> humanoidBones;
    bool includeDescendants = true;

    // 1 for every bone of the skeleton inside the mask, 0 for the others; then one entry per blend
    // shape slot, its bone's.
    void BuildWeights(const Skeleton& skeleton, std::vector<float>& weights) const;

    void CheckContent(std::vector<ReadError>& problems) const override;

    static void Reflect(TypeBuilder<AvatarMask>& type);
};

} // namespace Engine
