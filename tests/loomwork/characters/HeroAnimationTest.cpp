/*
 * Plays the shipped hero content in a stepped world and checks its bones, controller parameters,
 * state changes, foot events and gestures. The set-up registers types and event methods, points
 * Resources at the content folder, then instantiates the hero template and adds a step counter to
 * the copy. Tests set animator parameters, step frames and read back the state, the curves or the
 * bones. Expected frame counts rest on 60 frames a second and on the lengths of the shipped clips,
 * so a change to the content can fail these tests.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/animation/AnimationEventMethods.h"
#include "engine/animation/AnimationTypes.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/assets/Assets.h"
#include "engine/content/ContentRoot.h"
#include "engine/content/ObjectCopier.h"
#include "engine/content/Resources.h"
#include "engine/render/RenderTypes.h"
#include "loomwork/characters/CharacterAnimation.h"
#include "tests/support/WorldFixture.h"

namespace Loomwork::Characters
{
namespace
{

// With the variable unset the path is "./content", so the tests must then be started from the
// source root.
std::filesystem::path ShippedContent()
{
    const char* source = std::getenv("QUILLMARK_SOURCE_DIR");
    return std::filesystem::path(source != nullptr ? source : ".") / "content";
}

// Receives the foot events of the clips. The size of each list is the number of steps, and each
// value is the weight its clip had in the blend.
class StepCounter : public Engine::Component
{
    ENGINE_COMPONENT(StepCounter, Engine::Component)

public:
    void OnLeftStep(const Engine::AnimationEvent& event) { leftWeights.push_back(event.clipWeight); }
    void OnRightStep(const Engine::AnimationEvent& event) { rightWeights.push_back(event.clipWeight); }
    std::vector<float> leftWeights;
    std::vector<float> rightWeights;
};

// The shipped hero from its template: the skinned model's bones as scene objects under an animator
// playing its locomotion controller.
class HeroAnimationTest : public Engine::Testing::WorldFixture
{
protected:
    void SetUp() override
    {
        WorldFixture::SetUp();
        // Types and content root are set before the first Load, which has to build the template's
        // components from them.
        Engine::RegisterAnimationTypes();
        Engine::RegisterRenderTypes(); // the template's skinned mesh
        Engine::Resources::SetContentRoot(Engine::ContentRoot(ShippedContent(), "content"));
        Engine::AnimationEventMethods::Register<StepCounter>("Event_LeftStep", &StepCounter::OnLeftStep);
        Engine::AnimationEventMethods::Register<StepCounter>("Event_RightStep", &StepCounter::OnRightStep);
        // The hero's template: the art's skinned model with an animator playing the locomotion.
        Engine::GameObject* hero = Engine::Resources::Load<Engine::GameObject>("Characters/Hero/Hero");
        ASSERT_NE(hero, nullptr);
        // The tests play a copy, so the step counter and parameter changes stay off the template
        // held by Resources.
        model = Engine::ObjectCopier::Instantiate(*hero);
        ASSERT_NE(model, nullptr);
        steps = model->AddComponent<StepCounter>();
        animator = model->GetComponent<Engine::Animator>();
        ASSERT_NE(animator, nullptr);
        controller = Engine::Resources::Load<Engine::AnimatorController>("Characters/Hero/HeroLocomotion");
        ASSERT_NE(controller, nullptr);
        // Compares pointers: loading the controller by path must give the same asset that the
        // template refers to.
        EXPECT_EQ(animator->GetController(), controller);
    }
    void TearDown() override
    {
        // The graph was built on the model's animator, so it goes first, while the world and the
        // assets still exist.
        animation.reset();
        Engine::Resources::Clear();
        Engine::Assets::Clear();
        // An empty root keeps later tests from finding this content.
        Engine::Resources::SetContentRoot(Engine::ContentRoot());
        WorldFixture::TearDown();
    }

    bool InState(const char* name) const { return animator->GetCurrentStateInfo(0).IsName(name); }

    Engine::GameObject* model = nullptr;
    Engine::Animator* animator = nullptr;
    StepCounter* steps = nullptr;
    Engine::AnimatorController* controller = nullptr;
    std::unique_ptr<CharacterAnimation> animation;
};

TEST_F(HeroAnimationTest, HeroIsHumanoidAndDeclaresTheLocomotionParameters)
{
    EXPECT_TRUE(animator->IsHuman());
    EXPECT_NE(animator->GetBoneTransform(Engine::HumanoidBone::UpperChest), nullptr);
    EXPECT_NE(animator->GetBoneTransform(Engine::HumanoidBone::RightHand), nullptr);
    // The grounded, sliding and dashing flags are floats too, which is why the jump test sets
    // IsGrounded to 0 or 1 with SetFloat.
    const char* floats[] = {"MoveForward", "MoveSides", "TurnSpeed",     "Movement", "IsGrounded",
                            "IsSliding",   "IsDashing", "VerticalSpeed", "NormalX",  "NormalY",
                            "NormalZ",     "LandForce", "TimeScale"};
    for (const char* name : floats)
    {
        const Engine::AnimatorParameter* parameter = controller->FindParameter(name);
        // Fatal, because the next line dereferences the pointer.
        ASSERT_NE(parameter, nullptr) << name;
        EXPECT_EQ(parameter->type, Engine::AnimatorParameterType::Float) << name;
    }
    EXPECT_EQ(controller->FindParameter("Jump")->type, Engine::AnimatorParameterType::Trigger);
    EXPECT_EQ(controller->FindParameter("Land")->type, Engine::AnimatorParameterType::Trigger);
    EXPECT_EQ(controller->FindParameter("JumpChain")->type, Engine::AnimatorParameterType::Int);
}

TEST_F(HeroAnimationTest, RunningStepsAndPlantsItsFeet)
{
    animator->SetFloat("MoveForward", 1.0F);
    Step(60);
    EXPECT_TRUE(InState("Grounded"));
    // A second of running at 0.6 s a cycle: one or two steps of each foot, from the run clip alone.
    EXPECT_GE(steps->leftWeights.size(), 1U);
    EXPECT_GE(steps->rightWeights.size(), 1U);
    for (float weight : steps->leftWeights)
        EXPECT_NEAR(weight, 1.0F, 1e-4F);
    // Each starts at the opposite end of the range, so a curve that never moves fails at least one
    // of the checks below.
    float lowest = 1.0F;
    float highest = 0.0F;
    // 42 frames are 0.7 s, longer than the 0.6 s cycle, so both the planted and the lifted foot
    // are sampled wherever the cycle stands.
    for (int i = 0; i < 42; ++i)
    {
        Step();
        lowest = std::min(lowest, animator->GetFloat("IK_leftFoot"));
        highest = std::max(highest, animator->GetFloat("IK_leftFoot"));
    }
    EXPECT_LT(lowest, 0.1F);
    EXPECT_GT(highest, 0.9F);
}

TEST_F(HeroAnimationTest, JumpFallAndLandThroughTheController)
{
    Step(5);
    animator->SetTrigger("Jump");
    animator->SetFloat("IsGrounded", 0.0F);
    Step();
    EXPECT_TRUE(InState("Jump"));
    // 36 frames are 0.6 s. With IsGrounded still 0 the jump gives way to the airborne state and
    // not to the ground.
    Step(36); // the 0.5 s jump ends
    EXPECT_TRUE(InState("Airborne"));
    animator->SetFloat("IsGrounded", 1.0F);
    animator->SetTrigger("Land");
    Step();
    EXPECT_TRUE(InState("Land"));
    Step(30);
    EXPECT_TRUE(InState("Grounded"));
}

TEST_F(HeroAnimationTest, CharacterGraphPlaysAGestureOverTheHerosLocomotion)
{
    animation = std::make_unique<CharacterAnimation>(animator, nullptr);
    // No controller was passed in, and the graph reports the one the animator already had.
    EXPECT_EQ(animation->GetRuntimeController(), controller);
    const auto* land = Engine::Resources::Load<Engine::AnimationClip>("Characters/Hero/HeroLand");
    ASSERT_NE(land, nullptr);
    animation->CrossFadeGesture(land, nullptr, 0.1F, 0.1F, 1.0F);
    Engine::Transform* hips = animator->GetBoneTransform(Engine::HumanoidBone::Hips);
    // The hips' height stands in for the pose: a crouch lowers it.
    float lowest = hips->GetLocalPosition().y;
    for (int i = 0; i < 30; ++i)
    {
        animation->Update();
        Step();
        // The minimum is kept during the loop because the gesture is over by its end, when the
        // hips no longer show it.
        lowest = std::min(lowest, hips->GetLocalPosition().y);
    }
    EXPECT_LT(lowest, 0.85F) << "the landing crouch shows over the idle";
    EXPECT_TRUE(animation->GetGestures().empty());
    // No Land trigger was set, so the crouch came from the gesture and not from the controller's
    // own Land state.
    EXPECT_TRUE(InState("Grounded"));
}

} // namespace
} // namespace Loomwork::Characters
