#pragma once

#include <string>
#include <vector>

#include "engine/animation/HumanoidBone.h"
#include "engine/content/DataAsset.h"
#include "engine/reflection/Reflect.h"

namespace Engine
{

// One humanoid bone and the name of the model's scene object that plays it.
struct HumanoidBoneMapping
{
    HumanoidBone bone = HumanoidBone::Hips;
    std::string name;

    static void Reflect(TypeBuilder<HumanoidBoneMapping>& type);
};

// How a model's bones map onto the humanoid body. Bones it does not list are found by their
// humanoid name ("Hips", "LeftUpperLeg", ...), so a model named that way needs no avatar.
class Avatar : public DataAsset
{
public:
    std::vector<HumanoidBoneMapping> bones;

    void CheckContent(std::vector<ReadError>& problems) const override;

    static void Reflect(TypeBuilder<Avatar>& type);
};

} // namespace Engine
