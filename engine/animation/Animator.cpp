/*
 * Plays an animation graph on the object's skeleton. Each frame the graph advances and is
 * evaluated into a pose, the pose goes to the bones, its curves are copied into controller
 * parameters, and post-pose handlers and animation events run last. The graph is either one bound
 * from outside or one built here from the controller asset; GetGraph picks between them, and
 * nearly everything else goes through it. Setting a parameter reaches every controller in the
 * graph, while reading one asks the main controller alone, after the curves of the last pose in
 * the case of floats.
 */
#include "engine/animation/Animator.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "engine/animation/AnimationEventMethods.h"
#include "engine/animation/AnimationSystem.h"
#include "engine/log/Log.h"
#include "engine/time/Time.h"
#include "engine/world/World.h"

namespace Engine
{

// ---- parameters

template <class F> void Animator::ForEachController(F&& call)
{
    // GetGraph may build the own graph here; when there is none at all the call does nothing and
    // the value is dropped.
    if (AnimationGraph* graph = GetGraph())
        graph->ForEachController(call);
}

void Animator::SetFloat(std::int32_t hash, float value)
{
    ForEachController([&](ControllerInstance& instance) { instance.SetFloat(hash, value); });
}

// Collects the address of the float in each controller that has it. The addresses point into the
// controllers, so they hold only for the graph and topology recorded with them. When no controller
// has the float the list stays empty, and the recorded topology still spares a new search on every
// call.
void Animator::FindPlaces(AnimatorFloatSlots& slots, AnimationGraph& graph)
{
    slots.values.clear();
    graph.ForEachController(
        [&](ControllerInstance& instance)
        {
            if (float* place = instance.FindFloat(slots.hash))
                slots.values.push_back(place);
        });
    slots.graph = &graph;
    slots.topology = graph.GetTopologyVersion();
}

void Animator::SetFloat(AnimatorFloatSlots& slots, float value)
{
    SetFloats(std::span<AnimatorFloatSlots>(&slots, 1), std::span<const float>(&value, 1));
}

void Animator::SetFloats(std::span<AnimatorFloatSlots> slots, std::span<const float> values)
{
    AnimationGraph* graph = GetGraph();
    if (graph == nullptr)
        return;
    const std::uint64_t topology = graph->GetTopologyVersion();
    // Spans of unequal length are paired up to the shorter one; with 3 slots and 2 values the
    // third slot is left untouched.
    const std::size_t count = std::min(slots.size(), values.size());
    for (std::size_t i = 0; i < count; ++i)
    {
        AnimatorFloatSlots& slot = slots[i];
        // Addresses are looked up again only after another graph is played or its topology
        // changed; otherwise setting a float is a plain write. Skipping this test would write
        // through pointers to destroyed controllers.
        if (slot.graph != graph || slot.topology != topology)
            FindPlaces(slot, *graph);
        for (float* place : slot.values)
            *place = values[i];
    }
}

void Animator::SetInteger(std::int32_t hash, std::int32_t value)
{
    ForEachController([&](ControllerInstance& instance) { instance.SetInteger(hash, value); });
}

void Animator::SetBool(std::int32_t hash, bool value)
{
    ForEachController([&](ControllerInstance& instance) { instance.SetBool(hash, value); });
}

void Animator::SetTrigger(std::int32_t hash)
{
    ForEachController([&](ControllerInstance& instance) { instance.SetTrigger(hash); });
}

void Animator::ResetTrigger(std::int32_t hash)
{
    ForEachController([&](ControllerInstance& instance) { instance.ResetTrigger(hash); });
}

std::int32_t Animator::FindCurve(std::int32_t hash) const
{
    if (!evaluated)
        return -1;
    const std::int32_t slot = skeleton.FindCurveSlot(hash);
    // The skeleton may know a curve that the last pose has no value for yet, so the slot is also
    // checked against the pose.
    return slot >= 0 && static_cast<std::size_t>(slot) < pose.curves.size() ? slot : -1;
}

float Animator::GetFloat(std::int32_t hash) const
{
    // A curve wins over a parameter of the same name: if the last pose holds 0.3 for it and
    // SetFloat then stores 1.0, this still returns 0.3.
    if (const std::int32_t slot = FindCurve(hash); slot >= 0)
        return pose.curves[static_cast<std::size_t>(slot)];
    const ControllerInstance* instance = GetControllerInstance();
    return instance != nullptr ? instance->GetFloat(hash) : 0.0F;
}

std::int32_t Animator::GetInteger(std::int32_t hash) const
{
    const ControllerInstance* instance = GetControllerInstance();
    return instance != nullptr ? instance->GetInteger(hash) : 0;
}

bool Animator::GetBool(std::int32_t hash) const
{
    const ControllerInstance* instance = GetControllerInstance();
    return instance != nullptr && instance->GetBool(hash);
}

bool Animator::HasParameter(std::int32_t hash) const
{
    const ControllerInstance* instance = GetControllerInstance();
    return FindCurve(hash) >= 0 || (instance != nullptr && instance->HasParameter(hash));
}

// ---- controller and graph

void Animator::SetController(RuntimeAnimatorController* value)
{
    controller.asset = Ref<RuntimeAnimatorController>(value);
    controller.path = value != nullptr ? value->GetResourcePath() : std::string();
    ownGraph.reset();
    // Before creation the asset is only stored and OnCreated builds from it. While an outside
    // graph is bound the new controller waits until GetGraph needs it.
    if (bound == nullptr && IsCreated())
        BuildOwnGraph();
}

void Animator::BuildOwnGraph()
{
    ownGraph.reset();
    RuntimeAnimatorController* source = controller.Get();
    if (source == nullptr)
        return;
    ownGraph = std::make_unique<AnimationGraph>(GetName() + " animator",
                                                updateMode == AnimatorUpdateMode::UnscaledTime
                                                    ? AnimationTimeMode::UnscaledTime
                                                    : AnimationTimeMode::GameTime);
    ownGraph->SetOutputSource(ownGraph->CreateControllerNode(*source));
}

AnimationGraph* Animator::GetGraph()
{
    if (bound != nullptr)
        return bound;
    // Built on demand, for instance after a bound graph was released, since adopting that graph
    // had destroyed the own one.
    if (!ownGraph && controller)
        BuildOwnGraph();
    return ownGraph.get();
}

void Animator::AdoptGraph(AnimationGraph& graph)
{
    // The graph has already recorded this animator; the previous one is told to let go.
    if (bound != nullptr && bound != &graph)
    {
        AnimationGraph* previous = bound;
        // Cleared before the old graph is told, so a ReleaseGraph call coming back from it would
        // find nothing to undo.
        bound = nullptr;
        previous->ForgetAnimator();
    }
    bound = &graph;
    // Destroys the own graph with its controllers, so their states and parameter values are lost;
    // a later return to the own graph starts afresh from the asset.
    ownGraph.reset();
}

void Animator::ReleaseGraph(AnimationGraph& graph)
{
    // A graph that has already been replaced fails this test and cannot unbind its successor.
    if (bound == &graph)
        bound = nullptr;
}

ControllerInstance* Animator::GetControllerInstance()
{
    AnimationGraph* graph = GetGraph();
    return graph != nullptr ? graph->GetMainController() : nullptr;
}

const ControllerInstance* Animator::GetControllerInstance() const
{
    // The cast is needed because the lookup may build the own graph and refresh the graph's
    // remembered main controller.
    return const_cast<Animator*>(this)->GetControllerInstance();
}

AnimatorStateInfo Animator::GetCurrentStateInfo(std::size_t layer) const
{
    const ControllerInstance* instance = GetControllerInstance();
    return instance != nullptr ? instance->GetCurrentStateInfo(layer) : AnimatorStateInfo{};
}

bool Animator::IsInTransition(std::size_t layer) const
{
    const ControllerInstance* instance = GetControllerInstance();
    return instance != nullptr && instance->IsInTransition(layer);
}

std::size_t Animator::GetLayerCount() const
{
    const ControllerInstance* instance = GetControllerInstance();
    return instance != nullptr ? instance->GetLayerCount() : 0;
}

float Animator::GetLayerWeight(std::size_t layer) const
{
    const ControllerInstance* instance = GetControllerInstance();
    return instance != nullptr ? instance->GetLayerWeight(layer) : 0.0F;
}

void Animator::SetLayerWeight(std::size_t layer, float weight)
{
    if (ControllerInstance* instance = GetControllerInstance())
        instance->SetLayerWeight(layer, weight);
}

// ---- bones

Transform* Animator::GetBoneTransform(HumanoidBone bone) const
{
    return skeleton.IsHumanoid() ? skeleton.GetHumanoidBone(bone) : nullptr;
}

// Binds the skeleton to the current hierarchy and avatar. The rest pose is filled after the build
// because it takes its sizes from the skeleton, and clearing the evaluated mark keeps FindCurve
// from reading curves until the next evaluation.
void Animator::Rebind()
{
    skeleton.Build(GetTransform(), avatar.Get());
    skeleton.FillRestPose(restPose);
    pose = restPose;
    evaluated = false;
}

// ---- the frame

float Animator::FrameDelta() const
{
    // A bound graph's own time mode decides the clock, and updateMode counts only without one. The
    // animator's speed scales both cases: a delta of 0.02 at speed 1.5 advances the graph by 0.03.
    const bool unscaled = bound != nullptr ? bound->GetTimeMode() == AnimationTimeMode::UnscaledTime
                                           : updateMode == AnimatorUpdateMode::UnscaledTime;
    const float delta = (unscaled ? Time::RealDeltaTime() : Time::DeltaTime()) * speed;
    // A speed read from content that is not a finite number stops the animator rather than
    // filling every bone with NaN.
    return std::isfinite(delta) ? delta : 0.0F;
}

void Animator::Evaluate(float deltaTime, bool poseBones)
{
    AnimationGraph* graph = GetGraph();
    if (graph == nullptr)
        return;
    graph->Advance(deltaTime);
    // Emptied each frame before evaluation fills it, so events left from a dispatch that was cut
    // short do not fire again.
    fired.clear();
    if (poseBones)
    {
        // Bones may have been made or named after binding; the rest pose keeps the sizes in step.
        skeleton.FillRestPose(restPose);
        graph->Evaluate(skeleton, restPose, pose, &fired);
        // Clips bound just now may have given blend shapes their first slots, which the rest pose
        // did not hold yet: once more with them (the events are already collected).
        if (restPose.shapes.size() < skeleton.ShapeCount())
        {
            skeleton.FillRestPose(restPose);
            // Advance is not repeated, so node times move once per frame even when the pose is
            // evaluated twice.
            graph->Evaluate(skeleton, restPose, pose, nullptr);
        }
        skeleton.Apply(pose);
    }
    else
    {
        // From a fill without bones or shapes: the curves and events come out exactly as they
        // would; no blend shape weight is sampled or written either.
        curvesOnly.bones.clear();
        curvesOnly.shapes.clear();
        // One zero for each curve known so far, so a curve that nothing animates this frame reads
        // 0.
        curvesOnly.curves.assign(skeleton.CurveCount(), 0.0F);
        // Nothing to sample and nothing to find: the walk would only empty the pose.
        if (curvesOnly.curves.empty() && graph->EvaluatesToNothing(skeleton))
            pose = curvesOnly;
        else
            graph->Evaluate(skeleton, curvesOnly, pose, &fired);
    }
    evaluated = true;
    // Parameter curves also reach controllers that declare a parameter of the same name.
    for (std::size_t slot = 0; slot < pose.curves.size() && slot < skeleton.CurveCount(); ++slot)
    {
        // Slots index the pose's curves and the skeleton's hashes alike. The values arrive after
        // this frame's Advance and replace what SetFloat stored under the same hash earlier.
        const std::int32_t hash = skeleton.GetCurveHash(slot);
        const float value = pose.curves[slot];
        graph->ForEachController([&](ControllerInstance& instance) { instance.SetFloat(hash, value); });
    }

    // Without a post-pose handler no game code runs before the events.
    if (!onPostPose.HasConnections())
    {
        DispatchEvents();
        return;
    }
    // A handler may destroy this animator, so no member is touched after a call until this
    // reference has been checked.
    Ref<Animator> alive(this);
    // Layer 0 gets its call without an IK pass check, even when the graph has no controller; the
    // loop below therefore starts at 1.
    onPostPose(0);
    if (!alive)
        return;
    if (const ControllerInstance* instance = GetControllerInstance())
    {
        for (std::size_t layer = 1; layer < instance->GetLayerCount() && alive; ++layer)
        {
            if (instance->IsIKPassLayer(layer))
                onPostPose(static_cast<int>(layer));
            // Fetched again after each layer, because a handler may have swapped the graph or
            // controller and left the old pointer dangling. The loop then goes by the new
            // instance's layer count.
            instance = alive ? GetControllerInstance() : nullptr;
            if (instance == nullptr)
                break;
        }
    }
    if (alive)
        DispatchEvents();
}

// Sends the frame's events to the receivers on the game object in the order they were collected.
// It stops as soon as the animator or its object is gone, as either can be destroyed by a
// receiver.
void Animator::DispatchEvents()
{
    if (fired.empty())
        return;
    Ref<Animator> alive(this);
    Ref<GameObject> model(GetGameObject());
    // Receivers may change the graph (and the events' clips with it) or start new clips; the
    // list is this frame's and is walked by index.
    for (std::size_t i = 0; i < fired.size() && alive && model; ++i)
    {
        // Copied, because a receiver may change the list while this entry is still in use.
        const FiredEvent fire = fired[i];
        AnimationEvent event;
        event.functionName = fire.event->functionName;
        event.floatParameter = fire.event->floatParameter;
        event.time = fire.event->time;
        event.clip = fire.clip;
        event.clipWeight = fire.weight;
        event.animator = this;
        // A count above zero means a receiver took the event. The alive test has to come before
        // the code below, which uses members; the loop condition then ends the walk.
        if (AnimationEventMethods::Dispatch(*model, event) > 0 || !alive)
            continue;
        const std::int32_t hash = AnimationHash(event.functionName);
        if (std::find(silentEvents.begin(), silentEvents.end(), hash) != silentEvents.end())
            continue;
        // Each function name is warned about once per animator: three clips firing the same
        // unheard event log a single line, naming the first clip.
        silentEvents.push_back(hash);
        Log::Warning("Animation event " + std::string(event.functionName) + " of clip " +
                         fire.clip->GetName() + " has no receiver on " + GetName(),
                     this);
    }
    if (alive)
        fired.clear();
}

std::string Animator::Describe() const
{
    std::ostringstream text;
    text << "animator on " << GetName() << (IsHuman() ? " (humanoid, " : " (") << skeleton.BoneCount()
         << " bones)\n";
    auto* self = const_cast<Animator*>(this);
    if (AnimationGraph* graph = self->GetGraph())
    {
        // The graph's text is split into rows so that each can be indented under the animator's
        // heading.
        std::istringstream inner(graph->Describe());
        for (std::string row; std::getline(inner, row);)
            text << "  " << row << '\n';
    }
    else
    {
        text << "  (no controller and no graph)\n";
    }
    return text.str();
}

// ---- lifecycle

void Animator::OnCreated()
{
    // Runs whether or not a graph is bound, since both kinds are evaluated on this skeleton. A
    // graph bound before creation is kept and no own graph is built.
    Rebind();
    if (bound == nullptr)
        BuildOwnGraph();
}

void Animator::OnEnabled()
{
    AnimationSystem::Of(GetWorld()).Register(*this);
}

void Animator::OnDisabled()
{
    // Looks the system up rather than using Of, so disabling an animator never creates one.
    if (AnimationSystem* system = GetWorld().GetSystem<AnimationSystem>())
        system->Unregister(*this);
}

void Animator::OnDestroyed()
{
    if (bound != nullptr)
    {
        AnimationGraph* graph = bound;
        // The pointer is dropped before the graph is told to forget this animator; the graph
        // itself is not deleted, as it belongs to whoever made it.
        bound = nullptr;
        graph->ForgetAnimator();
    }
    ownGraph.reset();
}

void Animator::Reflect(TypeBuilder<Animator>& type)
{
    // Only these settings are entered; the skeleton, poses and own graph are made from them at run
    // time.
    type.Name("Engine.Animator")
        .Field("controller", &Animator::controller)
        .Field("avatar", &Animator::avatar)
        .Field("updateMode", &Animator::updateMode)
        .Choices({"game time", "unscaled time"})
        .Field("speed", &Animator::speed);
}

} // namespace Engine
