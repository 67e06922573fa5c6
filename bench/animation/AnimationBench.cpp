/*
 * Times skeletal animation at two scales: one clip sampled into the pose of one model, and the
 * whole world step of a crowd whose members each play a layered graph. Both use the same helpers
 * for models and clips, which must agree on the bone names "Bone0" to "Bone39", as a track names
 * its bone by text. Building, binding and name hashing happen before the timed loops, so the
 * figures cover the work of a frame and not the setup.
 */
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/animation/AnimationClip.h"
#include "engine/animation/AnimationGraph.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/animation/AvatarMask.h"
#include "engine/animation/PoseAccumulator.h"
#include "engine/animation/Skeleton.h"
#include "engine/log/Log.h"
#include "engine/world/World.h"

namespace
{

using namespace Engine;

constexpr int BONES = 40;
constexpr int CHARACTERS = 100;
constexpr int KEYS = 31; // a second baked at 30 frames per second

// A humanoid-sized tree: a spine of 8 and four limbs of 8 hanging off it.
GameObject* MakeModel(World& world, const std::string& name)
{
    GameObject* model = world.CreateGameObject(name);
    std::vector<Transform*> bones;
    for (int i = 0; i < BONES; ++i)
    {
        Transform* parent = &model->GetTransform();
        // Bones 8, 16, 24 and 32 each start a limb at Bone7, the end of the spine; the others
        // continue from the bone before. Bone9 hangs off Bone8, while Bone16 hangs off Bone7. This
        // needs parents to be made before their children, which counting upwards ensures.
        if (i > 0)
            parent = i % 8 == 0 ? bones[static_cast<std::size_t>(7)] : bones[static_cast<std::size_t>(i - 1)];
        GameObject* bone = world.CreateGameObject("Bone" + std::to_string(i), parent);
        bone->GetTransform().SetLocalPosition({0.0F, 0.1F, 0.0F});
        bones.push_back(&bone->GetTransform());
    }
    return model;
}

// Every bone moved, turned and scaled by every key, as exported clips are.
std::unique_ptr<AnimationClip> MakeClip(const std::string& name, float phase, bool loop)
{
    auto clip = std::make_unique<AnimationClip>();
    clip->SetName(name);
    clip->loop = loop;
    for (int b = 0; b < BONES; ++b)
    {
        BoneTrack track;
        track.bone = "Bone" + std::to_string(b);
        for (int k = 0; k < KEYS; ++k)
        {
            // Dividing by KEYS - 1 puts the first key at 0 and the last at exactly 1; key 15 of 0
            // to 30 falls at 0.5.
            const float t = static_cast<float>(k) / static_cast<float>(KEYS - 1);
            // One full sine turn over the clip makes the last key match the first, so a looping
            // clip has no jump at its end. Adding the bone's index gives neighbouring bones
            // different values at the same key.
            const float wave = std::sin(6.2831853F * t + phase + static_cast<float>(b));
            track.position.AddKey(t, Vector3{0.01F * wave, 0.1F, 0.0F});
            track.rotation.AddKey(t, Quaternion::Euler(20.0F * wave, 10.0F * wave, 5.0F * wave));
            track.scale.AddKey(t, Vector3{1.0F, 1.0F + 0.01F * wave, 1.0F});
        }
        clip->tracks.push_back(std::move(track));
    }
    return clip;
}

void SampleOneClip(benchmark::State& state)
{
    Log::SetConsoleEnabled(false);
    World world;
    GameObject* model = MakeModel(world, "Model");
    Skeleton skeleton;
    skeleton.Build(model->GetTransform(), nullptr);
    auto clip = MakeClip("Walk", 0.0F, true);
    // Bound once, outside the loop, so matching tracks to bones is not timed. The binding is held
    // by reference, and `clip` and `skeleton` stay alive beside it.
    const ClipBinding& binding = skeleton.Bind(*clip);
    PoseAccumulator accumulator;
    Pose rest;
    skeleton.FillRestPose(rest);
    Pose pose = rest;
    float time = 0.0F;
    for (auto _ : state)
    {
        // Goes back to 0 instead of passing the clip's end: after 59 steps the time is about
        // 0.985, and the next would be 1.002, so a sweep is 60 samples.
        time = time + 0.0167F > 1.0F ? 0.0F : time + 0.0167F;
        // One whole cycle per iteration: clear for this skeleton's sizes, add the clip at full
        // weight, then write the result to `pose`. `rest` is a separate object, so each iteration
        // starts from the same base.
        accumulator.Reset(skeleton.BoneCount(), skeleton.CurveCount(), skeleton.ShapeCount());
        accumulator.AddClip(binding, time, 1.0F);
        accumulator.Finish(rest, 1.0F, pose);
        benchmark::DoNotOptimize(pose.bones.data());
    }
}
BENCHMARK(SampleOneClip);

// The character graph: a locomotion controller (a 2D blend tree of five clips) under a state on
// the upper body and a gesture over everything, as a character plays a stance and an attack.
struct Crowd
{
    Crowd()
    {
        Log::SetConsoleEnabled(false);
        world = std::make_unique<World>();
        // Step is called without a delta here, so this sets the frame time it advances by.
        world->SetFrameDelta(1.0F / 60.0F);
        const Vector2 points[] = {{0.0F, 0.0F}, {-1.0F, -1.0F}, {1.0F, -1.0F}, {-1.0F, 1.0F}, {1.0F, 1.0F}};
        AnimatorState move;
        move.name = "Move";
        move.blendTree.type = BlendTreeType::Freeform2D;
        move.blendTree.parameter = "MoveSides";
        move.blendTree.parameterY = "MoveForward";
        for (int i = 0; i < 5; ++i)
        {
            clips.push_back(MakeClip("Move" + std::to_string(i), 0.3F * static_cast<float>(i), true));
            BlendTreeChild child;
            // `clips` owns the clip and the reference points at the clip itself, so the vector may
            // grow without the address changing. The same holds for `stance` and `attack`.
            child.clip.asset = Ref<AnimationClip>(clips.back().get());
            child.position = points[i];
            move.blendTree.children.push_back(child);
        }
        controller.SetName("Locomotion");
        for (const char* name : {"MoveSides", "MoveForward"})
            controller.parameters.push_back({name, AnimatorParameterType::Float, 0.0F, 0, false});
        AnimatorControllerLayer layer;
        layer.name = "Base";
        // These push_back calls copy, so the state has to be complete before it enters the layer,
        // and the layer before it enters the controller.
        layer.states.push_back(move);
        controller.layers.push_back(layer);
        clips.push_back(MakeClip("Stance", 1.0F, true));
        stance = clips.back().get();
        clips.push_back(MakeClip("Attack", 2.0F, true));
        attack = clips.back().get();
        upperBody.SetName("UpperBody");
        // Bone4 is halfway up the spine; below it in the tree are the rest of the spine and all
        // four limbs.
        upperBody.bones = {"Bone4"};

        for (int i = 0; i < CHARACTERS; ++i)
        {
            GameObject* model = MakeModel(*world, "Character" + std::to_string(i));
            auto* animator = model->AddComponent<Animator>();
            auto graph = std::make_unique<AnimationGraph>("Character Graph");
            const AnimationNodeId base = graph->CreateControllerNode(controller);
            const AnimationNodeId state = graph->CreateMixerNode(2);
            graph->Connect(base, state, 0);
            // In both mixers input 0 carries what lies beneath and input 1 the clip laid over it.
            // The stance has full weight but is masked; the attack has weight 0.7 and no mask.
            graph->Connect(graph->CreateClipNode(*stance), state, 1, 1.0F);
            graph->SetInputMask(state, 1, &upperBody);
            const AnimationNodeId gesture = graph->CreateMixerNode(2);
            graph->Connect(state, gesture, 0);
            graph->Connect(graph->CreateClipNode(*attack), gesture, 1, 0.7F);
            graph->SetOutputSource(gesture);
            graph->SetOutputAnimator(animator);
            animators.push_back(animator);
            graphs.push_back(std::move(graph));
        }
        // One step before timing, so the work of a first frame stays out of the measurement.
        world->Step();
    }

