/*
 * Checks how animation controllers turn parameters, triggers and elapsed time into poses. Two
 * tests call a blend tree's weight function directly; the others build a controller in code and
 * let it play, nearly all of them through an animator on a small model. Clips mostly hold the hips
 * at a known position, so one bone coordinate tells how much each state or clip contributes.
 * Parameters are set first, then frames of 1/60 s are stepped, and then the bones, state names or
 * state times are read. Expected values are worked out by hand from frame counts, except where
 * blend tree lengths are recomputed alongside.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <iterator>
#include <string>
#include <vector>

#include "engine/animation/AnimatorOverrideController.h"
#include "engine/animation/BlendTree.h"
#include "engine/animation/ControllerInstance.h"
#include "engine/time/Time.h"
#include "tests/engine/animation/AnimationFixture.h"

namespace Engine::Testing
{
namespace
{

// Gives each test a fresh model. The test itself must assign `animator` before calling `Current`,
// because the fixture leaves it null.
class ControllerTest : public AnimationFixture
{
protected:
    // Local position, so the value is what the clips key on the hips, whatever the model's own
    // position is.
    float HipsX() const { return Bone(model, "Hips")->GetLocalPosition().x; }
    std::string Current(std::size_t layer = 0) const
    {
        // During a fade this already names the state being entered, as the transition tests below
        // rely on.
        return animator->GetControllerInstance()->GetCurrentStateName(layer);
    }

    // Three states holding the hips at x = 0, 1 and 3.
    AnimatorController& ThreeStates()
    {
        AnimatorController& controller = MakeController("Moves");
        AddParameter(controller, "GoB", AnimatorParameterType::Trigger);
        AddParameter(controller, "GoC", AnimatorParameterType::Trigger);
        AnimatorControllerLayer layer;
        layer.name = "Base";
        // Each clip holds one constant pose, so the hips' x is the weighted sum of the states
        // playing: equal shares of A and B read 0.5, and C alone reads 3.
        layer.states.push_back(ClipState("A", PoseClip("AtZero", "Hips", {0.0F, 1.0F, 0.0F})));
        layer.states.push_back(ClipState("B", PoseClip("AtOne", "Hips", {1.0F, 1.0F, 0.0F})));
        layer.states.push_back(ClipState("C", PoseClip("AtThree", "Hips", {3.0F, 1.0F, 0.0F})));
        // The fade length is in seconds: 0.5 is 30 frames.
        AnimatorTransition toB = To("B", 0.5F);
        toB.conditions.push_back(When("GoB", ConditionMode::If));
        AnimatorTransition toC = To("C", 0.5F);
        toC.conditions.push_back(When("GoC", ConditionMode::If));
        // The only ways out are A to B and B to C. C can therefore be asked for while A is still
        // fading out, because B already counts as the current state then.
        layer.states[0].transitions.push_back(toB);
        layer.states[1].transitions.push_back(toC);
        controller.layers.push_back(layer);
        return controller;
    }

    void SetUp() override
    {
        // The base fixture is set up before the model is made, and every test adds its animator to
        // that model afterwards.
        AnimationFixture::SetUp();
        model = MakeModel();
    }

    GameObject* model = nullptr;
    Animator* animator = nullptr;
};

// Between two thresholds the neighbours share the weight linearly, and outside the range the end
// child takes it all: x = 1.5 gives the second and third child 0.5 each, while x = -1 gives the
// first child 1.
TEST(BlendTreeTest, OneParameterWeightsFollowTheThresholds)
{
    BlendTree tree;
    // The tree type is left at its default, which is the one driven by a single parameter.
    // Thresholds are in ascending order.
    tree.children.resize(3);
    tree.children[0].threshold = 0.0F;
    tree.children[1].threshold = 1.0F;
    tree.children[2].threshold = 2.0F;
    struct Case
    {
        float x;
        float weights[3];
    } cases[] = {
        {-1.0F, {1.0F, 0.0F, 0.0F}}, {0.0F, {1.0F, 0.0F, 0.0F}}, {0.5F, {0.5F, 0.5F, 0.0F}},
        {1.0F, {0.0F, 1.0F, 0.0F}},  {1.5F, {0.0F, 0.5F, 0.5F}}, {3.0F, {0.0F, 0.0F, 1.0F}},
    };
    for (const Case& c : cases)
    {
        // The caller supplies the buffer, with one weight per child in the order of the children.
        float weights[3];
        tree.ComputeWeights(c.x, 0.0F, weights);
        for (int i = 0; i < 3; ++i)
            EXPECT_NEAR(weights[i], c.weights[i], 1e-6F) << "x " << c.x << " child " << i;
    }
}

// At a child's own position that child has the whole weight, and a point equally far from all four
// corners gives each a quarter.
TEST(BlendTreeTest, TwoParameterWeightsAtTheCornersAndTheMiddle)
{
    BlendTree corners;
    corners.type = BlendTreeType::Freeform2D;
    for (Vector2 at :
         {Vector2{-1.0F, -1.0F}, Vector2{1.0F, -1.0F}, Vector2{-1.0F, 1.0F}, Vector2{1.0F, 1.0F}})
    {
        BlendTreeChild child;
        child.position = at;
        corners.children.push_back(child);
    }
    // Five entries, because the same buffer later serves the tree with a fifth child in the
    // middle.
    float weights[5];
    for (std::size_t i = 0; i < 4; ++i)
    {
        // Asking at the child's exact position must give 1 for that child and 0 for the other
        // three.
        const Vector2 at = corners.children[i].position;
        corners.ComputeWeights(at.x, at.y, weights);
        for (std::size_t j = 0; j < 4; ++j)
            EXPECT_NEAR(weights[j], i == j ? 1.0F : 0.0F, 1e-6F) << "corner " << i << " child " << j;
    }
    corners.ComputeWeights(0.0F, 0.0F, weights);
    for (std::size_t j = 0; j < 4; ++j)
        EXPECT_NEAR(weights[j], 0.25F, 1e-6F) << "middle, child " << j;

    // With a child in the middle it plays alone there; half way to a corner the two share.
    BlendTree centred = corners;
    // Its position is left at the default, which the next check needs to be the origin.
    BlendTreeChild centre;
    centred.children.push_back(centre);
    centred.ComputeWeights(0.0F, 0.0F, weights);
    EXPECT_NEAR(weights[4], 1.0F, 1e-6F);
    // Half way between the middle and the corner (1, 1), which is child 3. The other three corners
    // must add nothing.
    centred.ComputeWeights(0.5F, 0.5F, weights);
    EXPECT_NEAR(weights[3], 0.5F, 1e-6F);
    EXPECT_NEAR(weights[4], 0.5F, 1e-6F);
    EXPECT_NEAR(weights[0] + weights[1] + weights[2], 0.0F, 1e-6F);
}

// Corner clips hold the hips at x = 1, 2, 3 and 4, so each corner reads as its own number and the
// middle reads their mean, (1 + 2 + 3 + 4) / 4 = 2.5.
TEST_F(ControllerTest, TwoParameterBlendTreeStateBlendsItsClipsByParameters)
{
    AnimatorController& controller = MakeController("Locomotion");
    AddParameter(controller, "MoveSides", AnimatorParameterType::Float);
    AddParameter(controller, "MoveForward", AnimatorParameterType::Float);
    AnimatorState move;
    move.name = "Move";
    // The first parameter gives the x of the point in the tree and `parameterY` its y, matching
    // the children's positions.
    move.blendTree.type = BlendTreeType::Freeform2D;
    move.blendTree.parameter = "MoveSides";
    move.blendTree.parameterY = "MoveForward";
    const Vector2 corners[] = {{-1.0F, -1.0F}, {1.0F, -1.0F}, {-1.0F, 1.0F}, {1.0F, 1.0F}};
    for (int i = 0; i < 4; ++i)
    {
        BlendTreeChild child;
        AnimationClip& clip =
            PoseClip("Corner" + std::to_string(i), "Hips", {static_cast<float>(i + 1), 1.0F, 0.0F});
        child.clip.asset = Ref<AnimationClip>(&clip);
        child.position = corners[i];
        move.blendTree.children.push_back(child);
    }
    AnimatorControllerLayer layer;
    layer.states.push_back(move);
    controller.layers.push_back(layer);
    animator = Animate(model, &controller);

    struct Case
    {
        float sides, forward, x;
    } cases[] = {{-1.0F, -1.0F, 1.0F},
                 {1.0F, -1.0F, 2.0F},
                 {-1.0F, 1.0F, 3.0F},
                 {1.0F, 1.0F, 4.0F},
                 {0.0F, 0.0F, 2.5F}};
    for (const Case& c : cases)
    {
        animator->SetFloat("MoveSides", c.sides);
        // One parameter is set by name and the other by hash, so both ways of addressing a
        // parameter are covered.
        animator->SetFloat(Animator::StringToHash("MoveForward"), c.forward);
        // A single frame is enough: new parameter values must show in the pose of the very next
        // step.
        Step();
        EXPECT_NEAR(HipsX(), c.x, 1e-4F) << c.sides << ", " << c.forward;
    }
}

TEST_F(ControllerTest, ConditionTransitionConsumesItsTrigger)
{
    animator = Animate(model, &ThreeStates());
    // Without a trigger the state must not change, however many frames pass.
    Step(3);
    EXPECT_EQ(Current(), "A");
    animator->SetTrigger("GoB");
    // A trigger that is set but not yet used reads as true.
    EXPECT_TRUE(animator->GetBool("GoB"));
    Step();
    // The name changes in the frame the transition starts, although the half-second fade has only
    // begun.
    EXPECT_EQ(Current(), "B");
    EXPECT_TRUE(animator->IsInTransition(0));
    EXPECT_FALSE(animator->GetBool("GoB")) << "a trigger is used up by the transition it fires";
}

TEST_F(ControllerTest, TransitionFadesOverItsDurationAndCanBeInterrupted)
{
    animator = Animate(model, &ThreeStates());
    Step();
    animator->SetTrigger("GoB");
    Step(); // the transition starts: B at weight 0
    EXPECT_NEAR(HipsX(), 0.0F, 1e-4F);
    Step(15); // a quarter second of the half-second fade
    // 15 of the fade's 30 frames give a progress of 0.5, and the hips stand at 0.5 · 0 + 0.5 · 1.
    EXPECT_NEAR(animator->GetControllerInstance()->GetTransitionProgress(0), 0.5F, 1e-3F);
    EXPECT_NEAR(HipsX(), 0.5F, 1e-3F);

    // C is asked for: the fade to B goes one more frame (B at 16/30), then A and B keep those
    // shares and fade out together while C rises from 0.
    animator->SetTrigger("GoC");
    Step();
    EXPECT_EQ(Current(), "C");
    EXPECT_NEAR(HipsX(), 16.0F / 30.0F, 1e-3F) << "no jump when interrupted";
    Step(15);
    // C at 0.5, B at 0.5 · 16/30: 0.5 · 3 + 0.5 · 16/30 · 1.
    EXPECT_NEAR(HipsX(), 1.5F + 0.5F * 16.0F / 30.0F, 1e-3F);
    // 30 frames after C's fade began, A and B have dropped out and C alone sets the pose.
    Step(15);
    EXPECT_FALSE(animator->IsInTransition(0));
    EXPECT_NEAR(HipsX(), 3.0F, 1e-4F);
}

// With an exit time and no condition, the clip's own progress fires the transition. The clip lasts
// 0.5 s, or 30 frames, so frame 29 is still in the swing and frame 30 leaves it.
TEST_F(ControllerTest, ExitTimeTransitionLeavesAtTheEndOfTheClip)
{
    AnimatorController& controller = MakeController("Attack");
    AnimatorControllerLayer layer;
    AnimationClip& swing = TurnClip("Swing", "Spine", 0.0F, 90.0F, 0.5F);
    layer.states.push_back(ClipState("Swing", swing));
    layer.states.push_back(ClipState("Idle", PoseClip("Rest", "Hips", {0.0F, 1.0F, 0.0F})));
    AnimatorTransition out = To("Idle");
    out.hasExitTime = true;
    // Exit time is in normalized clip time, so 1 is the end of the clip whatever its length in
    // seconds.
    out.exitTime = 1.0F;
    layer.states[0].transitions.push_back(out);
    controller.layers.push_back(layer);
    animator = Animate(model, &controller);
    Step(29);
    EXPECT_EQ(Current(), "Swing");
    EXPECT_NEAR(animator->GetCurrentStateInfo(0).normalizedTime, 29.0 / 30.0, 1e-4);
    Step(1);
    EXPECT_EQ(Current(), "Idle");
}

// An exit time is a moment to be passed, not a threshold that stays met: a condition that turns
// true after it has to wait for the same point of the next cycle.
TEST_F(ControllerTest, LoopingStatePassesItsExitTimeEveryCycle)
{
    AnimatorController& controller = MakeController("Cycle");
    AddParameter(controller, "Stop", AnimatorParameterType::Bool);
    AnimatorControllerLayer layer;
    layer.states.push_back(ClipState("Walk", PoseClip("Walking", "Hips", {1.0F, 1.0F, 0.0F}, 1.0F, true)));
    layer.states.push_back(ClipState("Stand", PoseClip("Standing", "Hips", {0.0F, 1.0F, 0.0F})));
    AnimatorTransition out = To("Stand");
    out.hasExitTime = true;
    // In a looping clip of one second this falls at 0.5 s, 1.5 s and so on. `Stop` is false at the
    // first of these and true at the second.
    out.exitTime = 0.5F;
    out.conditions.push_back(When("Stop", ConditionMode::If));
    layer.states[0].transitions.push_back(out);
    controller.layers.push_back(layer);
    animator = Animate(model, &controller);
    Step(40); // 0.67 s: past this cycle's exit time
    // A bool keeps its value, unlike a trigger, so it is still true when the next exit time comes
    // round.
    animator->SetBool("Stop", true);
    Step(40); // 1.33 s: not yet at the next cycle's
    EXPECT_EQ(Current(), "Walk");
    Step(11); // 1.52 s
    EXPECT_EQ(Current(), "Stand");
}

// An override swaps clips but keeps the states and their names. A second model plays the base
// controller at the same time, to show that the base itself is unchanged.
TEST_F(ControllerTest, OverrideControllerPlaysItsReplacementClips)
{
    AnimatorController& base = MakeController("Base");
    AnimationClip& original = PoseClip("IdleOne", "Hips", {1.0F, 1.0F, 0.0F});
    AnimationClip& replacement = PoseClip("IdleTwo", "Hips", {2.0F, 1.0F, 0.0F});
    AnimatorControllerLayer layer;
    layer.states.push_back(ClipState("Idle", original));
    base.layers.push_back(layer);
    AnimatorOverrideController overriding;
    overriding.SetName("Override");
    overriding.controller.asset = Ref<AnimatorController>(&base);
    // The pair is matched by the original clip, so states name no replacement themselves.
    ClipOverride swap;
    swap.original.asset = Ref<AnimationClip>(&original);
    swap.replacement.asset = Ref<AnimationClip>(&replacement);
    overriding.overrides.push_back(swap);

    animator = Animate(model, &overriding);
    GameObject* other = MakeModel("Other");
    Animator* plain = Animate(other, &base);
    Step();
    EXPECT_NEAR(HipsX(), 2.0F, 1e-5F);
    EXPECT_NEAR(Bone(other, "Hips")->GetLocalPosition().x, 1.0F, 1e-5F);
    // The list holds the replacement in the original's place, not both.
    EXPECT_EQ(overriding.GetAnimationClips(), std::vector<const AnimationClip*>{&replacement});
    EXPECT_EQ(Current(), plain->GetControllerInstance()->GetCurrentStateName(0));
}

// The upper layer keys 50 degrees over the base layer's 10. Its mask names the spine, which takes
// in the chest below it but not the hips above.
TEST_F(ControllerTest, MaskedLayerAnimatesOnlyItsBones)
{
    AnimatorController& controller = MakeController("Layers");
    AnimationClip& body = MakeClip("Body", true);
    for (const char* bone : {"Hips", "Spine", "Chest", "LeftLeg"})
    {
        BoneTrack track;
        track.bone = bone;
        track.rotation.AddKey(0.0F, Quaternion::AngleAxis(10.0F, Vector3::Up()));
        track.rotation.AddKey(1.0F, Quaternion::AngleAxis(10.0F, Vector3::Up()));
        body.tracks.push_back(track);
    }
    AnimationClip& wave = MakeClip("Wave", true);
    // The hips are keyed here although the mask leaves them out; otherwise the check that they
    // stay at 10 degrees would prove nothing about the mask.
    for (const char* bone : {"Hips", "Spine", "Chest"})
    {
        BoneTrack track;
        track.bone = bone;
        track.rotation.AddKey(0.0F, Quaternion::AngleAxis(50.0F, Vector3::Up()));
        track.rotation.AddKey(1.0F, Quaternion::AngleAxis(50.0F, Vector3::Up()));
        wave.tracks.push_back(track);
    }
    AnimatorControllerLayer base;
    base.name = "Base";
    base.states.push_back(ClipState("Body", body));
    AnimatorControllerLayer upper;
    upper.name = "Upper";
    upper.mask.asset = Ref<AvatarMask>(&MakeMask("UpperBody", {"Spine"}));
    upper.states.push_back(ClipState("Wave", wave));
    // Order matters: the later layer is laid over the earlier one, and layer indices such as the 1
    // in `SetLayerWeight` follow it.
    controller.layers = {base, upper};
    animator = Animate(model, &controller);
    Step();
    EXPECT_NEAR(Yaw(Bone(model, "Hips")->GetLocalRotation()), 10.0F, 1e-3F);
    EXPECT_NEAR(Yaw(Bone(model, "Hips/LeftLeg")->GetLocalRotation()), 10.0F, 1e-3F);
    EXPECT_NEAR(Yaw(Bone(model, "Hips/Spine")->GetLocalRotation()), 50.0F, 1e-3F);
    EXPECT_NEAR(Yaw(Bone(model, "Hips/Spine/Chest")->GetLocalRotation()), 50.0F, 1e-3F)
        << "below the masked bone";

    // Half weight turns the spine half way from 10 to 50 degrees, which is 30. The hips must not
    // react, being outside the mask.
    animator->SetLayerWeight(1, 0.5F);
    Step();
    EXPECT_NEAR(Yaw(Bone(model, "Hips/Spine")->GetLocalRotation()), 30.0F, 0.05F);
    EXPECT_NEAR(Yaw(Bone(model, "Hips")->GetLocalRotation()), 10.0F, 1e-3F);
}

TEST_F(ControllerTest, SpeedParameterScalesStateTimeAndUnknownParametersAreIgnored)
{
    AnimatorController& controller = MakeController("Timed");
    AddParameter(controller, "TimeScale", AnimatorParameterType::Float);
    // Starts the state at its plain speed, so the first 15 frames can be checked before the
    // parameter is ever set.
    controller.parameters.back().defaultFloat = 1.0F;
    AnimatorControllerLayer layer;
    layer.states.push_back(ClipState("Turn", TurnClip("Turning", "Hips", 0.0F, 90.0F, 1.0F, true)));
    layer.states[0].speedParameter = "TimeScale";
    controller.layers.push_back(layer);
    animator = Animate(model, &controller);
    // Setting a name the controller doesn't have does nothing, and reading one gives 0.
    animator->SetFloat("NoSuchParameter", 3.0F);
    animator->SetTrigger("NoSuchTrigger");
    EXPECT_EQ(animator->GetFloat("NoSuchParameter"), 0.0F);
    Step(15);
    EXPECT_NEAR(animator->GetCurrentStateInfo(0).normalizedTime, 0.25, 1e-4);
    // Over a one-second clip, 15 frames at speed 1 reach 0.25. Another 15 at speed 0 stay there,
    // and 15 at speed 2 add 0.5 to make 0.75.
    animator->SetFloat("TimeScale", 0.0F);
    Step(15);
    EXPECT_NEAR(animator->GetCurrentStateInfo(0).normalizedTime, 0.25, 1e-4);
    animator->SetFloat("TimeScale", 2.0F);
    Step(15);
    EXPECT_NEAR(animator->GetCurrentStateInfo(0).normalizedTime, 0.75, 1e-4);
}

// Both animators play the same controller for 30 frames at time scale 0. The scaled one stays at 0
// degrees, while the unscaled one covers half of the one-second turn, 45 degrees.
TEST_F(ControllerTest, GameTimeStandsStillAtScaleZeroButUnscaledAnimatorsMove)
{
    AnimatorController& controller = MakeController("Turning");
    AnimatorControllerLayer layer;
    layer.states.push_back(ClipState("Turn", TurnClip("Turn", "Hips", 0.0F, 90.0F, 1.0F, false)));
    controller.layers.push_back(layer);
    animator = Animate(model, &controller);
    GameObject* other = MakeModel("Unscaled");
    auto* unscaled = other->AddComponent<Animator>();
    unscaled->updateMode = AnimatorUpdateMode::UnscaledTime;
    unscaled->SetController(&controller);
    Time::SetTimeScale(0.0F);
    Step(30);
    EXPECT_NEAR(Yaw(Bone(model, "Hips")->GetLocalRotation()), 0.0F, 1e-3F);
    EXPECT_NEAR(Yaw(Bone(other, "Hips")->GetLocalRotation()), 45.0F, 0.01F);
}

// A clip's curve is read through `GetFloat` under its parameter name even though the controller
// declares no such parameter. Half way through the clip the curve from 0 to 1 reads 0.5.
TEST_F(ControllerTest, ParameterCurvesReadAsFloatParameters)
{
    AnimatorController& controller = MakeController("Feet");
    AnimationClip& walk = PoseClip("Walk", "Hips", {0.0F, 1.0F, 0.0F}, 1.0F, true);
    ParameterCurve foot;
    foot.parameter = "IK_leftFoot";
    foot.curve.AddKey(0.0F, 0.0F);
    foot.curve.AddKey(1.0F, 1.0F);
    walk.curves.push_back(foot);
    AnimatorControllerLayer layer;
    layer.states.push_back(ClipState("Walk", walk));
    controller.layers.push_back(layer);
    animator = Animate(model, &controller);
    Step(30);
    EXPECT_NEAR(animator->GetFloat("IK_leftFoot"), 0.5F, 1e-4F);
    // Neither a parameter nor a curve has this name, so it reads 0.
    EXPECT_EQ(animator->GetFloat("IK_rightFoot"), 0.0F);
}

// Each fade lasts 60 frames but a new one starts every 2, so none of the six finishes and every
// one interrupts the one before. The weights must still add up to a whole pose.
TEST_F(ControllerTest, InterruptionsBeyondTheFourPlayingStatesStillBlendAWholePose)
{
    AnimatorController& controller = MakeController("Busy");
    AnimatorControllerLayer layer;
    const char* names[] = {"A", "B", "C"};
    for (int i = 0; i < 3; ++i)
    {
        AddParameter(controller, std::string("To") + names[i], AnimatorParameterType::Trigger);
        layer.states.push_back(ClipState(
            names[i], PoseClip(std::string("Pose") + names[i], "Hips", {static_cast<float>(i), 2.0F, 0.0F})));
        AnimatorTransition to = To(names[i], 1.0F);
        to.conditions.push_back(When(std::string("To") + names[i], ConditionMode::If));
        // Any-state transitions apply whichever state is current, so every trigger can interrupt
        // at once.
        layer.anyStateTransitions.push_back(to);
    }
    controller.layers.push_back(layer);
    animator = Animate(model, &controller);
    Step();
    // Six long fades started two frames apart: more states than are kept playing.
    for (const char* next : {"ToB", "ToC", "ToA", "ToB", "ToC", "ToA"})
    {
        animator->SetTrigger(next);
        Step(2);
        // Every clip holds the hips at height 2; a blend short of a whole pose would sink them
        // towards the rest pose at 1.
        EXPECT_NEAR(Bone(model, "Hips")->GetLocalPosition().y, 2.0F, 1e-4F) << "after " << next;
    }
}

// A blend tree's clip weights are worked out again only when its parameters changed; its length
// and the time it plays at must still be those of the weights computed afresh every frame, with
// the parameters changed or not, in another tree sharing a parameter, after a trigger changed the
// state, and for values that are not numbers or are negative zero.
TEST_F(ControllerTest, BlendTreeLengthsFollowTheirParametersAsIfComputedEveryFrame)
{
    AnimatorController& controller = MakeController("Trees");
    AddParameter(controller, "X", AnimatorParameterType::Float);
    AddParameter(controller, "Y", AnimatorParameterType::Float);
    AddParameter(controller, "Crawl", AnimatorParameterType::Trigger);
    AddParameter(controller, "Stand", AnimatorParameterType::Trigger);
    // Makes a clip that lasts `length` seconds. A tree uses either thresholds or positions, so
    // callers pass a neutral value for the other.
    auto child = [&](const std::string& name, float length, float threshold, Vector2 position)
    {
        BlendTreeChild made;
        made.clip.asset = Ref<AnimationClip>(&PoseClip(name, "Hips", {length, 1.0F, 0.0F}, length));
        made.threshold = threshold;
        made.position = position;
        return made;
    };
    AnimatorState move;
    move.name = "Move";
    move.blendTree.type = BlendTreeType::Freeform2D;
    move.blendTree.parameter = "X";
    move.blendTree.parameterY = "Y";
    move.blendTree.children = {child("Still", 1.0F, 0.0F, {0.0F, 0.0F}),
                               child("Side", 2.0F, 0.0F, {1.0F, 0.0F}),
                               child("Ahead", 4.0F, 0.0F, {0.0F, 1.0F})};
    AnimatorState crawl;
    crawl.name = "Crawl";
    crawl.blendTree.parameter = "X";
    crawl.blendTree.children = {child("Slow", 1.0F, 0.0F, {}), child("Quick", 3.0F, 1.0F, {})};
    AnimatorTransition toCrawl = To("Crawl");
    toCrawl.conditions.push_back(When("Crawl", ConditionMode::If));
    move.transitions.push_back(toCrawl);
    AnimatorTransition toMove = To("Move");
    toMove.conditions.push_back(When("Stand", ConditionMode::If));
    crawl.transitions.push_back(toMove);
    AnimatorControllerLayer layer;
    layer.states = {move, crawl};
    controller.layers.push_back(layer);
    // Clip lengths in the same order as the trees' children; the two must be changed together, or
    // the reference lengths go wrong.
    const std::vector<float> moveLengths{1.0F, 2.0F, 4.0F};
    const std::vector<float> crawlLengths{1.0F, 3.0F};
    // The reference: a length averaged by weights computed anew on each call. In Crawl at x = 0.25
    // it is 0.75 · 1 + 0.25 · 3 = 1.5 s. A sum that isn't above zero, or isn't a number, becomes
    // 1, so the time step can be divided by it.
    auto fresh = [](const BlendTree& tree, const std::vector<float>& lengths, float x, float y)
    {
        std::vector<float> weights(tree.children.size());
        tree.ComputeWeights(x, y, weights.data());
        float length = 0.0F;
        for (std::size_t i = 0; i < weights.size(); ++i)
            length += weights[i] * lengths[i];
        return length > 0.0F ? length : 1.0F;
    };

    // Used directly, without an animator or bones, so the test decides exactly when parameters
    // change and time advances.
    ControllerInstance instance(controller);
    const std::int32_t x = AnimationHash("X");
    const std::int32_t y = AnimationHash("Y");
    struct Frame
    {
        float x, y;
        const char* trigger;
    };
    const float nan = std::nanf("");
    // Repeated rows cover unchanged parameters. NaN compares unequal even to itself, and -0.0
    // compares equal to 0.0, so both are edge cases for detecting a change by comparison.
    const Frame frames[] = {
        {0.5F, 0.0F, nullptr},  {0.5F, 0.0F, nullptr},  {1.0F, 0.0F, nullptr},
        {0.5F, 0.0F, nullptr},  {0.5F, 0.7F, nullptr},  {0.5F, 0.7F, nullptr},
        {0.5F, 0.2F, nullptr}, // Y alone changes
        {0.25F, 0.2F, "Crawl"}, {0.25F, 0.2F, nullptr}, {0.75F, 0.9F, nullptr},
        {0.75F, 0.9F, "Stand"}, // back in Move, whose parameters changed while it was not playing
        {nan, 0.9F, nullptr},   {nan, 0.9F, nullptr},   {-0.0F, 0.0F, nullptr},
        {0.0F, 0.0F, nullptr},  {0.4F, 0.4F, nullptr},
    };
    const float delta = 1.0F / 60.0F;
    double expected = instance.GetCurrentStateInfo(0).normalizedTime;
    for (std::size_t f = 0; f < std::size(frames); ++f)
    {
        const Frame& frame = frames[f];
        instance.SetFloat(x, frame.x);
        instance.SetFloat(y, frame.y);
        // Read before advancing, since the trigger below may change the state within this frame.
        const bool inMove = instance.GetCurrentStateName(0) == "Move";
        const float length =
            inMove ? fresh(controller.layers[0].states[0].blendTree, moveLengths, frame.x, frame.y)
                   : fresh(controller.layers[0].states[1].blendTree, crawlLengths, frame.x, 0.0F);
        // The length must follow the parameters as soon as they are set, without waiting for
        // `Advance`. The comparison is exact, so the lengths have to agree to the last bit.
        EXPECT_EQ(instance.GetCurrentStateInfo(0).length, length) << "frame " << f << ", read before playing";
        if (frame.trigger != nullptr)
            instance.SetTrigger(AnimationHash(frame.trigger));
        instance.Advance(delta);
        // Normalized time grows by the frame's seconds divided by the tree's length: at 1.5 s, a
        // frame adds 1/60 / 1.5, about 0.0111. The sum is kept in double, since it is compared
        // exactly below.
        expected += static_cast<double>(delta) * 1.0F / length;
        if (frame.trigger != nullptr)
        {
            // The state entered starts at its offset and has its own weights from the start.
            EXPECT_NE(instance.GetCurrentStateName(0) == "Move", inMove) << "frame " << f;
            // The count restarts from the entered state's own time, so later frames are checked
            // against that state alone.
            expected = instance.GetCurrentStateInfo(0).normalizedTime;
            continue;
        }
        EXPECT_EQ(instance.GetCurrentStateInfo(0).normalizedTime, expected) << "frame " << f;
    }
}

// The children sit at thresholds 0 and 1 and hold the hips at x = 0 and 2. NaN must select the
// first child entirely, as a value of 0 would.
TEST_F(ControllerTest, ABlendParameterThatIsNotANumberCountsAsZero)
{
    AnimatorController& controller = MakeController("Speeds");
    AddParameter(controller, "Speed", AnimatorParameterType::Float);
    AnimatorState move;
    move.name = "Move";
    move.blendTree.parameter = "Speed";
    for (int i = 0; i < 2; ++i)
    {
        BlendTreeChild child;
        child.clip.asset =
            Ref<AnimationClip>(&PoseClip("Speed" + std::to_string(i), "Hips", {2.0F * i, 1.0F, 0.0F}));
        child.threshold = static_cast<float>(i);
        move.blendTree.children.push_back(child);
    }
    AnimatorControllerLayer layer;
    layer.states.push_back(move);
    controller.layers.push_back(layer);
    animator = Animate(model, &controller);
    animator->SetFloat("Speed", std::nanf(""));
    Step();
    // This also fails if NaN reaches the bone, since NaN equals nothing.
    EXPECT_FLOAT_EQ(HipsX(), 0.0F);
}

} // namespace
} // namespace Engine::Testing
