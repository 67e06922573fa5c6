/*
 * Keeps a tree of animation nodes (clips, controllers and mixers) and turns it into one pose.
 * Nodes live in slots addressed by index and generation, and a node feeds at most one input or is
 * the graph's output. Advance moves the node times; Evaluate then walks down from the output,
 * handing each node the pose that lies below it to write over. Changes to the tree take a new
 * topology number, which outdates the cached main controller. Clips, masks and the animator are
 * raw pointers paired with a Ref, and the pointer is followed only while its Ref is set.
 */
#include "engine/animation/AnimationGraph.h"

#include <atomic>
#include <cmath>
#include <limits>
#include <sstream>

#include "engine/animation/AnimationClip.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AvatarMask.h"
#include "engine/animation/RuntimeAnimatorController.h"
#include "engine/animation/Skeleton.h"
#include "engine/log/Log.h"

namespace Engine
{

namespace
{

// As a duration this keeps IsDone false, since no finite time reaches infinity. Looping clips,
// controllers and mixers start with it.
constexpr double NEVER = std::numeric_limits<double>::infinity();

// Deeper chains than this are a construction fault (a graph is a handful of levels deep).
constexpr std::size_t MAX_DEPTH = 256;

// Shared by every graph, so a version number names one shape of one graph only.
std::atomic<std::uint64_t> lastTopology{0};

const char* KindName(AnimationNodeKind kind)
{
    switch (kind)
    {
    case AnimationNodeKind::Clip:
        return "clip";
    case AnimationNodeKind::Controller:
        return "controller";
    case AnimationNodeKind::Mixer:
        return "mixer";
    }
    return "node";
}

} // namespace

AnimationGraph::AnimationGraph(std::string graphName, AnimationTimeMode mode)
    : name(std::move(graphName)), timeMode(mode)
{
    // Takes a number at once, so that even an empty graph has a version of its own, 1 or higher.
    TopologyChanged();
}

AnimationGraph::~AnimationGraph()
{
    // Goes through the setter so that a living animator is told to release this graph before it is
    // gone.
    SetOutputAnimator(nullptr);
}

void AnimationGraph::TopologyChanged()
{
    // fetch_add returns the value before the addition, hence the + 1: the first call yields 1, the
    // next 2. Relaxed order is enough because the numbers need only be distinct; they guard no
    // other data.
    topology = lastTopology.fetch_add(1, std::memory_order_relaxed) + 1;
}

// ---- nodes

AnimationGraph::Node* AnimationGraph::Find(AnimationNodeId id)
{
    if (id.index >= nodes.size())
        return nullptr;
    Node* node = nodes[id.index].get();
    // An id outlives its node, so the generation has to match too: once slot 3 is reused, the id
    // {3, 1} finds nothing because the node there has generation 2.
    return node != nullptr && node->generation == id.generation ? node : nullptr;
}

const AnimationGraph::Node* AnimationGraph::Find(AnimationNodeId id) const
{
    return const_cast<AnimationGraph*>(this)->Find(id);
}

// Puts the node in the slot freed last, or in a new one if none is free. Nodes are held by
// pointer, so a Node* stays valid when the list grows.
AnimationNodeId AnimationGraph::Add(std::unique_ptr<Node> node)
{
    std::uint32_t index;
    if (!freeSlots.empty())
    {
        index = freeSlots.back();
        freeSlots.pop_back();
    }
    else
    {
        index = static_cast<std::uint32_t>(nodes.size());
        nodes.emplace_back();
        generations.push_back(0);
    }
    // The counters are kept outside the nodes, so they go on counting after a node is destroyed. A
    // slot's first node gets generation 1, its second 2.
    node->generation = ++generations[index];
    const AnimationNodeId id{index, node->generation};
    nodes[index] = std::move(node);
    TopologyChanged();
    return id;
}

AnimationNodeId AnimationGraph::CreateClipNode(const AnimationClip& clip)
{
    auto node = std::make_unique<Node>();
    node->kind = AnimationNodeKind::Clip;
    node->clip = &clip;
    // The Ref tells whether the clip still exists; `clip` must not be followed once it has gone.
    node->clipAlive = Ref<Object>(const_cast<AnimationClip*>(&clip));
    // Looping is copied from the clip, so SetLooping can change it for this node without touching
    // a clip that others share.
    node->looping = clip.loop;
    // For a clip that does not loop, GetLength may import the model's animation here, at creation.
    node->duration = clip.loop ? NEVER : clip.GetLength();
    return Add(std::move(node));
}

AnimationNodeId AnimationGraph::CreateControllerNode(const RuntimeAnimatorController& controller)
{
    auto node = std::make_unique<Node>();
    node->kind = AnimationNodeKind::Controller;
    node->controller = std::make_unique<ControllerInstance>(controller);
    node->duration = NEVER;
    return Add(std::move(node));
}

AnimationNodeId AnimationGraph::CreateMixerNode(std::size_t inputCount)
{
    auto node = std::make_unique<Node>();
    node->kind = AnimationNodeKind::Mixer;
    node->inputs.resize(inputCount);
    node->duration = NEVER;
    return Add(std::move(node));
}

AnimationNodeKind AnimationGraph::GetKind(AnimationNodeId id) const
{
    const Node* node = Find(id);
    // An id that finds no node also reads as Mixer, so this answer alone does not prove that the
    // node exists.
    return node != nullptr ? node->kind : AnimationNodeKind::Mixer;
}

std::size_t AnimationGraph::GetNodeCount() const
{
    // Destroyed nodes leave their slots behind: 5 slots with 2 of them free make 3 nodes.
    return nodes.size() - freeSlots.size();
}

void AnimationGraph::DestroyNode(AnimationNodeId id)
{
    Node* node = Find(id);
    if (node == nullptr)
        return;
    // Both sides are unlinked while the id still resolves, so no neighbour keeps a link to the
    // freed slot. The nodes that fed this one stay in the graph, unconnected.
    DetachOutput(*node);
    for (std::size_t i = 0; i < node->inputs.size(); ++i)
        Disconnect(id, i);
    if (outputSource == id)
        outputSource = {};
    nodes[id.index].reset();
    freeSlots.push_back(id.index);
    TopologyChanged();
}

// ---- connections

bool AnimationGraph::Feeds(AnimationNodeId from, AnimationNodeId to) const
{
    // Following outputs from `from`: reaching `to` means `from` lies below `to`.
    std::size_t steps = 0;
    // A node has a single output, so this is one chain, not a search. The step count bounds it by
    // the number of slots, should the links ever form a ring.
    for (AnimationNodeId at = from; !at.IsNull() && steps <= nodes.size(); ++steps)
    {
        if (at == to)
            return true;
        const Node* node = Find(at);
        if (node == nullptr)
            return false;
        at = node->output;
    }
    return false;
}

void AnimationGraph::DetachOutput(Node& node)
{
    if (Node* destination = Find(node.output))
    {
        // Clears the source alone; the input keeps its weight and mask for whatever is connected
        // next.
        if (node.outputPort < destination->inputs.size())
            destination->inputs[node.outputPort].source = {};
    }
    node.output = {};
    node.outputPort = 0;
}

bool AnimationGraph::Connect(AnimationNodeId source, AnimationNodeId destination, std::size_t input,
                             float weight)
{
    Node* from = Find(source);
    Node* to = Find(destination);
    if (from == nullptr || to == nullptr || input >= to->inputs.size())
        return false;
    // Being the graph's output counts as a connection. One receiver per node keeps the graph a
    // tree, so a node is not evaluated twice in one walk.
    if (!from->output.IsNull() || source == outputSource)
    {
        Log::Warning("Animation graph " + name +
                     ": a node already connected cannot be connected again; "
                     "disconnect it first");
        return false;
    }
    // The new link would close a ring if the destination already leads to the source. With A
    // feeding B, connecting B into A asks Feeds(A, B), which follows A to B and says yes.
    // Connecting a node to itself is caught the same way.
    if (Feeds(destination, source))
    {
        Log::Warning("Animation graph " + name + ": the connection would make a loop");
        return false;
    }
    // An occupied input is taken over: its former source stays in the graph without an output. The
    // input's mask is kept and applies to the new source.
    if (!to->inputs[input].source.IsNull())
        Disconnect(destination, input);
    to->inputs[input].source = source;
    to->inputs[input].weight = weight;
    from->output = destination;
    from->outputPort = input;
    TopologyChanged();
    return true;
}

bool AnimationGraph::Disconnect(AnimationNodeId destination, std::size_t input)
{
    Node* to = Find(destination);
    if (to == nullptr || input >= to->inputs.size())
        return false;
    // Both ends of the link are cleared together. An input that was already empty still counts as
    // success, and its weight is left as it is.
    if (Node* from = Find(to->inputs[input].source))
    {
        from->output = {};
        from->outputPort = 0;
    }
    to->inputs[input].source = {};
    TopologyChanged();
    return true;
}

// Takes a node out of its chain and lets the source of its input 0 take its place. With A feeding
// N, and N feeding input 1 of M at weight 0.4, A ends up on input 1 of M at 0.4. N stays in the
// graph, and sources on its further inputs stay attached to it.
bool AnimationGraph::Splice(AnimationNodeId id)
{
    Node* node = Find(id);
    if (node == nullptr)
        return false;
    // The neighbours are noted first because the Disconnect calls below erase these links. The
    // source has to be freed from this node before Connect will accept it elsewhere.
    const AnimationNodeId below = node->inputs.empty() ? AnimationNodeId{} : node->inputs[0].source;
    const AnimationNodeId above = node->output;
    const std::size_t port = node->outputPort;
    const bool wasOutput = outputSource == id;
    if (!node->inputs.empty())
        Disconnect(id, 0);
    if (Node* receiver = Find(above))
    {
        const float weight = receiver->inputs[port].weight;
        Disconnect(above, port);
        if (!below.IsNull())
            Connect(below, above, port, weight);
        else
            receiver->inputs[port].weight = weight;
    }
    else if (wasOutput)
    {
        // The source below becomes the graph's output; if there was none, the graph is left
        // without one.
        outputSource = below;
    }
    TopologyChanged();
    return true;
}

bool AnimationGraph::InsertBefore(AnimationNodeId id, AnimationNodeId destination, std::size_t input)
{
    Node* node = Find(id);
    Node* receiver = Find(destination);
    // The node to insert must be loose: no output, not the graph's output, and an empty input 0 to
    // take over the present source.
    if (node == nullptr || receiver == nullptr || input >= receiver->inputs.size() || node->inputs.empty() ||
        !node->output.IsNull() || id == outputSource || !node->inputs[0].source.IsNull() || id == destination)
        return false;
    const AnimationNodeId below = receiver->inputs[input].source;
    const float weight = receiver->inputs[input].weight;
    Disconnect(destination, input);
    // The old source enters at full weight and the inserted node takes over the old weight, so the
    // total stays the same: a source at 0.5 becomes 1.0 into the new node and 0.5 out of it.
    if (!below.IsNull())
        Connect(below, id, 0, 1.0F);
    return Connect(id, destination, input, weight);
}

std::size_t AnimationGraph::GetInputCount(AnimationNodeId id) const
{
    const Node* node = Find(id);
    return node != nullptr ? node->inputs.size() : 0;
}

bool AnimationGraph::SetInputCount(AnimationNodeId id, std::size_t count)
{
    Node* node = Find(id);
    if (node == nullptr || node->kind != AnimationNodeKind::Mixer)
        return false;
    // Inputs about to vanish are disconnected first, or their sources would go on pointing at a
    // port that no longer exists and Connect would refuse them.
    for (std::size_t i = count; i < node->inputs.size(); ++i)
        Disconnect(id, i);
    node->inputs.resize(count);
    TopologyChanged();
    return true;
}

AnimationNodeId AnimationGraph::GetInput(AnimationNodeId id, std::size_t input) const
{
    const Node* node = Find(id);
    return node != nullptr && input < node->inputs.size() ? node->inputs[input].source : AnimationNodeId{};
}

float AnimationGraph::GetInputWeight(AnimationNodeId id, std::size_t input) const
{
    const Node* node = Find(id);
    return node != nullptr && input < node->inputs.size() ? node->inputs[input].weight : 0.0F;
}

bool AnimationGraph::SetInputWeight(AnimationNodeId id, std::size_t input, float weight)
{
    Node* node = Find(id);
    if (node == nullptr || input >= node->inputs.size() || !std::isfinite(weight))
        return false;
    // Weights are not part of the graph's shape, so the topology number stays. The value is not
    // clamped; EvaluateNode decides what values outside 0 to 1 mean.
    node->inputs[input].weight = weight;
    return true;
}

bool AnimationGraph::SetInputMask(AnimationNodeId id, std::size_t input, const AvatarMask* mask)
{
    Node* node = Find(id);
    if (node == nullptr || node->kind != AnimationNodeKind::Mixer || input >= node->inputs.size())
        return false;
    Input& slot = node->inputs[input];
    slot.maskAsset = mask;
    slot.mask = Ref<Object>(const_cast<AvatarMask*>(mask));
    // Forgetting the skeleton makes InputMask build the weights again; otherwise those of the
    // previous mask would still look current.
    slot.maskSkeleton = nullptr;
    return true;
}

AnimationNodeId AnimationGraph::GetOutput(AnimationNodeId id) const
{
    const Node* node = Find(id);
    return node != nullptr ? node->output : AnimationNodeId{};
}

std::size_t AnimationGraph::GetOutputPort(AnimationNodeId id) const
{
    const Node* node = Find(id);
    return node != nullptr ? node->outputPort : 0;
}

bool AnimationGraph::SetOutputSource(AnimationNodeId id)
{
    if (id.IsNull())
    {
        outputSource = {};
        TopologyChanged();
        return true;
    }
    const Node* node = Find(id);
    // A node that feeds another cannot be the output as well; Connect holds to the same rule from
    // its side.
    if (node == nullptr || !node->output.IsNull())
        return false;
    outputSource = id;
    TopologyChanged();
    return true;
}

void AnimationGraph::SetOutputAnimator(Animator* target)
{
    Animator* current = GetOutputAnimator();
    // Setting the same animator again does nothing, so it is not released and adopted anew.
    if (current == target)
        return;
    // The link is cleared before ReleaseGraph and set before AdoptGraph, so during either call
    // GetOutputAnimator already gives the new state.
    animator = nullptr;
    animatorAlive = nullptr;
    if (current != nullptr)
        current->ReleaseGraph(*this);
    if (target != nullptr)
    {
        animator = target;
        animatorAlive = Ref<Object>(target);
        target->AdoptGraph(*this);
    }
}

Animator* AnimationGraph::GetOutputAnimator() const
{
    return animatorAlive ? animator : nullptr;
}

// Drops the link without calling ReleaseGraph, unlike SetOutputAnimator(nullptr).
void AnimationGraph::ForgetAnimator()
{
    animator = nullptr;
    animatorAlive = nullptr;
}

// ---- playback

double AnimationGraph::GetTime(AnimationNodeId id) const
{
    const Node* node = Find(id);
    return node != nullptr ? node->time : 0.0;
}

void AnimationGraph::SetTime(AnimationNodeId id, double seconds)
{
    Node* node = Find(id);
    if (node == nullptr || !std::isfinite(seconds))
        return;
    node->time = seconds;
    // Moving both times makes this a jump, not playback: going from 1 s to 5 s and then advancing
    // 0.1 s covers 5 to 5.1, so events between 1 and 5 are not passed.
    node->previousTime = seconds;
    node->fresh = true;
    if (node->controller)
        node->controller->SetTime(seconds);
}

float AnimationGraph::GetSpeed(AnimationNodeId id) const
{
    const Node* node = Find(id);
    return node != nullptr ? node->speed : 0.0F;
}

void AnimationGraph::SetSpeed(AnimationNodeId id, float speed)
{
    if (Node* node = Find(id); node != nullptr && std::isfinite(speed))
        node->speed = speed;
}

double AnimationGraph::GetDuration(AnimationNodeId id) const
{
    const Node* node = Find(id);
    return node != nullptr ? node->duration : 0.0;
}

void AnimationGraph::SetDuration(AnimationNodeId id, double seconds)
{
    // Infinity is accepted and means that the node is never done; NaN is refused.
    if (Node* node = Find(id); node != nullptr && !std::isnan(seconds))
        node->duration = seconds;
}

bool AnimationGraph::IsDone(AnimationNodeId id) const
{
    const Node* node = Find(id);
    // The duration matters for this answer alone. It does not stop the node: Advance goes on
    // adding to the time after the end.
    return node != nullptr && node->time >= node->duration;
}

void AnimationGraph::Pause(AnimationNodeId id)
{
    if (Node* node = Find(id))
        node->paused = true;
}

void AnimationGraph::Play(AnimationNodeId id)
{
    if (Node* node = Find(id))
        node->paused = false;
}

bool AnimationGraph::IsPaused(AnimationNodeId id) const
{
    const Node* node = Find(id);
    return node != nullptr && node->paused;
}

bool AnimationGraph::IsLooping(AnimationNodeId id) const
{
    const Node* node = Find(id);
    return node != nullptr && node->looping;
}

void AnimationGraph::SetLooping(AnimationNodeId id, bool looping)
{
    Node* node = Find(id);
    if (node == nullptr || node->kind != AnimationNodeKind::Clip)
        return;
    node->looping = looping;
}

const AnimationClip* AnimationGraph::GetClip(AnimationNodeId id) const
{
    const Node* node = Find(id);
    return node != nullptr && node->clipAlive ? node->clip : nullptr;
}

ControllerInstance* AnimationGraph::GetController(AnimationNodeId id)
{
    Node* node = Find(id);
    return node != nullptr ? node->controller.get() : nullptr;
}

const ControllerInstance* AnimationGraph::GetController(AnimationNodeId id) const
{
    const Node* node = Find(id);
    return node != nullptr ? node->controller.get() : nullptr;
}

ControllerInstance* AnimationGraph::GetMainController()
{
    // Asked several times a frame per animator (parameters, states): the answer is kept until the
    // graph changes, and the walk reuses its list.
    if (mainTopology == topology)
        return mainController;
    // Stored before the search, so a graph without a controller also remembers its answer until
    // the topology changes.
    mainController = nullptr;
    mainTopology = topology;
    // Down input 0 first, then the other inputs, as deep as the chain goes.
    std::vector<AnimationNodeId>& pending = pendingNodes;
    pending.assign(1, outputSource);
    std::size_t visited = 0;
    while (!pending.empty() && visited++ <= nodes.size())
    {
        const AnimationNodeId id = pending.back();
        pending.pop_back();
        Node* node = Find(id);
        if (node == nullptr)
            continue;
        if (node->controller)
        {
            mainController = node->controller.get();
            break;
        }
        // The last entry is taken first, so the inputs are pushed in reverse: for inputs A, B, C
        // the list ends in A, and everything under A is looked at before B.
        for (std::size_t i = node->inputs.size(); i > 0; --i)
            pending.push_back(node->inputs[i - 1].source);
    }
    return mainController;
}

// ---- the frame

void AnimationGraph::Advance(float deltaTime)
{
    // Nodes that are not connected to the output advance too, and speed and pause act on the node
    // itself, not on what feeds it. A mixer at speed 2 does not speed up its clips.
    for (auto& node : nodes)
    {
        if (!node || node->paused)
            continue;
        const float step = deltaTime * node->speed;
        // Evaluation takes the span from previousTime to time to find the clip events that were
        // passed.
        node->previousTime = node->time;
        node->time += step;
        if (node->controller)
            node->controller->Advance(step);
    }
}

Pose& AnimationGraph::Scratch(std::size_t depth)
{
    // Poses are held by pointer because a mixer keeps a reference to its own while deeper levels
    // add more to this list.
    while (scratch.size() <= depth)
        scratch.push_back(std::make_unique<Pose>());
    return *scratch[depth];
}

const std::vector<float>* AnimationGraph::InputMask(Input& input, const Skeleton& skeleton)
{
    if (input.maskAsset == nullptr || !input.mask)
        return nullptr;
    // The weights are kept until the skeleton, its generation or the expected size changes; 60
    // bones and 10 shapes need 70 weights. An edit inside the same mask asset is not noticed here,
    // but calling SetInputMask again forces a rebuild.
    if (input.maskSkeleton != &skeleton || input.maskGeneration != skeleton.GetGeneration() ||
        input.maskWeights.size() != skeleton.BoneCount() + skeleton.ShapeCount())
    {
        input.maskAsset->BuildWeights(skeleton, input.maskWeights);
        input.maskSkeleton = &skeleton;
        input.maskGeneration = skeleton.GetGeneration();
    }
    return &input.maskWeights;
}

void AnimationGraph::Evaluate(Skeleton& skeleton, const Pose& fill, Pose& out, FiredEvents* events)
{
    // `out` and `fill` may be the same pose. Without an output source, the fill is the result.
    if (&out != &fill)
        out = fill;
    if (Find(outputSource) == nullptr)
        return;
    EvaluateNode(outputSource, skeleton, fill, out, 1.0F, 0, events);
}

bool AnimationGraph::EvaluatesToNothing(const Skeleton& skeleton) const
{
    // Looks at the stored nodes, connected or not. Controllers answer for themselves, mixers have
    // no say, and a living clip makes the answer false if it has events or would need binding
    // again.
    for (const auto& node : nodes)
    {
        if (!node)
            continue;
        if (node->controller)
        {
            if (!node->controller->EvaluatesToNothing(skeleton))
                return false;
            continue;
        }
        // A clip gone is never bound again; one alive must be bound as EvaluateNode would keep it.
        if (node->kind != AnimationNodeKind::Clip || !node->clipAlive)
            continue;
        if (node->binding == nullptr || node->bindingSkeleton != &skeleton ||
            node->bindingGeneration != skeleton.GetGeneration() || !node->binding->alive ||
            !node->clip->events.empty())
            return false;
    }
    return true;
}

// Writes the node's pose over `fill` into `out`. `weight` is the product of the input weights on
// the way down and is handed on for the events; `depth` picks the scratch pose, so a mixer's own
// is not overwritten by the nodes below it.
void AnimationGraph::EvaluateNode(AnimationNodeId id, Skeleton& skeleton, const Pose& fill, Pose& out,
                                  float weight, std::size_t depth, FiredEvents* events)
{
    Node* node = Find(id);
    if (node == nullptr || depth > MAX_DEPTH)
    {
        if (&out != &fill)
            out = fill;
        return;
    }
    // Read and cleared in one go, so a jump made by SetTime is reported to the event collection by
    // the first evaluation after it and not again.
    const bool fresh = node->fresh;
    node->fresh = false;
    switch (node->kind)
    {
    case AnimationNodeKind::Clip:
    {
        if (&out != &fill)
            out = fill;
        if (!node->clipAlive)
            return;
        // The binding belongs to one skeleton in one generation. Its `alive` flag is tested last
        // because that follows the pointer, which is done only once the other two match.
        if (node->binding == nullptr || node->bindingSkeleton != &skeleton ||
            node->bindingGeneration != skeleton.GetGeneration() || !node->binding->alive)
        {
            node->binding = &skeleton.Bind(*node->clip);
            node->bindingSkeleton = &skeleton;
            node->bindingGeneration = skeleton.GetGeneration();
        }
        const AnimationClip& clip = *node->clip;
        const double length = clip.GetLength();
        float local = 0.0F;
        if (length > 0.0)
        {
            // Works out the position here instead of calling the clip's LocalTime, because the
            // node's own looping setting may differ from the clip's. Time -0.25 in a looping clip
            // of length 1 becomes 0.75.
            if (node->looping)
            {
                double wrapped = std::fmod(node->time, length);
                local = static_cast<float>(wrapped < 0.0 ? wrapped + length : wrapped);
            }
            else
            {
                local = static_cast<float>(std::clamp(node->time, 0.0, length));
            }
        }
        // As many bones and shapes as the fill has: a fill without them samples the curves alone.
        accumulator.Reset(fill.bones.size(), skeleton.CurveCount(), fill.shapes.size());
        accumulator.AddClip(*node->binding, local, 1.0F);
        accumulator.Finish(out, 1.0F, out);
        // Times are given in clip lengths, unwrapped, so that passing the end can be seen: in a 2
        // s clip, moving from 1.9 to 2.1 gives 0.95 to 1.05.
        if (events != nullptr && length > 0.0)
            CollectClipEvents(clip, node->looping, node->previousTime / length, node->time / length, fresh,
                              weight, *events);
        return;
    }
    case AnimationNodeKind::Controller:
        node->controller->Evaluate(skeleton, fill, out, weight, events);
        return;
    case AnimationNodeKind::Mixer:
        break;
    }
    // Mixer: input 0 over what lies below, then each further input over that.
    const std::size_t count = node->inputs.size();
    // An empty input 0 lets the fill through; the further inputs are still laid over it.
    if (count == 0 || node->inputs[0].source.IsNull())
    {
        if (&out != &fill)
            out = fill;
    }
    else
    {
        const float baseWeight = node->inputs[0].weight;
        // A full, unmasked base hides the fill, so it is written straight to `out` without a
        // scratch pose. Weights above 1 count as 1 here, for the events too.
        if (baseWeight >= 1.0F && node->inputs[0].maskAsset == nullptr)
        {
            EvaluateNode(node->inputs[0].source, skeleton, fill, out, weight, depth + 1, events);
        }
        else
        {
            Pose& below = Scratch(depth);
            // Evaluated before `out` is touched. The events below get the combined weight: 0.5
            // from above and 0.6 here give 0.3.
            EvaluateNode(node->inputs[0].source, skeleton, fill, below, weight * baseWeight, depth + 1,
                         events);
            if (&out != &fill)
                out = fill;
            // The node may have been destroyed by nothing here (evaluation calls no game code), so the
            // input stays valid.
            out.BlendTowards(below, baseWeight, InputMask(node->inputs[0], skeleton));
        }
    }
    for (std::size_t i = 1; i < count; ++i)
    {
        Input& input = node->inputs[i];
        // A further input at 0 or below is skipped entirely, so nothing beneath it is evaluated
        // and its clips report no events, though their time still advances.
        if (input.source.IsNull() || !(input.weight > 0.0F))
            continue;
        Pose& layer = Scratch(depth);
        // The result so far serves as the fill, so whatever this input does not animate equals
        // `out` already. The inputs can share one scratch pose because each is blended in before
        // the next is evaluated, and their order matters.
        EvaluateNode(input.source, skeleton, out, layer, weight * input.weight, depth + 1, events);
        out.BlendTowards(layer, input.weight, InputMask(input, skeleton));
    }
}

std::string AnimationGraph::Describe() const
{
    std::string text = "graph " + name +
                       (timeMode == AnimationTimeMode::GameTime ? " (game time)" : " (unscaled time)") + "\n";
    if (Find(outputSource) == nullptr)
        return text + "  (no output)\n";
    DescribeNode(outputSource, 1.0F, 1, text);
    return text;
}

// Prints one line per node, indented two spaces per level, with the weight of the node's own input
// rather than the product down the tree.
void AnimationGraph::DescribeNode(AnimationNodeId id, float weight, int depth, std::string& text) const
{
    const Node* node = Find(id);
    if (node == nullptr || depth > static_cast<int>(MAX_DEPTH))
        return;
    std::ostringstream line;
    line << std::string(static_cast<std::size_t>(depth) * 2, ' ') << KindName(node->kind) << " #" << id.index;
    if (node->kind == AnimationNodeKind::Clip)
        line << " " << (node->clipAlive ? node->clip->GetName() : std::string("(gone)"));
    line << " weight " << weight << " time " << node->time << " speed " << node->speed;
    // Infinite durations are left out, so looping clips, controllers and mixers show none unless
    // one was set.
    if (std::isfinite(node->duration))
        line << " duration " << node->duration;
    if (node->paused)
        line << " paused";
    if (IsDone(id))
        line << " done";
    if (node->kind == AnimationNodeKind::Mixer)
        line << " inputs " << node->inputs.size();
    line << '\n';
    text += line.str();
    if (node->controller)
    {
        // The controller's own description may span several lines, so each is indented separately
        // to sit one level under the node.
        std::istringstream inner(node->controller->Describe());
        for (std::string row; std::getline(inner, row);)
            text += std::string(static_cast<std::size_t>(depth + 1) * 2, ' ') + row + "\n";
    }
    for (std::size_t i = 0; i < node->inputs.size(); ++i)
    {
        const Input& input = node->inputs[i];
        if (input.source.IsNull())
        {
            text += std::string(static_cast<std::size_t>(depth + 1) * 2, ' ') + "(input " +
                    std::to_string(i) + " empty)\n";
            continue;
        }
        if (input.maskAsset != nullptr && input.mask)
            text += std::string(static_cast<std::size_t>(depth + 1) * 2, ' ') + "(input " +
                    std::to_string(i) + " masked by " + input.maskAsset->GetName() + ")\n";
        DescribeNode(input.source, input.weight, depth + 1, text);
    }
}

} // namespace Engine