    // Members are destroyed last to first, so the graphs go before the mask, controller, clips and
    // world they were built with.
    std::unique_ptr<World> world;
    std::vector<std::unique_ptr<AnimationClip>> clips;
    AnimationClip* stance = nullptr;
    AnimationClip* attack = nullptr;
    AnimatorController controller;
    AvatarMask upperBody;
    std::vector<Animator*> animators;
    std::vector<std::unique_ptr<AnimationGraph>> graphs;
};

void HundredCharactersFrame(benchmark::State& state)
{
    Crowd crowd;
    const std::int32_t sides = Animator::StringToHash("MoveSides");
    const std::int32_t forward = Animator::StringToHash("MoveForward");
    int frame = 0;
    for (auto _ : state)
    {
        ++frame;
        for (std::size_t i = 0; i < crowd.animators.size(); ++i)
        {
            // Between the children, so three or four clips weigh in.
            const float phase = 0.01F * static_cast<float>(frame) + static_cast<float>(i);
            // The two values trace a circle of radius 0.6 inside the square of clip positions,
            // taking about 628 frames a lap. Characters are one radian apart, so they do not all
            // blend alike.
            crowd.animators[i]->SetFloat(sides, 0.6F * std::sin(phase));
            crowd.animators[i]->SetFloat(forward, 0.6F * std::cos(phase));
        }
        crowd.world->Step();
    }
}
// One iteration is a frame of all 100 characters, their parameter updates included.
BENCHMARK(HundredCharactersFrame)->Unit(benchmark::kMicrosecond);

} // namespace
