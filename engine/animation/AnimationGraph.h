#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/animation/AnimationNodeId.h"
#include "engine/animation/ControllerInstance.h"
#include "engine/animation/FiredEvent.h"
#include "engine/animation/Pose.h"
#include "engine/animation/PoseAccumulator.h"
#include "engine/scene/Ref.h"

namespace Engine
{

class Animator;
class AnimationClip;
class AvatarMask;
class RuntimeAnimatorController;
class Skeleton;

enum class AnimationTimeMode : std::uint8_t
{
    GameTime = 0,    // scaled by the time scale, still at scale 0
    UnscaledTime = 1 // real time
};

// A small blend graph for an animator: clip nodes, controller nodes (each with its own state
// machines) and mixer nodes whose inputs are laid one over the other, each with a weight and an
// optional mask. Every node has one output: it feeds one input of one other node, or the graph's
// output, which an Animator evaluates every frame.
//
// A mixer's input 0 is the base; each further input is blended over what is below it with its
// weight, on the bones of its mask. Bones an input does not animate show what lies below.
//
// Node times: every node that is not paused advances by the frame's delta times its speed. A node
// is done once its time reaches its duration (a non-looping clip's length by default, otherwise
// never).
//
// The graph is a plain object owned by whoever made it; destroying it unbinds its animator.
class AnimationGraph
{
public:
    explicit AnimationGraph(std::string name, AnimationTimeMode timeMode = AnimationTimeMode::GameTime);
    ~AnimationGraph();
    AnimationGraph(const AnimationGraph&) = delete;
    AnimationGraph& operator=(const AnimationGraph&) = delete;

    const std::string& GetName() const { return name; }
    AnimationTimeMode GetTimeMode() const { return timeMode; }
    void SetTimeMode(AnimationTimeMode mode) { timeMode = mode; }

    // ---- nodes
    AnimationNodeId CreateClipNode(const AnimationClip& clip);
    AnimationNodeId CreateControllerNode(const RuntimeAnimatorController& controller);
    AnimationNodeId CreateMixerNode(std::size_t inputCount);
    bool IsValid(AnimationNodeId node) const { return Find(node) != nullptr; }
    AnimationNodeKind GetKind(AnimationNodeId node) const;
    // Disconnects it from everything (its inputs keep their own nodes) and frees it.
    void DestroyNode(AnimationNodeId node);
    std::size_t GetNodeCount() const;

    // ---- connections. All return false (changing nothing) for invalid nodes or inputs.
    // Refused when `source` already feeds something or when it would close a loop.
    bool Connect(AnimationNodeId source, AnimationNodeId destination, std::size_t input, float weight = 1.0F);
    bool Disconnect(AnimationNodeId destination, std::size_t input);
    // Takes `node` out of the chain it sits in: whatever fed its input 0 now feeds what `node` fed,
    // at the same input and with that input's weight. `node` is left unconnected.
    bool Splice(AnimationNodeId node);
    // Puts an unconnected `node` into the chain at `destination`'s input: the input's old source
    // now feeds `node`'s input 0 (weight 1) and `node` feeds the input, whose weight stays.
    bool InsertBefore(AnimationNodeId node, AnimationNodeId destination, std::size_t input);
    std::size_t GetInputCount(AnimationNodeId node) const;
    // Growing adds empty inputs of weight 0; shrinking disconnects the inputs dropped.
    bool SetInputCount(AnimationNodeId node, std::size_t count);
    AnimationNodeId GetInput(AnimationNodeId node, std::size_t input) const;
    float GetInputWeight(AnimationNodeId node, std::size_t input) const;
    bool SetInputWeight(AnimationNodeId node, std::size_t input, float weight);
    // Mixer inputs only; nullptr for none (all bones).
    bool SetInputMask(AnimationNodeId node, std::size_t input, const AvatarMask* mask);
    // What the node feeds (null when nothing or the graph output) and at which input.
    AnimationNodeId GetOutput(AnimationNodeId node) const;
    std::size_t GetOutputPort(AnimationNodeId node) const;

    // ---- the output
    // The node whose pose the animator gets (it must feed nothing else).
    bool SetOutputSource(AnimationNodeId node);
    AnimationNodeId GetOutputSource() const { return outputSource; }
    // Makes this graph the one `animator` plays, replacing whatever it played (its own graph is
    // destroyed). nullptr unbinds.
    void SetOutputAnimator(Animator* animator);
    Animator* GetOutputAnimator() const;

