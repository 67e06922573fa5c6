/*
 * Writes a small model, clips and controllers as text files, then uses them in two ways:
 * Resources::Load turns them into objects that are played on a model, and CheckMessages and
 * CheckLines report their problems as text. SetUp gives each test the same Hero model and HeroTurn
 * clip, and a test adds its own files on top before it loads or checks. The checks cover the whole
 * folder, so a test that expects no messages also vouches for the files from SetUp.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "engine/animation/AnimatorController.h"
#include "engine/assets/Assets.h"
#include "tests/engine/animation/AnimationFixture.h"
#include "tests/engine/content/ContentFolder.h"

namespace Engine::Testing
{
namespace
{

// Copies the floats' memory unchanged, four bytes each, so the 16 floats written in SetUp become
// the 64 bytes that HERO_GLTF declares. The byte order is the host's, while glTF buffers are
// little-endian, so the helper relies on a little-endian machine.
std::string Bytes(const std::vector<float>& floats)
{
    std::string bytes(floats.size() * sizeof(float), '\0');
    std::memcpy(bytes.data(), floats.data(), bytes.size());
    return bytes;
}

// A model file with one bone, Hips, and one animation, Turn: a linear quarter turn about the
// file's up axis and a stepped move along its x axis, both over a second.
constexpr const char* HERO_GLTF = R"({
  "asset": {"version": "2.0"},
  "scene": 0,
  "scenes": [{"nodes": [0]}],
  "nodes": [{"name": "Hips", "translation": [0, 1, 0]}],
  "buffers": [{"byteLength": 64, "uri": "Hero.bin"}],
  "bufferViews": [
    {"buffer": 0, "byteOffset": 0, "byteLength": 8},
    {"buffer": 0, "byteOffset": 8, "byteLength": 32},
    {"buffer": 0, "byteOffset": 40, "byteLength": 24}
  ],
  "accessors": [
    {"bufferView": 0, "componentType": 5126, "count": 2, "type": "SCALAR", "min": [0], "max": [1]},
    {"bufferView": 1, "componentType": 5126, "count": 2, "type": "VEC4"},
    {"bufferView": 2, "componentType": 5126, "count": 2, "type": "VEC3"}
  ],
  "animations": [{
    "name": "Turn",
    "samplers": [
      {"input": 0, "output": 1, "interpolation": "LINEAR"},
      {"input": 0, "output": 2, "interpolation": "STEP"}
    ],
    "channels": [
      {"sampler": 0, "target": {"node": 0, "path": "rotation"}},
      {"sampler": 1, "target": {"node": 0, "path": "translation"}}
    ]
  }]
})";

// Content files come from ContentFolder, and the world and model helpers from AnimationFixture.
// Both need setting up and releasing, which the two overrides below do in opposite orders.
class AnimationContentTest : public AnimationFixture, protected ContentFolder
{
protected:
    void SetUp() override
    {
        AnimationFixture::SetUp();
        // The base SetUp has to run first because the folder is attached to the fixture's world.
        UseContentFolder(GetWorld());
        // The square root of a half is both the sine and the cosine of 45 degrees, so the
        // quaternion (0, half, 0, half) is a turn of 90 degrees about y.
        const float half = std::sqrt(0.5F);
        Write("scenes.json", R"({"scenes": []})");
        Write("Characters/Hero.gltf", HERO_GLTF);
        // The order must match the buffer views: two key times (bytes 0 to 7), two rotations as x,
        // y, z, w (8 to 39), then two translations (40 to 63). The move goes from (0, 1, 0) to (2,
        // 1, 0). Adding or removing a float means changing the offsets and lengths in HERO_GLTF
        // too.
        Write("Characters/Hero.bin", Bytes({0.0F, 1.0F, 0.0F, 0.0F, 0.0F, 1.0F, 0.0F, half, 0.0F, half, 0.0F,
                                            1.0F, 0.0F, 2.0F, 1.0F, 0.0F}));
        Write("Characters/HeroTurn.asset.json",
              R"({"type": "Engine.AnimationClip", "model": "Characters/Hero",
            "animation": "Turn", "events": [{"time": 0.5, "functionName": "Event_Step"}]})");
    }
    void TearDown() override
    {
        // Loaded content is cleared while its folder is still in use, and the world goes last.
        Resources::Clear();
        Assets::Clear();
        ReleaseContentFolder();
        AnimationFixture::TearDown();
    }

    // The path has no extension and is the same string that Resources::Load takes. Layers and
    // parameters are pasted in as they are, so each must be a complete JSON array.
    void WriteController(const std::string& path, const std::string& layers,
                         const std::string& parameters = "[]")
    {
        Write(path + ".asset.json", R"({"type": "Engine.AnimatorController", "parameters": )" + parameters +
                                        R"(, "layers": )" + layers + "}");
    }
};

TEST_F(AnimationContentTest, ClipFromAModelAnimationPlaysItsChannels)
{
    AnimationClip* clip = Resources::Load<AnimationClip>("Characters/HeroTurn");
    ASSERT_NE(clip, nullptr);
    EXPECT_FLOAT_EQ(clip->GetLength(), 1.0F);
    // The rotation and translation channels both target node 0, so they must end up in one track,
    // named after the node.
    ASSERT_EQ(clip->tracks.size(), 1U);
    EXPECT_EQ(clip->tracks[0].bone, "Hips");
    EXPECT_EQ(clip->tracks[0].position.interpolation, KeyInterpolation::Step);

    GameObject* model = MakeModel();
    auto* animator = model->AddComponent<Animator>();
    AnimationGraph graph("Hero");
    graph.SetOutputSource(graph.CreateClipNode(*clip));
    graph.SetOutputAnimator(animator);
    // Thirty frames of 1/60 s are half a second: the linear turn is at 45 degrees, while the
    // stepped move still holds its first key.
    Step(30);
    // The file's axes are mirrored along x into the engine's: its turn to the left is one to the right.
    Transform* hips = Bone(model, "Hips");
    EXPECT_NEAR(std::fabs(Yaw(hips->GetLocalRotation())), 45.0F, 0.01F);
    EXPECT_TRUE(Vector3::Approximately(hips->GetLocalPosition(), {0.0F, 1.0F, 0.0F}));
    // This reaches the clip's end at one second, where both channels give their last key. The
    // file's x of 2 is read as -2 because of the mirrored axis.
    Step(30);
    EXPECT_NEAR(std::fabs(Yaw(hips->GetLocalRotation())), 90.0F, 0.01F);
    EXPECT_TRUE(Vector3::Approximately(hips->GetLocalPosition(), {-2.0F, 1.0F, 0.0F}));
}

TEST_F(AnimationContentTest, ControllerFromContentPlaysAndCheckPasses)
{
    // Jump is declared with type 3, a trigger, and is tested with mode 0. The next test shows that
    // mode 1 does not fit a trigger.
    WriteController("Characters/Hero", R"([{"name": "Base", "states": [
        {"name": "Idle", "clip": {"asset": "Characters/HeroTurn"}, "speedParameter": "TimeScale",
         "transitions": [{"destination": "Wave", "conditions": [{"parameter": "Jump", "mode": 0}], "duration": 0.1}]},
        {"name": "Wave", "clip": {"asset": "Characters/HeroTurn"}}]}])",
                    R"([{"name": "TimeScale", "type": 0, "defaultFloat": 1}, {"name": "Jump", "type": 3}])");
    auto* controller = Resources::Load<AnimatorController>("Characters/Hero");
    ASSERT_NE(controller, nullptr);
    Animator* animator = Animate(MakeModel(), controller);
    // The layer names no default state, so the first in the list, Idle, is the one entered.
    Step();
    EXPECT_TRUE(animator->GetCurrentStateInfo(0).IsName("Idle"));
    animator->SetTrigger("Jump");
    // One frame is enough to take the transition. Its blend of 0.1 s is still running, yet the
    // current state already reads as Wave.
    Step();
    EXPECT_TRUE(animator->GetCurrentStateInfo(0).IsName("Wave"));
    EXPECT_EQ(CheckMessages(), std::vector<std::string>{});
}

TEST_F(AnimationContentTest, BadControllersAndClipsAreReportedWhereTheProblemIs)
{
    // Each mistake sits at a different place in the JSON, so every message can be matched to one
    // path. The second state repeats the name Idle on purpose, and its blend tree has faults of
    // its own.
    WriteController("Animations/Broken", R"([{"name": "Base", "defaultState": "Run", "states": [
        {"name": "Idle", "clip": {"asset": "Characters/HeroTurn"}, "speedParameter": "Jump",
         "transitions": [
           {"destination": "Walk", "conditions": [{"parameter": "Speed", "mode": 2, "threshold": 0.1}]},
           {"destination": "Idle", "conditions": [{"parameter": "Jump", "mode": 1}]},
           {"destination": "Idle"}]},
        {"name": "Idle", "blendTree": {"parameter": "Missing", "children": [{"clip": null}]}}]}])",
                    R"([{"name": "Jump", "type": 3}])");
    // The model is fine but holds only Turn, so the message has to point at the animation field
    // and list what is available.
    Write("Animations/NoSuchTake.asset.json",
          R"({"type": "Engine.AnimationClip", "model": "Characters/Hero", "animation": "Walk"})");
    Write("Animations/Lopsided.asset.json", R"({"type": "Engine.AnimationClip", "tracks": [
        {"bone": "Hips", "rotation": {"times": [0, 1], "values": [0, 0, 0, 1, 0, 0]}}]})");
    // The vectors are compared whole, so order counts: files come alphabetically, not in the order
    // written above, and one mistake does not hide those after it. For Lopsided, two rotation keys
    // of four values need 8, and 6 are given.
    const std::vector<std::string> expected = {
        "content/Animations/Broken.asset.json: /layers/0/defaultState: no state Run in this layer",
        "content/Animations/Broken.asset.json: /layers/0/states/0/speedParameter: parameter Jump is a "
        "trigger, "
        "which does not fit here",
        "content/Animations/Broken.asset.json: /layers/0/states/0/transitions/0/destination: no state Walk "
        "in "
        "this layer",
        "content/Animations/Broken.asset.json: /layers/0/states/0/transitions/0/conditions/0/parameter: no "
        "parameter Speed",
        "content/Animations/Broken.asset.json: /layers/0/states/0/transitions/1/conditions/0/parameter: "
        "parameter Jump is a trigger, which does not fit here",
        "content/Animations/Broken.asset.json: /layers/0/states/0/transitions/2: a transition needs a "
        "condition "
        "or an exit time",
        "content/Animations/Broken.asset.json: /layers/0/states/1/name: state Idle appears twice in this "
        "layer",
        "content/Animations/Broken.asset.json: /layers/0/states/1/blendTree/parameter: no parameter Missing",
        "content/Animations/Broken.asset.json: /layers/0/states/1/blendTree/children/0/clip: a blend tree "
        "child "
        "needs a clip",
        "content/Animations/Lopsided.asset.json: /tracks/0/rotation: expected 8 values (4 per key) for 2 "
        "keys, "
        "found 6",
        "content/Animations/NoSuchTake.asset.json: /animation: model Characters/Hero has no animation Walk "
        "(it "
        "has Turn)",
    };
    EXPECT_EQ(CheckMessages(), expected);
    // A controller with problems loads as null and not as a partly working object.
    EXPECT_EQ(Resources::Load<AnimatorController>("Animations/Broken"), nullptr);
}

TEST_F(AnimationContentTest, OverrideControllerMustOverrideAClipItsControllerPlays)
{
    // A valid clip, so the only thing wrong is that no state of Base plays it.
    Write("Animations/Other.asset.json", R"({"type": "Engine.AnimationClip", "length": 1})");
    WriteController("Animations/Base", R"([{"name": "Base", "states": [{"name": "Idle",
        "clip": {"asset": "Characters/HeroTurn"}}]}])");
    Write("Animations/Swapped.asset.json", R"({"type": "Engine.AnimatorOverrideController",
        "controller": {"asset": "Animations/Base"},
        "overrides": [{"original": {"asset": "Animations/Other"}, "replacement": {"asset": "Characters/HeroTurn"}}]})");
    // An override that can never take effect is reported, although both clips and the controller
    // exist.
    EXPECT_EQ(CheckMessages(),
              std::vector<std::string>{"content/Animations/Swapped.asset.json: /overrides/0/original: "
                                       "clip Animations/Other is not played by Animations/Base, so "
                                       "overriding it changes nothing"});
    // Located like every other problem: the line of the override.
    const std::vector<std::string> lines = CheckLines();
    ASSERT_EQ(lines.size(), 1U);
    // Searching backwards from position 0 can only match at the start, so this tests a prefix. The
    // overrides entry is on the third line of the text written above.
    EXPECT_EQ(lines[0].rfind("content/Animations/Swapped.asset.json:3:", 0), 0U) << lines[0];
}

} // namespace
} // namespace Engine::Testing
