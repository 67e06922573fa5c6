/*
 * Checks how an animator relates a model's objects to bones: the humanoid map, mask weights per
 * bone and the lines between bones. The tests build a hierarchy of named objects, add an Animator
 * and then query it or its skeleton without stepping any frames. A humanoid bone is found through
 * an avatar entry or through the object's own name, so the names given to the objects decide the
 * results.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/animation/Avatar.h"
#include "engine/animation/HumanoidBone.h"
#include "tests/engine/animation/AnimationFixture.h"

namespace Engine::Testing
{
namespace
{

class SkeletonTest : public AnimationFixture
{
protected:
    // A humanoid body named the humanoid way, except the left foot ("Foot.L") and with no upper
    // chest, eyes, jaw, toes or fingers.
    GameObject* MakeHumanoid(bool withLeftFoot = true)
    {
        GameObject* model = Create("Model");
        // Without a parent the object goes directly under the model, which is how the hips become
        // the root of the body.
        auto add = [&](const std::string& name, GameObject* parent)
        { return Create(name, &(parent != nullptr ? parent : model)->GetTransform()); };
        GameObject* hips = add("Hips", nullptr);
        GameObject* spine = add("Spine", hips);
        GameObject* chest = add("Chest", spine);
        GameObject* neck = add("Neck", chest);
        add("Head", neck);
        for (const std::string side : {"Left", "Right"})
        {
            GameObject* shoulder = add(side + "Shoulder", chest);
            GameObject* upperArm = add(side + "UpperArm", shoulder);
            GameObject* lowerArm = add(side + "LowerArm", upperArm);
            add(side + "Hand", lowerArm);
            GameObject* upperLeg = add(side + "UpperLeg", hips);
            GameObject* lowerLeg = add(side + "LowerLeg", upperLeg);
            // The left leg ends either in a foot whose name differs from the humanoid one or,
            // without a foot, at the lower leg.
            if (side == "Right")
                add("RightFoot", lowerLeg);
            else if (withLeftFoot)
                add("Foot.L", lowerLeg);
        }
        return model;
    }

    // Holds a single entry, for the one bone whose object is not named the humanoid way; the
    // others are left to the lookup by name. Each call appends, so a second call in the same test
    // would add the entry twice.
    Avatar& LeftFootAvatar()
    {
        avatar.bones.push_back({HumanoidBone::LeftFoot, "Foot.L"});
        return avatar;
    }

    Avatar avatar;
};

// Goes from bone to number and from number through the name back to the bone, so both a shifted
// value and a name that does not match show up.
TEST(HumanoidBoneTest, NumbersAreFixed)
{
    const std::pair<HumanoidBone, int> fixed[] = {
        {HumanoidBone::Hips, 0},
        {HumanoidBone::Spine, 7},
        {HumanoidBone::Chest, 8},
        {HumanoidBone::Neck, 9},
        {HumanoidBone::Head, 10},
        {HumanoidBone::RightHand, 18},
        {HumanoidBone::UpperChest, 54},
        {HumanoidBone::LeftThumbProximal, 24},
        {HumanoidBone::RightLittleDistal, 53},
    };
    for (auto [bone, number] : fixed)
    {
        EXPECT_EQ(static_cast<int>(bone), number);
        EXPECT_EQ(HumanoidBoneFromName(HumanoidBoneName(number)), bone);
    }
    // One past the highest number in the table, 54: the result is an empty name.
    EXPECT_EQ(HumanoidBoneName(55), "");
    EXPECT_FALSE(IsRequiredHumanoidBone(static_cast<int>(HumanoidBone::UpperChest)));
    EXPECT_TRUE(IsRequiredHumanoidBone(static_cast<int>(HumanoidBone::RightHand)));
}

TEST_F(SkeletonTest, HumanoidMapByAvatarAndByNameWithOptionalBonesEmpty)
{
    GameObject* model = MakeHumanoid();
    // The avatar is assigned while the model is inactive, so it is in place when the animator
    // becomes active. "Foot.L" differs from the humanoid name, and the avatar supplies the link.
    model->SetActive(false);
    auto* animator = model->AddComponent<Animator>();
    animator->avatar.asset = Ref<Avatar>(&LeftFootAvatar());
    model->SetActive(true);
    ASSERT_TRUE(animator->IsHuman());
    EXPECT_EQ(animator->GetBoneTransform(HumanoidBone::Hips), model->GetTransform().Find("Hips"));
    EXPECT_EQ(animator->GetBoneTransform(HumanoidBone::Head),
              model->GetTransform().Find("Hips/Spine/Chest/Neck/Head"));
    EXPECT_EQ(animator->GetBoneTransform(HumanoidBone::RightHand)->GetGameObject().GetName(), "RightHand");
    EXPECT_EQ(animator->GetBoneTransform(HumanoidBone::LeftFoot)->GetGameObject().GetName(), "Foot.L");
    EXPECT_EQ(animator->GetBoneTransform(HumanoidBone::UpperChest), nullptr) << "optional and absent";
    // A number that belongs to no bone gives null, just as an absent optional bone does.
    EXPECT_EQ(animator->GetBoneTransform(static_cast<HumanoidBone>(99)), nullptr);
}

// One missing required bone drops the whole humanoid map: the hips exist, yet asking for them as a
// humanoid bone gives null. The skeleton's lookup by name does not depend on that map.
TEST_F(SkeletonTest, AModelMissingARequiredBoneIsNotHumanoid)
{
    GameObject* model = MakeHumanoid(false);
    auto* animator = model->AddComponent<Animator>();
    EXPECT_FALSE(animator->IsHuman());
    EXPECT_EQ(animator->GetBoneTransform(HumanoidBone::Hips), nullptr);
    EXPECT_GE(animator->GetSkeleton().FindBone("Hips"), 0) << "its bones still animate by name";
}

TEST_F(SkeletonTest, MaskByHumanoidBoneTakesItsDescendants)
{
    GameObject* model = MakeHumanoid();
    auto* animator = model->AddComponent<Animator>();
    // The list of bone names stays empty, so the weights come from the humanoid bone alone.
    AvatarMask& mask = MakeMask("LeftArm", {});
    mask.humanoidBones = {HumanoidBone::LeftUpperArm};
    std::vector<float> weights;
    mask.BuildWeights(animator->GetSkeleton(), weights);
    const Skeleton& skeleton = animator->GetSkeleton();
    for (std::size_t i = 0; i < skeleton.BoneCount(); ++i)
    {
        const std::string& name = skeleton.GetBoneName(i);
        // The left shoulder is above the chosen bone and stays at 0, as descendants are taken but
        // not ancestors.
        const bool inArm = name == "LeftUpperArm" || name == "LeftLowerArm" || name == "LeftHand";
        EXPECT_EQ(weights[i], inArm ? 1.0F : 0.0F) << name;
    }
    // The weights vector is used again and still holds 1 for the hand, so BuildWeights has to
    // overwrite old values, not just add new ones.
    mask.includeDescendants = false;
    mask.BuildWeights(skeleton, weights);
    EXPECT_EQ(weights[static_cast<std::size_t>(skeleton.FindBone("LeftHand"))], 0.0F);
    EXPECT_EQ(weights[static_cast<std::size_t>(skeleton.FindBone("LeftUpperArm"))], 1.0F);
}

TEST_F(SkeletonTest, BoneLinesRunFromEachParentBoneToItsChildInWorldSpace)
{
    GameObject* model = MakeModel();
    // Moves the whole model to x = 10, so lines given in local space would fail. The hips rest at
    // height 1 and the spine sits 0.2 above them, which makes the first line run from (10, 1, 0)
    // to (10, 1.2, 0).
    model->GetTransform().SetPosition({10.0F, 0.0F, 0.0F});
    auto* animator = model->AddComponent<Animator>();
    Bone(model, "Hips/Spine")->SetLocalPosition({0.0F, 0.2F, 0.0F});
    std::vector<std::pair<Vector3, Vector3>> lines;
    animator->GetSkeleton().CollectBoneLines(lines);
    // Hips hangs off the model itself, so it starts no line: Spine, Chest, Head and LeftLeg do.
    ASSERT_EQ(lines.size(), 4U);
    EXPECT_TRUE(Vector3::Approximately(lines[0].first, {10.0F, 1.0F, 0.0F}));
    EXPECT_TRUE(Vector3::Approximately(lines[0].second, {10.0F, 1.2F, 0.0F}));
}

} // namespace
} // namespace Engine::Testing