    // ---- playback of one node
    double GetTime(AnimationNodeId node) const;
    // A controller node also moves its layers' current states to that time.
    void SetTime(AnimationNodeId node, double seconds);
    float GetSpeed(AnimationNodeId node) const;
    void SetSpeed(AnimationNodeId node, float speed);
    double GetDuration(AnimationNodeId node) const;
    void SetDuration(AnimationNodeId node, double seconds);
    bool IsDone(AnimationNodeId node) const;
    void Pause(AnimationNodeId node);
    void Play(AnimationNodeId node);
    bool IsPaused(AnimationNodeId node) const;
    // Clip nodes: looping wraps the clip, otherwise it holds its last pose.
    bool IsLooping(AnimationNodeId node) const;
    void SetLooping(AnimationNodeId node, bool looping);
    const AnimationClip* GetClip(AnimationNodeId node) const;
    // Controller nodes: their state machines and parameters. Valid until the node is destroyed;
    // do not keep it across frames.
    ControllerInstance* GetController(AnimationNodeId node);
    const ControllerInstance* GetController(AnimationNodeId node) const;
    // The first controller node reached from the output, input 0 first (the base locomotion).
    // Found again only after the graph's nodes or connections changed.
    ControllerInstance* GetMainController();
    // A number that changes whenever a node is made or destroyed, a connection is made or undone
    // or the output changes; never the same for two graphs or two shapes of one graph. What is
    // kept about the graph's nodes (the main controller, parameter places) holds while it stays.
    std::uint64_t GetTopologyVersion() const { return topology; }
    // Calls `visit` for every controller node of the graph.
    template <class F> void ForEachController(F&& visit)
    {
        for (auto& node : nodes)
        {
            if (node && node->controller)
                visit(*node->controller);
        }
    }

    // ---- the frame
    void Advance(float deltaTime);
    // The pose over `fill` (the rest pose); events reached since the last Advance go to `events`.
    // The pose has as many bones as `fill`: a fill without bones gives the curves and the events
    // alone, the same as with them.
    void Evaluate(Skeleton& skeleton, const Pose& fill, Pose& out, FiredEvents* events);
    // Whether an evaluation over a fill without bones, curves or shapes would give nothing but
    // that empty pose: every clip of the graph is bound to `skeleton` as it stands (so none is
    // bound and no curve appears) and none has events. Clip events are content, fixed once
    // loaded, so the start-of-clip marks such an evaluation would clear matter to no event.
    bool EvaluatesToNothing(const Skeleton& skeleton) const;

    // The nodes reached from the output, one per line, indented by depth.
    std::string Describe() const;

private:
    friend class Animator;

    struct Input
    {
        AnimationNodeId source;
        float weight = 0.0F;
        Ref<Object> mask;
        const AvatarMask* maskAsset = nullptr;
        std::vector<float> maskWeights;
        const Skeleton* maskSkeleton = nullptr;
        std::uint32_t maskGeneration = 0;
    };
    struct Node
    {
        AnimationNodeKind kind = AnimationNodeKind::Mixer;
        std::uint32_t generation = 0;
        std::vector<Input> inputs;
        AnimationNodeId output;
        std::size_t outputPort = 0;
        double time = 0.0;
        double previousTime = 0.0;
        double duration = 0.0;
        float speed = 1.0F;
        bool paused = false;
        bool looping = false;
        bool fresh = true;
        // Clip nodes
        const AnimationClip* clip = nullptr;
        Ref<Object> clipAlive;
        const ClipBinding* binding = nullptr;
        const Skeleton* bindingSkeleton = nullptr;
        std::uint32_t bindingGeneration = 0;
        // Controller nodes
        std::unique_ptr<ControllerInstance> controller;
    };

    Node* Find(AnimationNodeId node);
    const Node* Find(AnimationNodeId node) const;
    AnimationNodeId Add(std::unique_ptr<Node> node);
    bool Feeds(AnimationNodeId from, AnimationNodeId to) const;
    void DetachOutput(Node& node);
    void EvaluateNode(AnimationNodeId id, Skeleton& skeleton, const Pose& fill, Pose& out, float weight,
                      std::size_t depth, FiredEvents* events);
    Pose& Scratch(std::size_t depth);
    const std::vector<float>* InputMask(Input& input, const Skeleton& skeleton);
    void DescribeNode(AnimationNodeId id, float weight, int depth, std::string& text) const;
    void ForgetAnimator();
    void TopologyChanged();

    std::string name;
    AnimationTimeMode timeMode;
    std::vector<std::unique_ptr<Node>> nodes;
    std::vector<std::uint32_t> generations;
    std::vector<std::uint32_t> freeSlots;
    AnimationNodeId outputSource;
    Ref<Object> animatorAlive;
    Animator* animator = nullptr;
    std::vector<std::unique_ptr<Pose>> scratch;
    std::vector<AnimationNodeId> pendingNodes; // GetMainController's walk, kept to spare allocations
    std::uint64_t topology = 0;
    std::uint64_t mainTopology = 0; // the topology mainController was found in (0: never)
    ControllerInstance* mainController = nullptr;
    PoseAccumulator accumulator;
};

} // namespace Engine
