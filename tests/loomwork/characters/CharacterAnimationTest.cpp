/*
 * Tests the layered playback that CharacterAnimation builds on an animator: a base controller,
 * states by layer above it, and gestures on top. Most clips hold the hips at a fixed x, so reading
 * one bone tells which clip shows and how strongly. StackDriver calls Update before the frame's
 * animation step, and the tests count frames at 60 a second to check fades and ends. Later tests
 * read character states from content files and check the rotation channels with times passed in by
 * hand.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Assets.h"
#include "engine/content/Resources.h"
#include "engine/math/Mathf.h"
#include "loomwork/characters/CharacterAnimation.h"
#include "loomwork/characters/CharacterAnimatorRotation.h"
#include "loomwork/characters/CharacterState.h"
#include "loomwork/characters/CharactersTypes.h"
#include "tests/engine/animation/AnimationFixture.h"
#include "tests/engine/content/ContentFolder.h"

namespace Loomwork::Characters
{
namespace
{

using Engine::AnimationClip;
using Engine::AnimationNodeId;
using Engine::Testing::Yaw;

// Advances the character's stacks in the frame callbacks, as the character's animator does,
// before the frame's animation step.
class StackDriver : public Engine::Component
{
    ENGINE_COMPONENT(StackDriver, Engine::Component)

public:
    // Not owned. The fixture clears it before the animation is destroyed.
    CharacterAnimation* animation = nullptr;
    void OnFrame() override
    {
        // Null between AddComponent and the fixture's assignment, and again during teardown.
        if (animation != nullptr)
            animation->Update();
    }
};

class CharacterAnimationTest : public Engine::Testing::AnimationFixture
{
protected:
    // The animator must already play the base controller when CharacterAnimation is built on it.
    // The driver comes last because it needs the finished object.
    void SetUp() override
    {
        AnimationFixture::SetUp();
        RegisterCharactersTypes();
        model = MakeModel();
        Engine::AnimatorController& locomotion = MakeController("Locomotion");
        Engine::AnimatorControllerLayer layer;
        layer.name = "Base";
        // Hips at x = 0 and y = 1: the ground level the other clips are told apart from.
        layer.states.push_back(ClipState("Idle", PoseClip("Idle", "Hips", {0.0F, 1.0F, 0.0F})));
        locomotion.layers.push_back(layer);
        animator = Animate(model, &locomotion);
        animation = std::make_unique<CharacterAnimation>(animator, nullptr);
        model->AddComponent<StackDriver>()->animation = animation.get();
    }
    // The driver lets go first, then the animation goes while its animator still exists, and the
    // base fixture takes the world down last.
    void TearDown() override
    {
        model->GetComponent<StackDriver>()->animation = nullptr;
        animation.reset();
        AnimationFixture::TearDown();
    }

    // One frame is 1/60 s, so six are 0.1 s. The driver updates the stacks in each.
    void Frames(int count) { Step(count); }
    // Input 1 of a gesture's mixer is the gesture itself; input 0 is what lies beneath it. The
    // index must be that of a gesture still in the list.
    float GestureWeight(std::size_t index) const
    {
        return animation->GetGraph()->GetInputWeight(animation->GetGestures()[index]->mixer, 1);
    }
    float HipsX() const { return Bone(model, "Hips")->GetLocalPosition().x; }

    Engine::GameObject* model = nullptr;
    Engine::Animator* animator = nullptr;
    std::unique_ptr<CharacterAnimation> animation;
};

// Walks the graph from its output back to the controller. With no state or gesture playing, the
// input and output mixers of both stacks are joined directly.
TEST_F(CharacterAnimationTest, GraphChainsTheControllerTheStatesAndTheGestures)
{
    Engine::AnimationGraph& graph = *animation->GetGraph();
    EXPECT_EQ(graph.GetName(), "Character Graph");
    EXPECT_EQ(animator->GetGraph(), &graph);
    EXPECT_EQ(graph.GetOutputSource(), animation->mixerGesturesOutput);
    EXPECT_EQ(graph.GetInput(animation->mixerGesturesOutput, 0), animation->mixerGesturesInput);
    EXPECT_EQ(graph.GetInput(animation->mixerGesturesInput, 0), animation->mixerStatesOutput);
    EXPECT_EQ(graph.GetInput(animation->mixerStatesOutput, 0), animation->mixerStatesInput);
    EXPECT_EQ(graph.GetInput(animation->mixerStatesInput, 0), animation->GetRuntimeControllerPlayable());
    EXPECT_TRUE(animator->GetCurrentStateInfo(0).IsName("Idle"));

    animation->ChangeRuntimeController(nullptr);
    EXPECT_EQ(animator->GetGraph(), animation->GetGraph()) << "a rebuilt graph takes the animator over";
}

TEST_F(CharacterAnimationTest, ANewBaseControllerRebuildsTheGraphDroppingEveryStateAndGesture)
{
    // The state puts the hips at 2 and the gesture above it at 3. Both fade in over zero seconds,
    // so reading 3 confirms that the gesture lies on top before anything is dropped.
    animation->SetState(&PoseClip("Guard", "Hips", {2.0F, 1.0F, 0.0F}), nullptr, 1.0F, 0.0F, 1.0F, 0);
    animation->CrossFadeGesture(&PoseClip("Wave", "Hips", {3.0F, 1.0F, 0.0F}, 2.0F, false), nullptr, 0.0F,
                                0.1F, 1.0F);
    Frames(2);
    ASSERT_NEAR(HipsX(), 3.0F, 1e-4F);
    // A state that ends just now leaves a deferred clean-up of its nodes behind.
    animation->ResetState(0.0F, 0);
    // The state leaves in this frame while its nodes still wait to be removed, so the rebuild
    // below happens with that work pending.
    Frames(1);

    Engine::AnimatorController& crouch = MakeController("Crouch");
    Engine::AnimatorControllerLayer layer;
    layer.states.push_back(ClipState("Low", PoseClip("Low", "Hips", {0.0F, 0.5F, 0.0F})));
    crouch.layers.push_back(layer);
    // Kept for comparison only; it is not followed once the controller has changed.
    const Engine::AnimationGraph* before = animation->GetGraph();
    animation->ChangeRuntimeController(&crouch);
    EXPECT_NE(animation->GetGraph(), before);
    EXPECT_EQ(animator->GetGraph(), animation->GetGraph());
    EXPECT_EQ(animation->GetRuntimeController(), &crouch);
    EXPECT_TRUE(animation->GetStates().empty());
    EXPECT_TRUE(animation->GetGestures().empty());
    Frames(3); // the old graph's clean-up finds it gone
    EXPECT_NEAR(HipsX(), 0.0F, 1e-5F);
    // Both base clips have x = 0, so it is the height that tells Low at 0.5 from Idle at 1.
    EXPECT_NEAR(Bone(model, "Hips")->GetLocalPosition().y, 0.5F, 1e-5F);
    EXPECT_TRUE(animator->GetCurrentStateInfo(0).IsName("Low"));

    // Without a controller given, the same controller plays on a fresh graph.
    animation->ChangeRuntimeController(nullptr);
    EXPECT_EQ(animation->GetRuntimeController(), &crouch);
}

// The first gesture would run out before the second has fully faded in, which would let the pose
// below show through. It is paused instead, holds its pose, and is removed when the second has
// reached its weight.
TEST_F(CharacterAnimationTest, AGestureCrossFadedOverAnEndingOneHoldsItFrozenUntilItHasFadedIn)
{
    animation->CrossFadeGesture(&TurnClip("First", "Hips/Spine", 0.0F, 90.0F, 0.25F), nullptr, 0.05F, 0.05F,
                                1.0F);
    Frames(6); // 0.1 s: 0.15 s of the first left, less than the second's fade-in
    animation->CrossFadeGesture(&TurnClip("Second", "Hips/Spine", 0.0F, -90.0F, 1.0F), nullptr, 0.2F, 0.2F,
                                1.0F);
    // The older gesture comes first in the list. Its node id is kept because the entry itself
    // disappears later.
    const AnimationNodeId first = animation->GetGestures()[0]->GetAnimationNode();
    EXPECT_TRUE(animation->GetGraph()->IsPaused(first));
    const double frozenAt = animation->GetGraph()->GetTime(first);
    int frames = 0;
    // Stops when the first gesture leaves the list, or after 30 frames if it never does.
    while (animation->GetGestures().size() == 2 && frames < 30)
    {
        Frames(1);
        ++frames;
        // Asked again because the frame just run may be the one that removed it.
        if (animation->GetGestures().size() == 2)
            EXPECT_DOUBLE_EQ(animation->GetGraph()->GetTime(first), frozenAt) << "its pose holds";
    }
    // 0.2 s after the second started: 12 frames, give or take the rounding of game time.
    EXPECT_GE(frames, 12);
    EXPECT_LE(frames, 13);
    ASSERT_EQ(animation->GetGestures().size(), 1U) << "gone once the second has faded in";
    // Index 0 is now the second gesture: its own clip is at input 1 of its mixer.
    EXPECT_EQ(animation->GetGestures()[0]->GetAnimationNode(),
              animation->GetGraph()->GetInput(animation->GetGestures()[0]->mixer, 1));
    EXPECT_EQ(animation->GetGraph()->GetInput(animation->GetGestures()[0]->mixer, 0),
              animation->mixerGesturesInput)
        << "the first's place in the chain closed up";
    // Its nodes go a frame after it left the chain.
    EXPECT_TRUE(animation->GetGraph()->IsValid(first));
    // Removal comes in two steps, out of the chain first and out of the graph a frame later, so
    // the id is still valid just before this frame and no longer after it.
    Frames(1);
    EXPECT_FALSE(animation->GetGraph()->IsValid(first));
}

// The clip lasts 2 s, so what ends the gesture here is the stop and not its own length.
TEST_F(CharacterAnimationTest, StoppingAGestureFadesItOutOverTheGivenTime)
{
    animation->CrossFadeGesture(&PoseClip("Wave", "Hips", {2.0F, 1.0F, 0.0F}, 2.0F, false), nullptr, 0.0F,
                                0.25F, 1.0F);
    Frames(2);
    EXPECT_FLOAT_EQ(GestureWeight(0), 1.0F);
    EXPECT_NEAR(HipsX(), 2.0F, 1e-4F);
    animation->StopGesture(0.3F);
    Frames(9); // 0.15 s of 0.3
    // Half of 0.3 s gives half the weight. One frame is worth 1/18, about 0.056, so the tolerance
    // allows for being one frame off.
    EXPECT_NEAR(GestureWeight(0), 0.5F, 0.06F);
    // Nineteen frames since the stop, about 0.32 s, are past the 0.3 s fade.
    Frames(10);
    EXPECT_TRUE(animation->GetGestures().empty());
    Frames(1);
    EXPECT_NEAR(HipsX(), 0.0F, 1e-4F);
}

// A fade computed as elapsed time over a duration of zero would give 0/0 at the start. The weight
// must be 1 from the first frame and stay there until the clip ends.
TEST_F(CharacterAnimationTest, FadesOfZeroAreJumpsNotNaN)
{
    animation->CrossFadeGesture(&PoseClip("StandUp", "Hips", {3.0F, 1.0F, 0.0F}, 0.5F, false), nullptr, 0.0F,
                                0.0F, 1.0F);
    Frames(1);
    EXPECT_FLOAT_EQ(GestureWeight(0), 1.0F);
    Frames(20);
    // 21 frames are 0.35 s into a clip of 0.5 s. With no fade-out the weight does not drop early.
    EXPECT_FLOAT_EQ(GestureWeight(0), 1.0F);
    EXPECT_FALSE(std::isnan(HipsX()));
    EXPECT_NEAR(HipsX(), 3.0F, 1e-4F);
    Frames(12);
    // 33 frames are 0.55 s, past the end of the clip.
    EXPECT_TRUE(animation->GetGestures().empty());
}

// A second state on layer 2 takes the place of the first, whereas a state added later on layer 1
// goes in beneath it: the layer number decides the order, not the time of the call.
TEST_F(CharacterAnimationTest, StatesOnTheSameLayerReplaceEachOtherAndLowerLayersSlideUnder)
{
    const std::int32_t layer2 = static_cast<std::int32_t>(CharacterAnimation::Layer::Layer2);
    const std::int32_t layer1 = static_cast<std::int32_t>(CharacterAnimation::Layer::Layer1);
    animation->SetState(&PoseClip("Guard", "Hips", {1.0F, 1.0F, 0.0F}), nullptr, 1.0F, 0.0F, 1.0F, layer2);
    Frames(2);
    animation->SetState(&PoseClip("Aim", "Hips", {2.0F, 1.0F, 0.0F}), nullptr, 1.0F, 0.1F, 1.0F, layer2);
    Frames(1);
    ASSERT_EQ(animation->GetStates().size(), 1U) << "the first layer-2 state ended at once";
    EXPECT_EQ(animation->GetStates()[0]->AnimationClip->GetName(), "Aim");
    // The new one fades in over what is below: the locomotion at 0.
    EXPECT_LT(HipsX(), 2.0F);
    // Seven frames in all, about 0.117 s, complete the 0.1 s fade.
    Frames(6);
    EXPECT_NEAR(HipsX(), 2.0F, 1e-4F);

    animation->SetState(&PoseClip("Sit", "Hips", {5.0F, 1.0F, 0.0F}), nullptr, 1.0F, 0.0F, 1.0F, layer1);
    Engine::AnimationGraph& graph = *animation->GetGraph();
    // The list runs from the highest layer down, so the state added last is at index 1.
    const PlayableState& high = *animation->GetStates()[0];
    const PlayableState& low = *animation->GetStates()[1];
    EXPECT_EQ(high.Layer, layer2);
    EXPECT_EQ(low.Layer, layer1);
    // From the bottom up the chain is the states' input, layer 1, layer 2, the states' output.
    // Each mixer takes what is beneath it at input 0.
    EXPECT_EQ(graph.GetInput(low.mixer, 0), animation->mixerStatesInput);
    EXPECT_EQ(graph.GetInput(high.mixer, 0), low.mixer);
    EXPECT_EQ(graph.GetInput(animation->mixerStatesOutput, 0), high.mixer);
    Frames(2);
    // The layer-2 state has full weight and so hides the 5 that the lower one plays.
    EXPECT_NEAR(HipsX(), 2.0F, 1e-4F) << "the layer-2 state stays on top";
}

// The fade of 0.25 s is 15 frames long, so after 8 frames the weight is 8/15, about 0.533.
TEST_F(CharacterAnimationTest, StateReachesItsWeightAfterItsFadeAndStaysExactly)
{
    animation->SetState(&PoseClip("Guard", "Hips", {1.0F, 1.0F, 0.0F}), nullptr, 1.0F, 0.25F, 1.0F, 0);
    Frames(8);
    EXPECT_NEAR(animation->GetStates()[0]->currentWeight, 8.0F / 15.0F, 1e-4F);
    Frames(7);
    EXPECT_FLOAT_EQ(animation->GetStates()[0]->currentWeight, 1.0F);
    Frames(30);
    // Thirty frames past the fade the weight must still be exactly 1, neither overshot nor
    // drifting.
    EXPECT_EQ(animation->GetStates()[0]->currentWeight, 1.0F);
}

// The argument orders differ: ChangeStateWeight takes the layer and then the weight, ResetState
// the fade time and then the layer.
TEST_F(CharacterAnimationTest, StateWeightsChangeOnTheirLayerButALeavingStateStillLeaves)
{
    animation->SetState(&PoseClip("Low", "Hips", {2.0F, 1.0F, 0.0F}), nullptr, 1.0F, 0.0F, 1.0F, 0);
    animation->SetState(&PoseClip("High", "Hips", {4.0F, 1.0F, 0.0F}), nullptr, 1.0F, 0.0F, 1.0F, 1);
    Frames(1);
    animation->ChangeStateWeight(1, 0.5F);
    Frames(1);
    EXPECT_EQ(animation->GetStates()[0]->currentWeight, 0.5F);
    EXPECT_EQ(animation->GetStates()[1]->currentWeight, 1.0F) << "another layer keeps its weight";
    // Half of the upper state's 4 over the lower state's 2 gives 2 + 0.5 * (4 - 2) = 3.
    EXPECT_NEAR(HipsX(), 3.0F, 1e-4F);

    animation->ResetState(0.25F, 1);
    // Asks for full weight on a state that is already fading out. This must not call it back.
    animation->ChangeStateWeight(1, 1.0F);
    // 20 frames are 0.33 s, longer than the 0.25 s fade.
    Frames(20);
    ASSERT_EQ(animation->GetStates().size(), 1U) << "the reset state left";
    EXPECT_EQ(animation->GetStates()[0]->Layer, 0);
    EXPECT_NEAR(HipsX(), 2.0F, 1e-4F);
}

// A CharacterState brings its own controller and clips. The enter clip plays as a gesture when it
// is set and the exit clip when it is reset, while the state itself stays until its fade is over.
TEST_F(CharacterAnimationTest, ResettingACharacterStatePlaysItsExitClipAndItLeavesAfterTheFade)
{
    Engine::AnimatorController& stance = MakeController("Stance");
    Engine::AnimatorControllerLayer layer;
    layer.states.push_back(ClipState("Hold", PoseClip("Hold", "Hips", {4.0F, 1.0F, 0.0F})));
    stance.layers.push_back(layer);
    CharacterState state;
    state.type = CharacterState::StateType::Other;
    state.rtcOther.asset = Engine::Ref<Engine::RuntimeAnimatorController>(&stance);
    // Both clips move the spine alone, so the hips show the state's controller even while one of
    // them plays.
    state.enterClip.asset =
        Engine::Ref<AnimationClip>(&PoseClip("Draw", "Hips/Spine", {0.0F, 0.0F, 0.0F}, 0.5F, false));
    state.exitClip.asset =
        Engine::Ref<AnimationClip>(&PoseClip("Sheathe", "Hips/Spine", {0.0F, 0.0F, 0.0F}, 0.5F, false));

    animation->SetState(&state, nullptr, 1.0F, 0.0F, 1.0F, 1);
    ASSERT_EQ(animation->GetGestures().size(), 1U) << "the enter clip";
    // 40 frames are 0.67 s. The enter clip of 0.5 s is over by then, which leaves the exit clip as
    // the single gesture after the reset.
    Frames(40);
    // The pointer given to SetState comes back for its layer; a layer without a state gives null.
    EXPECT_EQ(animation->GetState(1), &state);
    EXPECT_EQ(animation->GetState(0), nullptr);
    EXPECT_NEAR(HipsX(), 4.0F, 1e-4F);

    animation->ResetState(0.25F, 1);
    ASSERT_EQ(animation->GetGestures().size(), 1U);
    EXPECT_EQ(animation->GetGraph()->GetClip(animation->GetGestures()[0]->GetAnimationNode())->GetName(),
              "Sheathe");
    // 14 frames are 0.233 s, just short of the 0.25 s fade; the two that follow make 0.267 s.
    Frames(14);
    EXPECT_EQ(animation->GetStates().size(), 1U);
    Frames(2);
    EXPECT_TRUE(animation->GetStates().empty());
    EXPECT_EQ(animation->GetState(1), nullptr);
}

// A controller has no length of its own, so as a gesture it gets that of its longest clip: 0.8 s
// here, not the 0.3 s of the state it starts in. As a state it can take over the time of the base
// controller.
TEST_F(CharacterAnimationTest, ControllerGesturesLastTheirLongestClipAndSyncedStatesJoinTheBaseCycle)
{
    Engine::AnimatorController& combo = MakeController("Combo");
    AddParameter(combo, "Power", Engine::AnimatorParameterType::Float);
    Engine::AnimatorControllerLayer layer;
    layer.states.push_back(ClipState("Short", PoseClip("Short", "Hips", {1.0F, 1.0F, 0.0F}, 0.3F, false)));
    layer.states.push_back(ClipState("Long", PoseClip("Long", "Hips", {1.0F, 1.0F, 0.0F}, 0.8F, false)));
    combo.layers.push_back(layer);
    animation->CrossFadeGesture(&combo, nullptr, 0.1F, 0.1F, 1.0F,
                                {PlayableGesture::Parameter("Power", 2.0F)});
    const PlayableGesture& gesture = *animation->GetGestures()[0];
    EXPECT_NEAR(animation->GetGraph()->GetDuration(gesture.GetAnimationNode()), 0.8, 1e-6);
    // The parameter handed over with the gesture must have reached the controller playing in its
    // node.
    EXPECT_FLOAT_EQ(animation->GetGraph()
                        ->GetController(gesture.GetAnimationNode())
                        ->GetFloat(Engine::AnimationHash("Power")),
                    2.0F);

    // Moves the base controller away from time 0. Otherwise a synced start and an unsynced one
    // would look the same.
    Frames(20);
    const double base =
        animation->GetGraph()->GetController(animation->GetRuntimeControllerPlayable())->GetTime();
    // The last argument asks for the sync. No frame runs before the check, so the two times can be
    // compared directly.
    animation->SetState(&combo, nullptr, 1.0F, 0.0F, 1.0F, 0, true);
    const PlayableState& synced = *animation->GetStates()[0];
    EXPECT_NEAR(animation->GetGraph()->GetController(synced.GetAnimationNode())->GetTime(), base, 1e-6);
    // Layer 1 sorts above layer 0, so this new state is now the one at index 0, and it starts from
    // time 0.
    animation->SetState(&combo, nullptr, 1.0F, 0.0F, 1.0F, 1, false);
    EXPECT_NEAR(
        animation->GetGraph()->GetController(animation->GetStates()[0]->GetAnimationNode())->GetTime(), 0.0,
        1e-6);
}

// The two running gestures have fade-outs of 0.5 s, yet one frame after PlayGesture neither may be
// left.
TEST_F(CharacterAnimationTest, PlayGestureDropsTheOthersAtOnce)
{
    animation->CrossFadeGesture(&PoseClip("One", "Hips", {1.0F, 1.0F, 0.0F}, 2.0F, false), nullptr, 0.0F,
                                0.5F, 1.0F);
    animation->CrossFadeGesture(&PoseClip("Two", "Hips", {2.0F, 1.0F, 0.0F}, 2.0F, false), nullptr, 0.0F,
                                0.5F, 1.0F);
    Frames(2);
    animation->PlayGesture(&PoseClip("Three", "Hips", {3.0F, 1.0F, 0.0F}, 2.0F, false), nullptr, 0.0F, 0.5F,
                           1.0F);
    Frames(1);
    ASSERT_EQ(animation->GetGestures().size(), 1U);
    EXPECT_EQ(animation->GetGraph()->GetClip(animation->GetGestures()[0]->GetAnimationNode())->GetName(),
              "Three");
    EXPECT_NEAR(HipsX(), 3.0F, 1e-4F);
}

// The state's mask starts at the spine and the gesture's at the chest. Each level must therefore
// keep showing what lies beneath it outside its own mask.
TEST_F(CharacterAnimationTest, MaskedStatesAndGesturesMoveOnlyTheirPartOfTheBody)
{
    // Each clip would move the hips too; their masks keep them to the upper body.
    auto twoBones = [this](const char* name, const char* bone, const Engine::Vector3& position, bool loop)
    {
        // The hips track at x = 5 is the bait: if a mask let it through, HipsX would no longer
        // read 0.
        AnimationClip& clip = PoseClip(name, "Hips", {5.0F, 1.0F, 0.0F}, 1.0F, loop);
        Engine::BoneTrack track;
        track.bone = bone;
        // Equal keys at 0 and 1 hold the bone still for the clip's one second.
        track.position.AddKey(0.0F, position);
        track.position.AddKey(1.0F, position);
        clip.tracks.push_back(track);
        return &clip;
    };
    const AnimationClip* guard = twoBones("Guard", "Spine", {0.0F, 2.0F, 0.0F}, true);
    const AnimationClip* wave = twoBones("Wave", "Chest", {0.0F, 3.0F, 0.0F}, false);
    const Engine::AvatarMask& upperBody = MakeMask("UpperBody", {"Spine"});
    const Engine::AvatarMask& chestUp = MakeMask("ChestUp", {"Chest"});
    auto at = [this](const char* path) { return Bone(model, path)->GetLocalPosition(); };

    animation->SetState(guard, &upperBody, 1.0F, 0.0F, 1.0F, 0);
    Frames(2);
    EXPECT_NEAR(HipsX(), 0.0F, 1e-5F);
    EXPECT_NEAR(at("Hips/Spine").y, 2.0F, 1e-5F);

    // The gesture's mask leaves out the spine, which the state goes on holding at 2.
    animation->CrossFadeGesture(wave, &chestUp, 0.0F, 0.1F, 1.0F);
    Frames(2);
    EXPECT_NEAR(HipsX(), 0.0F, 1e-5F);
    EXPECT_NEAR(at("Hips/Spine").y, 2.0F, 1e-5F) << "the state still holds the spine";
    EXPECT_NEAR(at("Hips/Spine/Chest").y, 3.0F, 1e-5F);

    // The gesture ends; the state plays on beneath where it was.
    Frames(70);
    EXPECT_TRUE(animation->GetGestures().empty());
    // Seventy frames outlast the 1 s gesture. The state's clip has no track for the chest, so that
    // bone goes back to 0.
    EXPECT_NEAR(at("Hips/Spine/Chest").y, 0.0F, 1e-5F);
    EXPECT_NEAR(at("Hips/Spine").y, 2.0F, 1e-5F);
}

// Character states read from a content folder of the test's own.
class CharacterStateContentTest : public CharacterAnimationTest, protected Engine::Testing::ContentFolder
{
protected:
    // The clip and the controller that names it by path are written here; the test adds the
    // character states that refer to them.
    void SetUp() override
    {
        CharacterAnimationTest::SetUp();
        UseContentFolder(GetWorld());
        Write("scenes.json", R"({"scenes": []})");
        // Two keys with the same position hold the hips at x = 4, the value the test looks for at
        // the end.
        Write("Stances/Hold.asset.json", R"({"type": "Engine.AnimationClip", "loop": true, "tracks": [
            {"bone": "Hips", "position": {"times": [0, 1], "values": [4, 1, 0, 4, 1, 0]}}]})");
        Write("Stances/Guard.asset.json", R"({"type": "Engine.AnimatorController", "layers": [
            {"name": "Base", "states": [{"name": "Hold", "clip": {"asset": "Stances/Hold"}}]}]})");
    }
    // The caches are emptied before the folder they were read from is released and before the base
    // fixture takes down the animation and the world.
    void TearDown() override
    {
        Engine::Resources::Clear();
        Engine::Assets::Clear();
        ReleaseContentFolder();
        CharacterAnimationTest::TearDown();
    }
};

// The kind decides which controller field must be filled in. Sword has kind 2, which reads as
// Other, and names its controller in rtcOther, so it is accepted.
TEST_F(CharacterStateContentTest, TheStatesKindIsReadAndTheControllerItPlaysMustBeNamed)
{
    Write("Stances/Sword.asset.json", R"({"type": "Loomwork.Characters.CharacterState", "stateType": 2,
        "rtcOther": {"asset": "Stances/Guard"}})");
    // Without a stateType the kind is simple. The controller given in rtcOther does not count for
    // it, so rtcSimple is reported as missing.
    Write("Stances/Empty.asset.json", R"({"type": "Loomwork.Characters.CharacterState",
        "rtcOther": {"asset": "Stances/Guard"}})");
    Write("Stances/Lost.asset.json", R"({"type": "Loomwork.Characters.CharacterState", "stateType": 1})");
    const std::vector<std::string> expected = {
        "content/Stances/Empty.asset.json: /rtcSimple: a state of kind simple plays the controller named "
        "here, and none is",
        "content/Stances/Lost.asset.json: /rtcLocomotion: a state of kind locomotion plays the controller "
        "named here, and none is",
    };
    // The whole list is compared, so a message about Sword, or a different order, would fail as
    // well.
    EXPECT_EQ(CheckMessages(), expected);
    // A state that fails its check is not handed out half filled: loading it gives null.
    EXPECT_EQ(Engine::Resources::Load<CharacterState>("Stances/Lost"), nullptr);

    const CharacterState* sword = Engine::Resources::Load<CharacterState>("Stances/Sword");
    ASSERT_NE(sword, nullptr);
    EXPECT_EQ(sword->type, CharacterState::StateType::Other);
    EXPECT_EQ(sword->GetRuntimeAnimatorController(),
              Engine::Resources::Load<Engine::RuntimeAnimatorController>("Stances/Guard"));
    animation->SetState(sword, nullptr, 1.0F, 0.0F, 1.0F, 1);
    Frames(2);
    EXPECT_EQ(animation->GetState(1), sword);
    // The 4 comes from the Hold clip, reached through the Guard controller that Sword names.
    EXPECT_NEAR(HipsX(), 4.0F, 1e-4F);
}

// No fixture is needed, since the times are passed to the setters and to Update. Yaw is kept in
// the y channel and pitch in x.
TEST(CharacterAnimatorRotationTest, EachChannelReachesItsTargetATenthOfASecondAfterItWasSet)
{
    CharacterAnimatorRotation rotation;
    rotation.SetYaw(90.0F, 1.0F);
    rotation.SetPitch(-20.0F, 1.0F);
    rotation.Update(1.05F);
    // Set at 1.0 and due at 1.1, so at 1.05 the yaw is half way from 0 to 90.
    EXPECT_NEAR(rotation.y.value, 45.0F, 1e-3F);
    rotation.Update(1.1F);
    EXPECT_NEAR(rotation.y.value, 90.0F, 1e-3F);
    EXPECT_NEAR(rotation.x.value, -20.0F, 1e-3F);
    EXPECT_TRUE(Engine::Quaternion::Approximately(rotation.GetCurrentRotation(), rotation.GetTargetRotation(),
                                                  1e-4F));
    // The short way round: from 90 to -170 turns on through 180.
    rotation.SetYaw(-170.0F, 2.0F);
    rotation.Update(2.05F);
    // The short way from 90 to -170 is +100 degrees, so half way is 90 + 50 = 140. DeltaAngle
    // accepts the same direction written as another number, such as -220.
    EXPECT_NEAR(Engine::Mathf::DeltaAngle(rotation.y.value, 140.0F), 0.0F, 1e-3F);
}

} // namespace
} // namespace Loomwork::Characters
