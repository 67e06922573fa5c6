/*
 * Checks a model's bone mapping for bone numbers out of range, empty object names and bones mapped
 * twice, and registers the mapping's fields for reflection.
 */
#include "engine/animation/Avatar.h"

namespace Engine
{

void HumanoidBoneMapping::Reflect(TypeBuilder<HumanoidBoneMapping>& type)
{
    type.Name("Engine.HumanoidBoneMapping")
        .Field("bone", &HumanoidBoneMapping::bone)
        .Field("name", &HumanoidBoneMapping::name);
}

void Avatar::CheckContent(std::vector<ReadError>& problems) const
{
    for (std::size_t i = 0; i < bones.size(); ++i)
    {
        const std::string at = "/bones/" + std::to_string(i);
        const int number = static_cast<int>(bones[i].bone);
        if (!IsHumanoidBoneNumber(number))
        {
            problems.push_back({at + "/bone", "no humanoid bone " + std::to_string(number) + " (0 to 54)"});
            // The checks below look up the bone's name by its number, so an entry with a number
            // out of range ends here with a single problem.
            continue;
        }
        if (bones[i].name.empty())
            problems.push_back({at + "/name", "names no scene object"});
        // With one bone at entries 1, 3 and 4, entries 3 and 4 each report it once.
        for (std::size_t j = 0; j < i; ++j)
        {
            if (bones[j].bone == bones[i].bone)
            {
                problems.push_back(
                    {at + "/bone", std::string(HumanoidBoneName(number)) + " is mapped more than once"});
                break;
            }
        }
    }
}

void Avatar::Reflect(TypeBuilder<Avatar>& type)
{
    type.Name("Engine.Avatar").Base<DataAsset>().Field("bones", &Avatar::bones);
}

} // namespace Engine
