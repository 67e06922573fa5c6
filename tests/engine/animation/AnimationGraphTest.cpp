/*
 * Checks the animation graph as a tree of clip, mixer and controller nodes: how connections are
 * made, refused and rewired, how node ids and clocks behave, and how a graph takes over an
 * animator and gives it back. Tests that play a graph connect nodes to numbered inputs, name one
 * node as the output source and bind the graph to the animator. Stepping the world then writes a
 * pose, and the hips' position or turn shows which weights, masks and times were applied. The
 * controller tests also follow how parameters set on the animator reach the nodes.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/animation/AnimationGraph.h"
#include "tests/engine/animation/AnimationFixture.h"

namespace Engine::Testing
{
namespace
{

class AnimationGraphTest : public AnimationFixture
{
protected:
    float HipsX() const { return Bone(model, "Hips")->GetLocalPosition().x; }
    // Makes a clip node that holds the hips at x, so that HipsX after a step shows how much of an
    // input arrived. The node is made in graph, which must not have been reset.
    AnimationNodeId At(float x)
    {
        return graph->CreateClipNode(PoseClip("At" + std::to_string(x), "Hips", {x, 1.0F, 0.0F}));
    }

    void SetUp() override
    {
        AnimationFixture::SetUp();
        model = MakeModel();
        animator = model->AddComponent<Animator>();
    }
    void TearDown() override
    {
        // The graph goes first, while the world and the animator it may be bound to still exist.
        // Where a test has already reset it, this does nothing.
        graph.reset();
        AnimationFixture::TearDown();
    }

    GameObject* model = nullptr;
    Animator* animator = nullptr;
    std::unique_ptr<AnimationGraph> graph = std::make_unique<AnimationGraph>("Character Graph");
};

TEST_F(AnimationGraphTest, MixerLaysWeightedInputsOverTheBase)
{
    const AnimationNodeId mixer = graph->CreateMixerNode(3);
    ASSERT_TRUE(graph->Connect(At(0.0F), mixer, 0));
    ASSERT_TRUE(graph->Connect(At(2.0F), mixer, 1, 0.5F));
    ASSERT_TRUE(graph->Connect(At(4.0F), mixer, 2, 0.25F));
    graph->SetOutputSource(mixer);
    graph->SetOutputAnimator(animator);
    Step();
    // (0 → 2 by 0.5) = 1, then → 4 by 0.25 = 1.75.
    EXPECT_NEAR(HipsX(), 1.75F, 1e-5F);
    // Weight 0 leaves the result of the lower inputs as it was, so x falls back to 1. Inputs are
    // laid over one another in order, not averaged: sharing out weights of 1, 0.5 and 0.25 would
    // have given 2 / 1.75 = 1.14 above, not 1.75.
    graph->SetInputWeight(mixer, 2, 0.0F);
    Step();
    EXPECT_NEAR(HipsX(), 1.0F, 1e-5F);
}

TEST_F(AnimationGraphTest, InputMaskLimitsAnInputToItsBones)
{
    AnimationClip& base = MakeClip("Base", true);
    AnimationClip& over = MakeClip("Over", true);
    // Both clips turn the same two bones, so without the mask input 1 at full weight would turn
    // the hips to 80 degrees as well.
    for (const char* bone : {"Hips", "Spine"})
    {
        for (auto [clip, degrees] : {std::pair{&base, 0.0F}, std::pair{&over, 80.0F}})
        {
            BoneTrack track;
            track.bone = bone;
            track.rotation.AddKey(0.0F, Quaternion::AngleAxis(degrees, Vector3::Up()));
            clip->tracks.push_back(track);
        }
    }
    const AnimationNodeId mixer = graph->CreateMixerNode(2);
    graph->Connect(graph->CreateClipNode(base), mixer, 0);
    graph->Connect(graph->CreateClipNode(over), mixer, 1, 1.0F);
    ASSERT_TRUE(graph->SetInputMask(mixer, 1, &MakeMask("Spine", {"Spine"})));
    graph->SetOutputSource(mixer);
    graph->SetOutputAnimator(animator);
    Step();
    EXPECT_NEAR(Yaw(Bone(model, "Hips")->GetLocalRotation()), 0.0F, 1e-3F);
    EXPECT_NEAR(Yaw(Bone(model, "Hips/Spine")->GetLocalRotation()), 80.0F, 1e-3F);
}

TEST_F(AnimationGraphTest, SpliceAndInsertKeepTheReceiversWeight)
{
    // base → item(0) ; item → top(0) at 0.6
    const AnimationNodeId base = At(1.0F);
    const AnimationNodeId item = graph->CreateMixerNode(2);
    const AnimationNodeId own = At(5.0F);
    const AnimationNodeId top = graph->CreateMixerNode(1);
    ASSERT_TRUE(graph->Connect(base, item, 0));
    ASSERT_TRUE(graph->Connect(own, item, 1, 1.0F));
    ASSERT_TRUE(graph->Connect(item, top, 0, 0.6F));

    // Takes item out of the chain: what fed its input 0 now feeds top directly, and top keeps its
    // weight of 0.6 for that input.
    ASSERT_TRUE(graph->Splice(item));
    EXPECT_EQ(graph->GetInput(top, 0), base);
    EXPECT_FLOAT_EQ(graph->GetInputWeight(top, 0), 0.6F);
    EXPECT_TRUE(graph->GetOutput(item).IsNull());
    EXPECT_TRUE(graph->GetInput(item, 0).IsNull());
    EXPECT_EQ(graph->GetInput(item, 1), own) << "the item keeps its own animation";

    // The reverse: item goes between top and base, which fed it. The 0.6 stays on top's input and
    // base enters item at weight 1, so the weight is not applied twice.
    ASSERT_TRUE(graph->InsertBefore(item, top, 0));
    EXPECT_EQ(graph->GetInput(top, 0), item);
    EXPECT_FLOAT_EQ(graph->GetInputWeight(top, 0), 0.6F);
    EXPECT_EQ(graph->GetInput(item, 0), base);
    EXPECT_FLOAT_EQ(graph->GetInputWeight(item, 0), 1.0F);

    ASSERT_TRUE(graph->Disconnect(top, 0));
    EXPECT_TRUE(graph->GetOutput(item).IsNull());
}

TEST_F(AnimationGraphTest, ConnectionsThatWouldBreakTheTreeAreRefused)
{
    const AnimationNodeId a = graph->CreateMixerNode(1);
    const AnimationNodeId b = graph->CreateMixerNode(1);
    const AnimationNodeId c = graph->CreateMixerNode(1);
    ASSERT_TRUE(graph->Connect(a, b, 0));
    EXPECT_FALSE(graph->Connect(a, c, 0)) << "a node feeds one input";
    EXPECT_FALSE(graph->Connect(b, a, 0)) << "a loop";
    EXPECT_FALSE(graph->Connect(c, b, 1)) << "no such input";
    EXPECT_FALSE(graph->Connect(c, c, 0));
    // Succeeds because the refused calls left no trace: c still feeds nothing and the input of a
    // is still free, which gives the chain c, a, b.
    EXPECT_TRUE(graph->Connect(c, a, 0));
}

TEST_F(AnimationGraphTest, DestroyedNodesReadInvalidAndLeaveTheirNeighboursUnconnected)
{
    const AnimationNodeId clip = At(1.0F);
    const AnimationNodeId mixer = graph->CreateMixerNode(1);
    const AnimationNodeId top = graph->CreateMixerNode(1);
    graph->Connect(clip, mixer, 0);
    graph->Connect(mixer, top, 0);
    graph->DestroyNode(mixer);
    EXPECT_FALSE(graph->IsValid(mixer));
    EXPECT_TRUE(graph->GetOutput(clip).IsNull());
    EXPECT_TRUE(graph->GetInput(top, 0).IsNull());
    // The slot is reused, never the id.
    const AnimationNodeId next = graph->CreateMixerNode(1);
    // The index alone does not identify a node: next sits in the same slot as mixer, yet the old
    // id stays invalid, so a kept id cannot reach the newcomer by mistake.
    EXPECT_EQ(next.index, mixer.index);
    EXPECT_FALSE(graph->IsValid(mixer));
    EXPECT_FALSE(graph->Connect(clip, mixer, 0));
    EXPECT_EQ(graph->GetNodeCount(), 3U);
}

TEST_F(AnimationGraphTest, ClipNodeTimeSpeedDurationPauseAndLooping)
{
    AnimationClip& once = TurnClip("Once", "Hips", 0.0F, 90.0F, 0.5F, false);
    const AnimationNodeId node = graph->CreateClipNode(once);
    graph->SetOutputSource(node);
    graph->SetOutputAnimator(animator);
    EXPECT_DOUBLE_EQ(graph->GetDuration(node), 0.5);
    EXPECT_FALSE(graph->IsLooping(node));
    graph->SetSpeed(node, 2.0F);
    Step(12); // 0.2 s at speed 2
    EXPECT_NEAR(graph->GetTime(node), 0.4, 1e-5);
    EXPECT_FALSE(graph->IsDone(node));
    graph->Pause(node);
    Step(6);
    EXPECT_NEAR(graph->GetTime(node), 0.4, 1e-5);
    EXPECT_TRUE(graph->IsPaused(node));
    graph->Play(node);
    // 0.4 s plus 6 frames at speed 2 makes 0.6 s, past the clip's end at 0.5 s.
    Step(6);
    EXPECT_TRUE(graph->IsDone(node));
    EXPECT_NEAR(Yaw(Bone(model, "Hips")->GetLocalRotation()), 90.0F, 1e-3F) << "a one-shot holds its end";

    graph->SetLooping(node, true);
    // Longer than the clip, so the node is not done at 0.625 s, while the pose still wraps at the
    // clip's own 0.5 s: 0.125 / 0.5 * 90 = 22.5 degrees.
    graph->SetDuration(node, 10.0);
    graph->SetTime(node, 0.625);
    // Speed 0 lets the next frame evaluate the pose without moving the time just set.
    graph->SetSpeed(node, 0.0F);
    Step();
    EXPECT_NEAR(Yaw(Bone(model, "Hips")->GetLocalRotation()), 22.5F, 1e-3F) << "looping wraps 0.625 to 0.125";
    EXPECT_FALSE(graph->IsDone(node));
}

TEST_F(AnimationGraphTest, ControllerNodeHasItsOwnStateMachineAndParameters)
{
    AnimatorController& controller = MakeController("Locomotion");
    AddParameter(controller, "MoveForward", AnimatorParameterType::Float);
    AnimatorControllerLayer layer;
    layer.states.push_back(ClipState("Idle", PoseClip("Idle", "Hips", {1.0F, 1.0F, 0.0F})));
    controller.layers.push_back(layer);
    const AnimationNodeId first = graph->CreateControllerNode(controller);
    const AnimationNodeId second = graph->CreateControllerNode(controller);
    const AnimationNodeId mixer = graph->CreateMixerNode(2);
    graph->Connect(first, mixer, 0);
    graph->Connect(second, mixer, 1, 0.0F);
    graph->SetOutputSource(mixer);
    graph->SetOutputAnimator(animator);
    // The animator's parameters reach every controller node; one node's own do not reach the other.
    animator->SetFloat("MoveForward", 0.5F);
    EXPECT_FLOAT_EQ(graph->GetController(first)->GetFloat(AnimationHash("MoveForward")), 0.5F);
    EXPECT_FLOAT_EQ(graph->GetController(second)->GetFloat(AnimationHash("MoveForward")), 0.5F);
    // Written straight into one node, past the animator. second is under input 1, so the animator,
    // which reads from the main controller under input 0, still gives 0.5.
    graph->GetController(second)->SetFloat(AnimationHash("MoveForward"), 0.9F);
    EXPECT_FLOAT_EQ(animator->GetFloat("MoveForward"), 0.5F) << "read from the main controller";
    EXPECT_EQ(animator->GetControllerInstance(), graph->GetController(first));
    Step(30);
    graph->SetTime(second, graph->GetController(first)->GetTime());
    EXPECT_NEAR(graph->GetController(second)->GetTime(), 0.5, 1e-4);
}

TEST_F(AnimationGraphTest, BindingReplacesTheAnimatorsOwnGraphAndDestroyingTheGraphGivesItBack)
{
    AnimatorController& controller = MakeController("Own");
    AnimatorControllerLayer layer;
    layer.states.push_back(ClipState("Idle", PoseClip("Idle", "Hips", {7.0F, 1.0F, 0.0F})));
    controller.layers.push_back(layer);
    animator->SetController(&controller);
    // The x of the hips tells which source is in charge: 7 for the animator's own controller, 2
    // for the first graph and 3 for the second.
    Step();
    EXPECT_NEAR(HipsX(), 7.0F, 1e-5F);
    graph->SetOutputSource(At(2.0F));
    graph->SetOutputAnimator(animator);
    EXPECT_TRUE(animator->HasBoundGraph());
    EXPECT_EQ(animator->GetGraph(), graph.get());
    Step();
    EXPECT_NEAR(HipsX(), 2.0F, 1e-5F);

    // A second graph takes over; the first is told it has no animator any more.
    AnimationGraph other("Other");
    other.SetOutputSource(other.CreateClipNode(PoseClip("AtThree", "Hips", {3.0F, 1.0F, 0.0F})));
    other.SetOutputAnimator(animator);
    EXPECT_EQ(graph->GetOutputAnimator(), nullptr);
    Step();
    EXPECT_NEAR(HipsX(), 3.0F, 1e-5F);

    other.SetOutputAnimator(nullptr);
    graph.reset();
    EXPECT_FALSE(animator->HasBoundGraph());
    Step();
    EXPECT_NEAR(HipsX(), 7.0F, 1e-5F);
}

TEST_F(AnimationGraphTest, AnimatorDestroyedFirstLeavesTheGraphUnbound)
{
    graph->SetOutputSource(At(2.0F));
    graph->SetOutputAnimator(animator);
    // The animator goes along with the model, so both pointers in the fixture dangle from here on
    // and HipsX must not be called.
    GetWorld().DestroyImmediate(model);
    EXPECT_EQ(graph->GetOutputAnimator(), nullptr);
    graph.reset(); // nothing left to unbind
    Step();
}

TEST_F(AnimationGraphTest, PostPoseHookRunsAfterThePoseForEachIKLayer)
{
    AnimatorController& controller = MakeController("IK");
    for (int i = 0; i < 3; ++i)
    {
        AnimatorControllerLayer layer;
        layer.name = "Layer" + std::to_string(i);
        // Layer 2 alone asks for the pass, yet the hook is expected for layers 0 and 2: the first
        // layer gets it without asking, and layer 1 is skipped.
        layer.ikPass = i == 2;
        layer.states.push_back(
            ClipState("Idle", PoseClip("Idle" + std::to_string(i), "Hips", {1.0F, 1.0F, 0.0F})));
        controller.layers.push_back(layer);
    }
    animator->SetController(&controller);
    std::vector<int> layers;
    std::vector<float> seen;
    animator->onPostPose.Connect(*model,
                                 [&](int layer)
                                 {
                                     layers.push_back(layer);
                                     seen.push_back(HipsX());
                                     // IK moves bones after the pose is written.
                                     Bone(model, "Hips")->SetLocalPosition({5.0F, 1.0F, 0.0F});
                                 });
    Step();
    EXPECT_EQ(layers, (std::vector<int>{0, 2}));
    // The first call sees the clip's 1, so the pose was written before it. The 5 set by the hook
    // is still there after the frame, so the pose is not written again behind it.
    EXPECT_FLOAT_EQ(seen[0], 1.0F);
    EXPECT_FLOAT_EQ(HipsX(), 5.0F);
}

// The main controller and the parameters' places are kept between frames; every change of the
// graph's nodes, connections or output is seen at once, as a fresh look would find them.
TEST_F(AnimationGraphTest, TheMainControllerAndParameterPlacesFollowEveryChangeOfTheGraph)
{
    AnimatorController& locomotion = MakeController("Locomotion");
    AddParameter(locomotion, "Speed", AnimatorParameterType::Float);
    AnimatorControllerLayer layer;
    layer.states.push_back(ClipState("Idle", PoseClip("Idle", "Hips", {1.0F, 1.0F, 0.0F})));
    locomotion.layers.push_back(layer);
    AnimatorController& counted = MakeController("Counted");
    AddParameter(counted, "Speed", AnimatorParameterType::Int); // same name, another type
    counted.layers.push_back(layer);

    const std::int32_t speed = AnimationHash("Speed");
    // Remembers where the controllers keep this float between sets. The test uses one object
    // through the whole series of changes, so places that are out of date would show up as a wrong
    // value or a wrong count.
    AnimatorFloatSlots slots(speed);
    const AnimationNodeId top = graph->CreateMixerNode(2);
    const AnimationNodeId base = graph->CreateControllerNode(locomotion);
    const AnimationNodeId over = graph->CreateControllerNode(locomotion);
    const AnimationNodeId other = graph->CreateControllerNode(counted);
    graph->SetOutputSource(top);
    graph->SetOutputAnimator(animator);
    auto floatOf = [&](AnimationNodeId node) { return graph->GetController(node)->GetFloat(speed); };
    float value = 0.0F;
    // Through the kept places, every controller declaring the float gets it, as by its name.
    auto expectSet = [&](const char* when, std::vector<AnimationNodeId> declaring)
    {
        // A new number for each call, so a value left over from an earlier call cannot pass for
        // this one.
        value += 1.0F;
        animator->SetFloat(slots, value);
        for (AnimationNodeId node : declaring)
        {
            if (graph->IsValid(node))
            {
                EXPECT_EQ(floatOf(node), value) << when;
            }
        }
        if (graph->IsValid(other))
        {
            EXPECT_EQ(graph->GetController(other)->GetInteger(speed), 0)
                << when << ": an integer is no float";
        }
        // Also fails if the place of a destroyed node is kept, or if the controller with the
        // integer is counted in.
        EXPECT_EQ(slots.values.size(), declaring.size()) << when;
    };

    EXPECT_EQ(graph->GetMainController(), nullptr) << "nothing connected";
    // Setting goes by the nodes the graph holds, connected or not, while the main controller goes
    // by what the output source reaches.
    expectSet("unconnected nodes still take parameters", {base, over});
    const std::uint64_t before = graph->GetTopologyVersion();
    // Input 1 is filled first, so that over is the main controller for a while and gives way once
    // base arrives at input 0.
    ASSERT_TRUE(graph->Connect(over, top, 1, 0.5F));
    EXPECT_NE(graph->GetTopologyVersion(), before);
    EXPECT_EQ(graph->GetMainController(), graph->GetController(over)) << "the only one reached";
    ASSERT_TRUE(graph->Connect(base, top, 0));
    EXPECT_EQ(graph->GetMainController(), graph->GetController(base)) << "input 0 comes first";
    EXPECT_EQ(animator->GetControllerInstance(), graph->GetController(base));
    Step();
    EXPECT_EQ(graph->GetMainController(), graph->GetController(base)) << "a frame changes nothing";

    const AnimationNodeId chain = graph->CreateMixerNode(1);
    ASSERT_TRUE(graph->InsertBefore(chain, top, 0));
    EXPECT_EQ(graph->GetMainController(), graph->GetController(base)) << "one level deeper";
    ASSERT_TRUE(graph->Splice(chain));
    EXPECT_EQ(graph->GetMainController(), graph->GetController(base));
    ASSERT_TRUE(graph->Disconnect(top, 0));
    EXPECT_EQ(graph->GetMainController(), graph->GetController(over));
    // Shrinking to one input cuts off input 1 with over on it, and input 0 is already empty, so no
    // controller is reached from top.
    ASSERT_TRUE(graph->SetInputCount(top, 1));
    EXPECT_EQ(graph->GetMainController(), nullptr) << "the input dropped takes its controller along";
    ASSERT_TRUE(graph->SetOutputSource(over));
    EXPECT_EQ(graph->GetMainController(), graph->GetController(over));
    // over took this value in the first expectSet, while it was still unconnected, and has kept it
    // through the rewiring.
    EXPECT_EQ(animator->GetFloat("Speed"), value) << "read from the new main controller";

    const AnimationNodeId added = graph->CreateControllerNode(locomotion);
    // base is not connected to anything now, yet it stays in the list because it still belongs to
    // the graph.
    expectSet("a node made", {base, over, added});
    EXPECT_EQ(floatOf(added), value);
    graph->DestroyNode(base);
    expectSet("a node destroyed", {over, added});
    graph->DestroyNode(over);
    EXPECT_EQ(graph->GetMainController(), nullptr) << "the output's node is gone";
    expectSet("the output's node destroyed", {added});

    // Another graph at the animator's output (even one made at a freed graph's address) is
    // looked at afresh.
    graph.reset();
    graph = std::make_unique<AnimationGraph>("Second");
    const AnimationNodeId second = graph->CreateControllerNode(locomotion);
    graph->SetOutputSource(second);
    graph->SetOutputAnimator(animator);
    expectSet("another graph", {second});
    EXPECT_EQ(animator->GetControllerInstance(), graph->GetController(second));
    graph.reset();
    animator->SetFloat(slots, 9.0F); // no graph: nothing to set, nothing followed
    // This test gives the animator no controller, so there is no graph of its own to fall back on.
    EXPECT_EQ(animator->GetGraph(), nullptr);
}

TEST_F(AnimationGraphTest, DescribeListsTheChain)
{
    AnimatorController& controller = MakeController("Locomotion");
    AnimatorControllerLayer layer;
    layer.name = "Base";
    layer.states.push_back(ClipState("Idle", PoseClip("IdleClip", "Hips", {0.0F, 1.0F, 0.0F})));
    controller.layers.push_back(layer);
    const AnimationNodeId states = graph->CreateMixerNode(1);
    graph->Connect(graph->CreateControllerNode(controller), states, 0);
    graph->SetOutputSource(states);
    graph->SetOutputAnimator(animator);
    Step();
    const std::string text = animator->Describe();
    // The checks look for fragments, so the layout around them may change, and the number after
    // the mixer's sign is left open. The graph's name comes from the fixture.
    EXPECT_NE(text.find("graph Character Graph (game time)"), std::string::npos) << text;
    EXPECT_NE(text.find("mixer #"), std::string::npos) << text;
    EXPECT_NE(text.find("controller Locomotion"), std::string::npos) << text;
    EXPECT_NE(text.find("state Idle"), std::string::npos) << text;
}

} // namespace
} // namespace Engine::Testing
