/*
 * Checks that events placed on clips reach methods of a component on the animated model, with the
 * right weight, argument and count. SetUp ties the function names used in clips to StepListener
 * methods, the tests play clips through a blend tree or a bare graph, and the listener records
 * what arrives. Expected counts come from stepping whole frames of 1/60 s past the event times.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/animation/AnimationEventMethods.h"
#include "tests/engine/animation/AnimationFixture.h"

namespace Engine::Testing
{
namespace
{

// Steps of clips weighing less than this are ignored, as a character's step receiver does.
constexpr float STEP_WEIGHT = 0.4F;

class StepListener : public Component
{
    ENGINE_COMPONENT(StepListener, Component)

public:
    struct Heard
    {
        std::string clip;
        float weight;
    };
    // Every event is recorded, even a faint one, but only those weighing at least STEP_WEIGHT
    // count as steps. A test can so tell an event that was never raised from one the receiver
    // ignored.
    void OnStep(const AnimationEvent& event)
    {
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
        // One handler takes the whole event and the other just its float, so both accepted
        // signatures are exercised. An event whose name is not registered finds no receiver.
        AnimationEventMethods::Register<StepListener>("Event_Step", &StepListener::OnStep);
        AnimationEventMethods::Register<StepListener>("Event_Shake", &StepListener::OnShake);
        model = MakeModel();
    }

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
        // The child count before the push serves as the threshold, giving Slow 0, Fast 1 and Faded
        // 2.
        child.threshold = static_cast<float>(walk.blendTree.children.size());
        walk.blendTree.children.push_back(child);
    }
    AnimatorControllerLayer layer;
    layer.states.push_back(walk);
    controller.layers.push_back(layer);
    Animator* animator = Animate(model, &controller);
    auto* listener = model->AddComponent<StepListener>();
    // 0.3 lies between Slow at 0 and Fast at 1, which gives weights of 0.7 and 0.3 and leaves
    // Faded at 0.
    animator->SetFloat("Speed", 0.3F);

    Step(31); // just past half a second
    ASSERT_EQ(listener->heard.size(), 2U) << "the clip at weight 0 raises nothing";
    EXPECT_EQ(listener->heard[0].clip, "Slow");
    EXPECT_NEAR(listener->heard[0].weight, 0.7F, 1e-5F);
    EXPECT_EQ(listener->heard[1].clip, "Fast");
    EXPECT_NEAR(listener->heard[1].weight, 0.3F, 1e-5F);
    EXPECT_EQ(listener->steps, 1) << "the faded-out step is below the threshold";

    Step(60); // one more cycle: each step once more
    EXPECT_EQ(listener->heard.size(), 4U);
}

TEST_F(AnimationEventTest, FloatArgumentReachesTheMethodAndMissingReceiversWarnOnce)
{
    AnimationClip& clip = PoseClip("Land", "Hips", {0.0F, 1.0F, 0.0F}, 1.0F, true);
    clip.events.push_back({0.0F, "Event_Shake", 2.5F});
    clip.events.push_back({0.25F, "Event_Nobody", 0.0F});
    auto* animator = model->AddComponent<Animator>();
    auto* listener = model->AddComponent<StepListener>();
    AnimationGraph graph("Events");
    graph.SetOutputSource(graph.CreateClipNode(clip));
    graph.SetOutputAnimator(animator);
    Step(1);
    EXPECT_EQ(listener->shakes, std::vector<float>{2.5F}) << "an event at time 0 fires on the first frame";
    // 121 frames are just over two seconds, so the event at time 0 has fired at the start and at
    // the wraps after one and two seconds.
    Step(120);
    EXPECT_EQ(listener->shakes.size(), 3U) << "and again at each wrap";
    // Event_Nobody came due at 0.25 s and again at 1.25 s, but the log holds a single warning.
    EXPECT_EQ(
        CapturedLog().CountContaining("Animation event Event_Nobody of clip Land has no receiver on Model"),
        1U);
}

} // namespace
} // namespace Engine::Testing
