/*
 * Checks how animation events travel from a clip to component methods, and that a world told not
 * to pose its bones still yields the same events, parameters and states. The set-up binds two
 * event names to methods of a listener component; a test then plays clips with events through a
 * controller or a graph, steps the world and reads what the listener stored. The comparing tests
 * run one scenario through a local play function, posed and then unposed, and compare the two
 * records. The pose switch belongs to the world, so play sets it before it makes its model.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/animation/AnimationEventMethods.h"
#include "engine/animation/AnimationGraph.h"
#include "engine/animation/AnimationSystem.h"
#include "tests/engine/animation/AnimationFixture.h"

namespace Engine::Testing
{
namespace
{

// Steps of clips weighing less than this are ignored, as a character's step receiver does.
constexpr float STEP_WEIGHT = 0.4F;

// Receives events in two forms: OnStep takes the whole event, so it can read the clip and its
// blend weight, while OnShake takes just the event's float argument. Tests read the public fields
// after stepping, and clear the lists themselves when they want a single frame's events.
class StepListener : public Component
{
    ENGINE_COMPONENT(StepListener, Component)

public:
    struct Heard
    {
        std::string clip;
        float weight;
    };
    void OnStep(const AnimationEvent& event)
    {
        // Stored before the threshold test, so heard also holds the light events that steps leaves
        // out: weights 0.7 and 0.3 add 2 entries to heard but 1 to steps.
        heard.push_back({event.clip->GetName(), event.clipWeight});
        if (event.clipWeight >= STEP_WEIGHT)
            ++steps;
    }
    void OnShake(float strength) { shakes.push_back(strength); }

    std::vector<Heard> heard;
    std::vector<float> shakes;
    int steps = 0;
};

class AnimationEventTest : public AnimationFixture
{
protected:
    void SetUp() override
    {
        AnimationFixture::SetUp();
        AnimationEventMethods::Register<StepListener>("Event_Step", &StepListener::OnStep);
        AnimationEventMethods::Register<StepListener>("Event_Shake", &StepListener::OnShake);
        model = MakeModel();
    }

    // Starts from a looping one-second clip that holds the hips at their rest position, then adds
    // a step at 0.5 s. At 60 frames a second that falls around frame 30, which is why tests step
    // 31 frames to be past it. The reference stays good while more clips are made, because the
    // fixture holds clips through pointers.
    AnimationClip& WalkWithStep(const std::string& name)
    {
        AnimationClip& clip = PoseClip(name, "Hips", {0.0F, 1.0F, 0.0F}, 1.0F, true);
        clip.events.push_back({0.5F, "Event_Step", 0.0F});
        return clip;
    }

    GameObject* model = nullptr;
};

TEST_F(AnimationEventTest, EventsCarryTheirClipsBlendWeight)
{
    AnimatorController& controller = MakeController("Walks");
    AddParameter(controller, "Speed", AnimatorParameterType::Float);
    AnimatorState walk;
    walk.name = "Walk";
    walk.blendTree.parameter = "Speed";
    for (const char* name : {"Slow", "Fast", "Faded"})
    {
        BlendTreeChild child;
        child.clip.asset = Ref<AnimationClip>(&WalkWithStep(name));
        // The size before the push gives thresholds 0, 1 and 2. Speed 0.3 lies between the first
        // two, so Slow weighs 1 - 0.3 = 0.7, Fast 0.3 and Faded 0.
        child.threshold = static_cast<float>(walk.blendTree.children.size());
        walk.blendTree.children.push_back(child);
    }
    AnimatorControllerLayer layer;
    layer.states.push_back(walk);
    controller.layers.push_back(layer);
    Animator* animator = Animate(model, &controller);
    auto* listener = model->AddComponent<StepListener>();
    animator->SetFloat("Speed", 0.3F);

    Step(31); // just past half a second
    ASSERT_EQ(listener->heard.size(), 2U) << "the clip at weight 0 raises nothing";
    EXPECT_EQ(listener->heard[0].clip, "Slow");
    EXPECT_NEAR(listener->heard[0].weight, 0.7F, 1e-5F);
    EXPECT_EQ(listener->heard[1].clip, "Fast");
    EXPECT_NEAR(listener->heard[1].weight, 0.3F, 1e-5F);
    EXPECT_EQ(listener->steps, 1) << "the faded-out step is below the threshold";

    // Frame 91 stands at about 1.52 s, past the second step at 1.5 s and short of the third at 2.5
    // s. Slow and Fast add one entry apiece: 2 + 2 = 4.
    Step(60); // one more cycle: each step once more
    EXPECT_EQ(listener->heard.size(), 4U);
}

TEST_F(AnimationEventTest, FloatArgumentReachesTheMethodAndMissingReceiversWarnOnce)
{
    AnimationClip& clip = PoseClip("Land", "Hips", {0.0F, 1.0F, 0.0F}, 1.0F, true);
    clip.events.push_back({0.0F, "Event_Shake", 2.5F});
    // The set-up registers no method under this name. The event comes at 0.25 s and again at 1.25
    // s, so a count of 1 in the log shows that the repeat is kept quiet.
    clip.events.push_back({0.25F, "Event_Nobody", 0.0F});
    auto* animator = model->AddComponent<Animator>();
    auto* listener = model->AddComponent<StepListener>();
    AnimationGraph graph("Events");
    graph.SetOutputSource(graph.CreateClipNode(clip));
    graph.SetOutputAnimator(animator);
    Step(1);
    EXPECT_EQ(listener->shakes, std::vector<float>{2.5F}) << "an event at time 0 fires on the first frame";
    // 121 frames make about 2.02 s. The shake at time 0 has then come at the start and at the
    // wraps at 1 s and 2 s, three times in total.
    Step(120);
    EXPECT_EQ(listener->shakes.size(), 3U) << "and again at each wrap";
    EXPECT_EQ(
        CapturedLog().CountContaining("Animation event Event_Nobody of clip Land has no receiver on Model"),
        1U);
}

// A world nobody draws leaves the bones alone; everything the game reads from its animators
// (events, parameters set by curves, the states they lead to, the time) is the same as when
// the bones are posed, and posing again starts from the animator's own time.
TEST_F(AnimationEventTest, WithoutPosedBonesEventsCurvesAndStatesAreUnchanged)
{
    AnimatorController& controller = MakeController("Leans");
    AddParameter(controller, "Lean", AnimatorParameterType::Float);
    AnimationClip& walk = WalkWithStep("Walk");
    // PoseClip left two keys that hold the hips still. An empty track replaces them, so the new
    // keys alone move x from 0 to 2 in one second and a posed hip differs from the rest position.
    walk.tracks[0].position = KeyframeTrack();
    walk.tracks[0].position.AddKey(0.0F, Vector3(0.0F, 1.0F, 0.0F));
    walk.tracks[0].position.AddKey(1.0F, Vector3(2.0F, 1.0F, 0.0F));
    ParameterCurve lean;
    lean.parameter = "Lean";
    // Lean rises in step with clip time and passes 0.6 shortly after frame 36, between the 31 and
    // 45 frame runs below.
    lean.curve.AddKey(0.0F, 0.0F);
    lean.curve.AddKey(1.0F, 1.0F);
    walk.curves.push_back(lean);
    AnimatorControllerLayer layer;
    layer.states.push_back(ClipState("Walk", walk));
    layer.states.push_back(ClipState("Leaning", PoseClip("Leaning", "Hips", {0.0F, 3.0F, 0.0F})));
    // The curve, not game code, leads to the second state.
    AnimatorTransition leans = To("Leaning", 0.25F);
    leans.conditions.push_back(When("Lean", ConditionMode::Greater, 0.6F));
    layer.states[0].transitions.push_back(leans);
    // The transition has to be on the layer's state by now: the layer is copied into the
    // controller here, and a later change to the local one would not reach it.
    controller.layers.push_back(layer);

    struct Seen
    {
        std::size_t events;
        float lean;
        bool leaning;
        double normalizedTime;
        Vector3 hips;
    };
    auto play = [&](bool posed, int frames)
    {
        AnimationSystem::SetPosesBones(GetWorld(), posed);
        GameObject* walker = MakeModel(posed ? "Posed" : "Unposed");
        Animator* animator = Animate(walker, &controller);
        auto* listener = walker->AddComponent<StepListener>();
        Step(frames);
        const AnimatorStateInfo state = animator->GetCurrentStateInfo(0);
        Seen seen{listener->heard.size(), animator->GetFloat("Lean"), state.IsName("Leaning"),
                  state.normalizedTime, Bone(walker, "Hips")->GetLocalPosition()};
        // Removed at once, so that the next run has no second walker animating beside it. What
        // seen holds was copied out beforehand.
        GetWorld().DestroyImmediate(walker);
        return seen;
    };
    // The lengths fall before the step, just after it, during the change to Leaning and after that
    // change: 20 frames are 0.33 s, 31 are 0.52 s, 45 are 0.75 s and 70 are 1.17 s.
    for (int frames : {20, 31, 45, 70})
    {
        const Seen posed = play(true, frames);
        const Seen unposed = play(false, frames);
        // Compared without a tolerance, so even a rounding difference between the two runs fails.
        EXPECT_EQ(unposed.events, posed.events) << frames;
        EXPECT_EQ(unposed.lean, posed.lean) << frames;
        EXPECT_EQ(unposed.leaning, posed.leaning) << frames;
        EXPECT_EQ(unposed.normalizedTime, posed.normalizedTime) << frames;
        EXPECT_EQ(unposed.hips, Vector3(0.0F, 1.0F, 0.0F)) << "the model's rest pose, " << frames;
        EXPECT_NE(posed.hips, unposed.hips) << frames;
    }

    // Posed again from the next step, where the animator's own time has got to.
    AnimationSystem::SetPosesBones(GetWorld(), false);
    Animator* animator = Animate(model, &controller);
    Step(30);
    EXPECT_EQ(Bone(model, "Hips")->GetLocalPosition(), Vector3(0.0F, 1.0F, 0.0F));
    AnimationSystem::SetPosesBones(GetWorld(), true);
    Step();
    // Time ran on during the 30 unposed frames, so x is 2 * 31 / 60 = 1.033; a clock restarted on
    // posing would give about 0.033. Lean is about 0.52 here, under 0.6, so the state is still
    // Walk.
    EXPECT_NEAR(Bone(model, "Hips")->GetLocalPosition().x, 2.0F * 31.0F / 60.0F, 1e-3F);
    EXPECT_TRUE(animator->GetCurrentStateInfo(0).IsName("Walk"));
}

// Without bones to pose and without parameter curves nothing is sampled at all; the clips'
// events still fire on the same frames with the same weights as in a posed world, with the
// blend parameter changing or holding, in a state without events and one entered by a trigger.
TEST_F(AnimationEventTest, WithNothingToSampleEventsFireAsWhenPosed)
{
    AnimatorController& controller = MakeController("Paces");
    AddParameter(controller, "Speed", AnimatorParameterType::Float);
    AddParameter(controller, "Rest", AnimatorParameterType::Trigger);
    AddParameter(controller, "Go", AnimatorParameterType::Trigger);
    std::vector<AnimationClip*> walks;
    for (const char* name : {"Amble", "Stride"})
    {
        walks.push_back(&WalkWithStep(name));
        // Added after the step although it comes earlier in the clip, so the list is not in time
        // order: 0.5 s, then 0.2 s.
        walks.back()->events.push_back({0.2F, "Event_Shake", 1.0F});
    }
    const AnimatorState walk = TreeState("Walk", "Speed", walks);
    AnimatorControllerLayer layer;
    layer.states.push_back(walk);
    layer.states.push_back(ClipState("Rest", PoseClip("Resting", "Hips", {0.0F, 1.0F, 0.0F})));
    AnimatorTransition rest = To("Rest", 0.2F);
    rest.conditions.push_back(When("Rest", ConditionMode::If));
    layer.states[0].transitions.push_back(rest);
    AnimatorTransition go = To("Walk", 0.3F);
    go.conditions.push_back(When("Go", ConditionMode::If));
    layer.states[1].transitions.push_back(go);
    controller.layers.push_back(layer);

    // One event with the frame it was heard in. A shake is stored with the word shake for the clip
    // and its strength in place of the weight.
    struct Heard
    {
        int frame;
        std::string clip;
        float weight;
        bool operator==(const Heard&) const = default;
    };
    auto play = [&](bool posed)
    {
        AnimationSystem::SetPosesBones(GetWorld(), posed);
        GameObject* walker = MakeModel(posed ? "Posed" : "Unposed");
        Animator* animator = Animate(walker, &controller);
        auto* listener = walker->AddComponent<StepListener>();
        std::vector<Heard> heard;
        for (int frame = 0; frame < 240; ++frame)
        {
            // Speed eases from 0 to 1 over the first second, then holds.
            animator->SetFloat("Speed", std::min(1.0F, static_cast<float>(frame) / 60.0F));
            // Triggers are set before the step so that the same frame can act on them. Rest comes
            // at 100 / 60 = 1.67 s and Go at 2.5 s, both after Speed has reached 1 at frame 60.
            if (frame == 100)
                animator->SetTrigger("Rest");
            if (frame == 150)
                animator->SetTrigger("Go");
            listener->heard.clear();
            listener->shakes.clear();
            Step();
            for (const StepListener::Heard& one : listener->heard)
                heard.push_back({frame, one.clip, one.weight});
            for (float strength : listener->shakes)
                heard.push_back({frame, "shake", strength});
        }
        GetWorld().DestroyImmediate(walker);
        return heard;
    };
    const std::vector<Heard> posed = play(true);
    const std::vector<Heard> unposed = play(false);
    // Keeps two empty or nearly empty records from passing as equal.
    EXPECT_GT(posed.size(), 8U);
    ASSERT_EQ(unposed.size(), posed.size());
    for (std::size_t i = 0; i < posed.size(); ++i)
    {
        EXPECT_EQ(unposed[i], posed[i])
            << i << ": frame " << posed[i].frame << " " << posed[i].clip << " " << posed[i].weight
            << " / frame " << unposed[i].frame << " " << unposed[i].clip << " " << unposed[i].weight;
    }
}

// A world that poses no bones skips an evaluation that can give nothing (no curves, no clip with
// events, every clip bound); as soon as a clip with events or curves joins the graph, or leaves
// it again, everything read is the same as in a posed world frame by frame.
TEST_F(AnimationEventTest, AnEvaluationThatCanGiveNothingIsLeftOutOnlyWhileNothingCouldCome)
{
    AnimatorController& controller = MakeController("Quiet");
    AddParameter(controller, "Speed", AnimatorParameterType::Float);
    AddParameter(controller, "Lean", AnimatorParameterType::Float);
    AddParameter(controller, "Sit", AnimatorParameterType::Trigger);
    // The two clips last 1 s and 2 s and have neither events nor curves, so this state alone gives
    // an unposed evaluation nothing to report.
    const AnimatorState walk = TreeState("Walk", "Speed",
                                         {&PoseClip("Quiet0", "Hips", {0.0F, 1.0F, 0.0F}, 1.0F),
                                          &PoseClip("Quiet1", "Hips", {1.0F, 1.0F, 0.0F}, 2.0F)});
    AnimatorControllerLayer layer;
    layer.states.push_back(walk);
    layer.states.push_back(ClipState("Sit", PoseClip("Sitting", "Hips", {0.0F, 0.5F, 0.0F})));
    AnimatorTransition sit = To("Sit", 0.25F);
    sit.conditions.push_back(When("Sit", ConditionMode::If));
    layer.states[0].transitions.push_back(sit);
    controller.layers.push_back(layer);
    AnimationClip& stepping = WalkWithStep("Stepping");
    AnimationClip& leaning = PoseClip("Leaning", "Spine", {0.0F, 0.2F, 0.0F}, 1.0F, true);
    ParameterCurve lean;
    lean.parameter = "Lean";
    lean.curve.AddKey(0.0F, 0.0F);
    lean.curve.AddKey(1.0F, 1.0F);
    leaning.curves.push_back(lean);

    struct Seen
    {
        std::vector<std::string> heard;
        float lean;
        std::string state;
        double time;
        bool operator==(const Seen&) const = default;
    };
    auto play = [&](bool posed)
    {
        AnimationSystem::SetPosesBones(GetWorld(), posed);
        GameObject* walker = MakeModel(posed ? "Posed" : "Unposed");
        auto* animator = walker->AddComponent<Animator>();
        auto* listener = walker->AddComponent<StepListener>();
        AnimationGraph graph("Layers");
        const AnimationNodeId base = graph.CreateControllerNode(controller);
        const AnimationNodeId mixer = graph.CreateMixerNode(2);
        graph.Connect(base, mixer, 0);
        graph.SetOutputSource(mixer);
        graph.SetOutputAnimator(animator);
        AnimationNodeId over;
        std::vector<Seen> seen;
        for (int frame = 0; frame < 220; ++frame)
        {
            animator->SetFloat("Speed", frame < 60 ? static_cast<float>(frame) / 60.0F : 1.0F);
            // Stepping is in the graph for frames 20 to 119 and leaning for 130 to 189, which
            // leaves stretches before, between and after them with input 1 empty.
            if (frame == 20 || frame == 130)
            {
                over = graph.CreateClipNode(frame == 20 ? stepping : leaning);
                graph.Connect(over, mixer, 1, 0.6F);
            }
            // Destroying the node also frees input 1 of the mixer, which the next Connect relies
            // on. over holds a dead id until it is assigned again.
            if (frame == 120 || frame == 190)
                graph.DestroyNode(over);
            if (frame == 160)
                animator->SetTrigger("Sit");
            listener->heard.clear();
            Step();
            Seen now{{},
                     animator->GetFloat("Lean"),
                     graph.GetController(base)->GetCurrentStateName(0),
                     animator->GetCurrentStateInfo(0).normalizedTime};
            for (const StepListener::Heard& one : listener->heard)
                now.heard.push_back(one.clip + " " + std::to_string(one.weight));
            seen.push_back(now);
        }
        graph.SetOutputAnimator(nullptr);
        GetWorld().DestroyImmediate(walker);
        return seen;
    };
    const std::vector<Seen> posed = play(true);
    const std::vector<Seen> unposed = play(false);
    ASSERT_EQ(unposed.size(), posed.size());
    int steps = 0;
    for (std::size_t frame = 0; frame < posed.size(); ++frame)
    {
        EXPECT_EQ(unposed[frame], posed[frame]) << "frame " << frame;
        steps += static_cast<int>(posed[frame].heard.size());
    }
    // The clip plays for 100 frames, or 1.67 s, which takes in its steps at 0.5 s and 1.5 s.
    EXPECT_EQ(steps, 2) << "the stepping clip steps once a second while it plays";
    EXPECT_GT(posed[150].lean, 0.0F) << "the leaning clip's curve reaches the parameter";
    EXPECT_EQ(posed[200].state, "Sit");
}

} // namespace
} // namespace Engine::Testing
