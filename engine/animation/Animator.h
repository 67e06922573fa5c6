#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/AnimationGraph.h"
#include "engine/animation/AnimationHash.h"
#include "engine/animation/Avatar.h"
#include "engine/animation/FiredEvent.h"
#include "engine/animation/Pose.h"
#include "engine/animation/RuntimeAnimatorController.h"
#include "engine/animation/Skeleton.h"
#include "engine/events/Event.h"
#include "engine/reflection/Reflect.h"
#include "engine/scene/Component.h"

namespace Engine
{

// The places of one float parameter in the graph an animator plays, for code that sets the same
// parameter every frame: Animator::SetFloat through it finds them again only after the animator
// plays another graph or its graph's nodes changed.
struct AnimatorFloatSlots
{
    AnimatorFloatSlots() = default;
    explicit AnimatorFloatSlots(std::int32_t parameterHash) : hash(parameterHash) {}

    std::int32_t hash = 0;
    const AnimationGraph* graph = nullptr; // compared only, never followed
    std::uint64_t topology = 0;
    std::vector<float*> values;
};

enum class AnimatorUpdateMode : std::uint8_t
{
    Normal = 0,      // game time
    UnscaledTime = 1 // real time, unaffected by the time scale
};

// Animates the model it sits on: the scene objects below it are its bones. Every frame, at the
// animation step (after routines resume, before the after-frame callbacks), it advances the graph
// it plays — its own, built from `controller`, or one bound to it from code — samples and blends
// the clips, writes the local poses of the animated bones and the blend shape weights the clips
// key into the skinned meshes on those bones, calls the post-pose hook (for IK) and
// dispatches the clip events reached to the components on its own object. Clips never move the
// model's own object: the character's motor does (there is no root motion).
class Animator : public Component
{
    ENGINE_COMPONENT(Animator, Component)

public:
    AssetRef<RuntimeAnimatorController> controller;
    AssetRef<Avatar> avatar;
    AnimatorUpdateMode updateMode = AnimatorUpdateMode::Normal;
    float speed = 1.0F;

    static std::int32_t StringToHash(std::string_view name) { return AnimationHash(name); }

    // ---- parameters: written to every controller node of the graph that declares them, read
    // from the first (or from the clips' parameter curves). Unknown names change nothing and
    // read as 0 / false.
    void SetFloat(std::string_view name, float value) { SetFloat(AnimationHash(name), value); }
    void SetFloat(std::int32_t hash, float value);
    // The same as SetFloat(slots.hash, value).
    void SetFloat(AnimatorFloatSlots& slots, float value);
    // The same as SetFloat(slots[i], values[i]) for every i (as many as both have).
    void SetFloats(std::span<AnimatorFloatSlots> slots, std::span<const float> values);
    void SetInteger(std::string_view name, std::int32_t value) { SetInteger(AnimationHash(name), value); }
    void SetInteger(std::int32_t hash, std::int32_t value);
    void SetBool(std::string_view name, bool value) { SetBool(AnimationHash(name), value); }
    void SetBool(std::int32_t hash, bool value);
    void SetTrigger(std::string_view name) { SetTrigger(AnimationHash(name)); }
    void SetTrigger(std::int32_t hash);
    void ResetTrigger(std::string_view name) { ResetTrigger(AnimationHash(name)); }
    void ResetTrigger(std::int32_t hash);
    float GetFloat(std::string_view name) const { return GetFloat(AnimationHash(name)); }
    float GetFloat(std::int32_t hash) const;
    std::int32_t GetInteger(std::string_view name) const { return GetInteger(AnimationHash(name)); }
    std::int32_t GetInteger(std::int32_t hash) const;
    bool GetBool(std::string_view name) const { return GetBool(AnimationHash(name)); }
    bool GetBool(std::int32_t hash) const;
    bool HasParameter(std::int32_t hash) const;

    // ---- the controller and its state machines
    void SetController(RuntimeAnimatorController* value);
    RuntimeAnimatorController* GetController() const { return controller.Get(); }
    // The first controller node of the graph played (its own graph's only one); nullptr when
    // none. Do not keep it across frames.
    ControllerInstance* GetControllerInstance();
    const ControllerInstance* GetControllerInstance() const;
    AnimatorStateInfo GetCurrentStateInfo(std::size_t layer) const;
    bool IsInTransition(std::size_t layer) const;
    std::size_t GetLayerCount() const;
    float GetLayerWeight(std::size_t layer) const;
    void SetLayerWeight(std::size_t layer, float weight);

    // ---- the graph played: a bound one, else its own. nullptr without either.
    AnimationGraph* GetGraph();
    bool HasBoundGraph() const { return bound != nullptr; }

    // ---- bones
    Skeleton& GetSkeleton() { return skeleton; }
    const Skeleton& GetSkeleton() const { return skeleton; }
    bool IsHuman() const { return skeleton.IsHumanoid(); }
    // The bone playing that humanoid part, or nullptr (an optional bone the model lacks, or a
    // model that is not humanoid).
    Transform* GetBoneTransform(HumanoidBone bone) const;
    // Reads the bones again (after the model's hierarchy changed); the rest pose is taken anew.
    void Rebind();
    // The pose written last frame.
    const Pose& GetPose() const { return pose; }

    // After the pose is written, once for layer 0 and once for every other layer of the main
    // controller marked for IK, with the layer's index: IK adjusts the bones here.
    Event<int> onPostPose;

    // One frame of animation; the animation step calls it for every enabled animator. Without
    // poseBones the graph advances, its curves reach the parameters and its events fire as
    // always, but no bone track or blend shape weight is sampled and the bones, the renderers'
    // weights and GetPose's bones and shapes are left alone.
    void Evaluate(float deltaTime, bool poseBones = true);
    // The time step this animator takes this frame (its update mode, times `speed`).
    float FrameDelta() const;

    // The animator, its controller's layers and states and its graph as text (tools).
    std::string Describe() const;

    void OnCreated() override;
    void OnEnabled() override;
    void OnDisabled() override;
    void OnDestroyed() override;

    static void Reflect(TypeBuilder<Animator>& type);

private:
    friend class AnimationGraph;

    void AdoptGraph(AnimationGraph& graph);
    void ReleaseGraph(AnimationGraph& graph);
    void BuildOwnGraph();
    template <class F> void ForEachController(F&& call);
    void DispatchEvents();
    static void FindPlaces(AnimatorFloatSlots& slots, AnimationGraph& graph);
    std::int32_t FindCurve(std::int32_t hash) const;

    Skeleton skeleton;
    std::unique_ptr<AnimationGraph> ownGraph;
    AnimationGraph* bound = nullptr;
    Pose restPose;
    Pose pose;
    Pose curvesOnly; // the fill of an evaluation without bones
    FiredEvents fired;
    std::vector<std::int32_t> silentEvents; // events without a receiver, warned about once
    bool evaluated = false;
};

} // namespace Engine
