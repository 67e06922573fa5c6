/*
 * Tests sampling from the bottom up: keyframe tracks alone, then clips and their time wrapping,
 * then clips played on a model in a running world. The track tests need no world and compare with
 * values worked out by hand. The playback tests bind a graph to an animator, step it and read the
 * bones. The last one also pins where in a frame the pose is written, using a probe component and
 * a routine.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/animation/AnimationClip.h"
#include "engine/animation/KeyframeTrack.h"
#include "engine/routines/Routine.h"
#include "tests/engine/animation/AnimationFixture.h"

namespace Engine::Testing
{
namespace
{

KeyframeTrack Scalar(KeyInterpolation interpolation, std::vector<float> times, std::vector<float> values)
{
    KeyframeTrack track;
    track.interpolation = interpolation;
    track.times = std::move(times);
    track.values = std::move(values);
    // Prepare comes last, when all keys are in. Tracks with a wrong number of values pass through
    // here too, so it must cope with them before Check is called.
    track.Prepare();
    return track;
}

TEST(KeyframeTrackTest, InterpolationsMatchHandComputedValues)
{
    const KeyframeTrack step = Scalar(KeyInterpolation::Step, {0.0F, 1.0F, 2.0F}, {1.0F, 3.0F, 7.0F});
    const KeyframeTrack linear = Scalar(KeyInterpolation::Linear, {0.0F, 1.0F, 2.0F}, {1.0F, 3.0F, 7.0F});
    // Cubic keys: in-tangent, value, out-tangent. From 0 (slope 1) to 1 (slope 0) over 2 s:
    // at u = 0.5, h00 = 0.5, h10 = 0.125 · 2, h01 = 0.5, h11 = −0.125 · 2.
    const KeyframeTrack cubic =
        Scalar(KeyInterpolation::CubicSpline, {0.0F, 2.0F}, {0.0F, 0.0F, 1.0F, 0.0F, 1.0F, 0.0F});
    struct Case
    {
        // A reference, so the tracks above have to outlive the table.
        const KeyframeTrack& track;
        float time;
        float expected;
    } cases[] = {
        {step, -1.0F, 1.0F},  {step, 0.5F, 1.0F},    {step, 1.0F, 3.0F},   {step, 1.99F, 3.0F},
        {step, 5.0F, 7.0F},   {linear, 0.25F, 1.5F}, {linear, 1.5F, 5.0F}, {linear, 9.0F, 7.0F},
        {cubic, 1.0F, 0.75F}, {cubic, 0.0F, 0.0F},   {cubic, 2.0F, 1.0F},  {cubic, 3.0F, 1.0F},
    };
    // Times before the first key or after the last give that key's value, and a stepped track
    // changes exactly on its key: 1 at 0.5, 3 at 1.0. For the linear track, 1.5 is halfway from 3
    // to 7, so 5. The cubic one at 1.0 adds 0.25 from the slope and 0.5 from the end value.
    for (const Case& c : cases)
        EXPECT_NEAR(c.track.SampleFloat(c.time), c.expected, 1e-5F) << "at " << c.time;
}

TEST(KeyframeTrackTest, EvenlySpacedKeysFindTheSameSegmentAsUnevenOnes)
{
    KeyframeTrack even;
    KeyframeTrack uneven;
    for (int i = 0; i <= 30; ++i)
    {
        const float time = static_cast<float>(i) / 30.0F;
        even.AddKey(time, static_cast<float>(i * i));
        // The same keys, but one time nudged so the track counts as uneven.
        uneven.AddKey(i == 15 ? time + 1e-3F : time, static_cast<float>(i * i));
    }
    even.Prepare();
    uneven.Prepare();
    // The step does not divide the key spacing of 1/30, so samples fall at varied places within
    // the segments.
    for (float time = 0.0F; time < 1.0F; time += 0.0137F)
    {
        // The nudged key shapes the segments on both sides of it, 1/30 each way from 0.5. The two
        // tracks differ there by design, and 0.04 covers that stretch.
        if (std::fabs(time - 0.5F) < 0.04F)
            continue;
        EXPECT_NEAR(even.SampleFloat(time), uneven.SampleFloat(time), 1e-3F) << time;
    }
}

TEST(KeyframeTrackTest, RotationsTakeTheShortWayRound)
{
    KeyframeTrack track;
    track.AddKey(0.0F, Quaternion::Identity());
    // The same 90° turn written as its negative: a plain interpolation would swing 270° the other way.
    const Quaternion quarter = Quaternion::AngleAxis(90.0F, Vector3::Up());
    // A quaternion and its negative describe the same rotation, so halfway must still be 45
    // degrees.
    track.AddKey(1.0F, Quaternion(-quarter.x, -quarter.y, -quarter.z, -quarter.w));
    track.Prepare();
    EXPECT_NEAR(Yaw(track.SampleRotation(0.5F)), 45.0F, 1e-3F);
    EXPECT_NEAR(Yaw(track.SampleRotation(0.25F)), 22.5F, 1e-3F);

    KeyframeTrack wide;
    wide.AddKey(0.0F, Quaternion::Identity());
    // A wide angle makes the difference visible: a quarter of 160 is 40, while a normalised
    // straight-line blend would give about 34.5.
    wide.AddKey(1.0F, Quaternion::AngleAxis(160.0F, Vector3::Up()));
    EXPECT_NEAR(Yaw(wide.SampleRotation(0.25F)), 40.0F, 1e-3F) << "on the great circle, not a straight line";

    KeyframeTrack step;
    step.interpolation = KeyInterpolation::Step;
    step.AddKey(0.0F, Quaternion::Identity());
    step.AddKey(1.0F, quarter);
    EXPECT_NEAR(Yaw(step.SampleRotation(0.9F)), 0.0F, 1e-3F);
    // As with plain numbers, the stepped rotation holds until the exact time of the next key.
    EXPECT_NEAR(Yaw(step.SampleRotation(1.0F)), 90.0F, 1e-3F);
}

TEST(KeyframeTrackTest, CheckNamesTheMismatch)
{
    // The argument of Check is the number of values in one key: 3 for a position, so two keys need
    // 6.
    KeyframeTrack track = Scalar(KeyInterpolation::Linear, {0.0F, 1.0F}, {0.0F, 0.0F, 0.0F, 1.0F, 1.0F});
    EXPECT_EQ(track.Check(3), "expected 6 values (3 per key) for 2 keys, found 5");
    // Each cubic key stores two tangents beside its value, so a width of 1 needs three numbers per
    // key.
    track = Scalar(KeyInterpolation::CubicSpline, {0.0F}, {1.0F, 2.0F});
    EXPECT_EQ(track.Check(1), "expected 3 values (3 per key) for 1 keys, found 2");
    // Keys count from 0, so the message names the first key that is earlier than the one before
    // it.
    track = Scalar(KeyInterpolation::Linear, {1.0F, 0.5F}, {0.0F, 1.0F});
    EXPECT_EQ(track.Check(1), "key times must increase (key 1)");
    EXPECT_EQ(Scalar(KeyInterpolation::Linear, {0.0F}, {1.0F}).Check(1), "");
}

// Adds nothing to the fixture; it gives these tests a world and a suite name of their own.
class ClipPlaybackTest : public AnimationFixture
{
};

TEST_F(ClipPlaybackTest, LoopingClipWrapsAndOneShotHolds)
{
    AnimationClip& clip = MakeClip("Slide", true);
    BoneTrack track;
    track.bone = "Hips";
    track.position.AddKey(0.0F, Vector3{0.0F, 1.0F, 0.0F});
    track.position.AddKey(1.0F, Vector3{4.0F, 1.0F, 0.0F});
    clip.tracks.push_back(track);

    EXPECT_FLOAT_EQ(clip.LocalTime(1.25), 0.25F);
    EXPECT_FLOAT_EQ(clip.LocalTime(3.5), 0.5F);
    // Negative time wraps to the end of the cycle and does not become a negative local time.
    EXPECT_FLOAT_EQ(clip.LocalTime(-0.25), 0.75F);
    clip.loop = false;
    EXPECT_FLOAT_EQ(clip.LocalTime(1.25), 1.0F);

    // Through an animator: 75 frames of 1/60 s is 1.25 s, a quarter into the second cycle.
    clip.loop = true;
    GameObject* model = MakeModel();
    auto* animator = model->AddComponent<Animator>();
    AnimationGraph graph("Test");
    graph.SetOutputSource(graph.CreateClipNode(clip));
    graph.SetOutputAnimator(animator);
    Step(75);
    // A quarter of the slide from 0 to 4 is 1.
    EXPECT_NEAR(Bone(model, "Hips")->GetLocalPosition().x, 1.0F, 1e-3F);
}

TEST_F(ClipPlaybackTest, BonesWithoutCurvesKeepTheirPoseAndPartialTracksKeepTheRest)
{
    GameObject* model = MakeModel();
    Bone(model, "Hips/LeftLeg")->SetLocalPosition({0.3F, -0.1F, 0.0F});
    // A scale other than 1 shows that a clip with just a rotation track leaves the scale alone,
    // and does not reset it.
    Bone(model, "Hips")->SetLocalScale({2.0F, 2.0F, 2.0F});
    AnimationClip& clip = TurnClip("Turn", "Hips", 0.0F, 90.0F, 1.0F);
    auto* animator = model->AddComponent<Animator>();
    AnimationGraph graph("Test");
    graph.SetOutputSource(graph.CreateClipNode(clip));
    graph.SetOutputAnimator(animator);
    Step(30);
    Transform* hips = Bone(model, "Hips");
    EXPECT_NEAR(Yaw(hips->GetLocalRotation()), 45.0F, 0.01F);
    EXPECT_TRUE(Vector3::Approximately(hips->GetLocalPosition(), {0.0F, 1.0F, 0.0F}));
    EXPECT_TRUE(Vector3::Approximately(hips->GetLocalScale(), {2.0F, 2.0F, 2.0F}));
    // A bone no clip animates is never written: code may pose it freely.
    Bone(model, "Hips/LeftLeg")->SetLocalPosition({9.0F, 9.0F, 9.0F});
    Step();
    EXPECT_TRUE(Vector3::Approximately(Bone(model, "Hips/LeftLeg")->GetLocalPosition(), {9.0F, 9.0F, 9.0F}));
}

// Records the hips in the frame callbacks and after them.
class PoseProbe : public Component
{
    ENGINE_COMPONENT(PoseProbe, Component)

public:
    // Has to be set before the next frame, as both callbacks read through it without a test.
    Transform* hips = nullptr;
    std::vector<float> inFrame;
    std::vector<float> afterFrame;
    void OnFrame() override { inFrame.push_back(hips->GetLocalPosition().x); }
    void OnAfterFrame() override { afterFrame.push_back(hips->GetLocalPosition().x); }
};

// The loop has no end of its own and keeps a plain pointer to the graph, so no frame may run once
// the graph is gone.
Routine RewindEveryFrame(AnimationGraph* graph, AnimationNodeId node)
{
    while (true)
    {
        // The wait comes first, so starting the routine does not rewind anything until it is
        // resumed.
        co_yield nullptr;
        graph->SetTime(node, 0.5);
    }
}

TEST_F(ClipPlaybackTest, PosesAreWrittenAfterRoutinesAndBeforeAfterFrameCallbacks)
{
    AnimationClip& clip = MakeClip("Slide", true);
    BoneTrack track;
    track.bone = "Hips";
    track.position.AddKey(0.0F, Vector3{0.0F, 1.0F, 0.0F});
    track.position.AddKey(1.0F, Vector3{1.0F, 1.0F, 0.0F});
    clip.tracks.push_back(track);
    GameObject* model = MakeModel();
    auto* animator = model->AddComponent<Animator>();
    auto* probe = model->AddComponent<PoseProbe>();
    probe->hips = Bone(model, "Hips");
    AnimationGraph graph("Order");
    const AnimationNodeId node = graph.CreateClipNode(clip);
    graph.SetOutputSource(node);
    graph.SetOutputAnimator(animator);
    Step(); // the probe's first frame call comes in the next frame
    probe->StartRoutine(RewindEveryFrame(&graph, node));
    Step(2);
    // Asserted and not just expected, because the checks below index the second-last entry.
    ASSERT_GE(probe->afterFrame.size(), 2U);
    ASSERT_GE(probe->inFrame.size(), 1U);
    // The routine set 0.5 s; the animation step then played this frame's 1/60 s and wrote the pose.
    EXPECT_NEAR(probe->afterFrame.back(), 0.5F + FRAME_DELTA, 1e-4F);
    // In the frame callbacks the bones still hold last frame's pose.
    EXPECT_NEAR(probe->inFrame.back(), probe->afterFrame[probe->afterFrame.size() - 2], 1e-6F);
}

} // namespace
} // namespace Engine::Testing
