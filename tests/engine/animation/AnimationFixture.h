/*
 * Gives animation tests a world with a small bone model and short builders for what an animator
 * plays. A test makes clips first, wraps them in states, puts the states in a layer, adds the
 * layer to a controller and hands that to Animate; stepping the world then plays it. Builders that
 * return a reference keep the object in the fixture, while those for states, transitions and
 * conditions return plain values for the caller to place.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/animation/AnimationClip.h"
#include "engine/animation/AnimationTypes.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/animation/AvatarMask.h"
#include "tests/support/WorldFixture.h"

namespace Engine::Testing
{

// A headless world with a small humanoid-named model:
//   Model (Animator) / Hips / Spine / Chest / Head, and Hips / LeftLeg.
// Clips, masks and controllers made in code live as long as the test.
class AnimationFixture : public WorldFixture
{
protected:
    void SetUp() override
    {
        WorldFixture::SetUp();
        RegisterAnimationTypes();
    }

    // The hips get a rest position of (0, 1, 0), which tests compare against when a bone should
    // not have been moved. A second call with another name gives a second, separate model.
    GameObject* MakeModel(const std::string& name = "Model")
    {
        GameObject* model = Create(name);
        GameObject* hips = Create("Hips", &model->GetTransform());
        hips->GetTransform().SetLocalPosition({0.0F, 1.0F, 0.0F});
        GameObject* spine = Create("Spine", &hips->GetTransform());
        GameObject* chest = Create("Chest", &spine->GetTransform());
        Create("Head", &chest->GetTransform());
        Create("LeftLeg", &hips->GetTransform());
        return model;
    }

    // The path starts below the model and joins names with slashes, as in Hips/Spine; clip tracks
    // and masks name a bone by its bare name instead.
    static Transform* Bone(GameObject* model, const std::string& path)
    {
        return model->GetTransform().Find(path);
    }

    AnimationClip& MakeClip(const std::string& name, bool loop = false)
    {
        clips.push_back(std::make_unique<AnimationClip>());
        AnimationClip& clip = *clips.back();
        clip.SetName(name);
        clip.loop = loop;
        return clip;
    }

    // A clip turning one bone about up from `fromDegrees` to `toDegrees` over `length` seconds.
    AnimationClip& TurnClip(const std::string& name, const std::string& bone, float fromDegrees,
                            float toDegrees, float length = 1.0F, bool loop = false)
    {
        AnimationClip& clip = MakeClip(name, loop);
        BoneTrack track;
        track.bone = bone;
        track.rotation.AddKey(0.0F, Quaternion::AngleAxis(fromDegrees, Vector3::Up()));
        track.rotation.AddKey(length, Quaternion::AngleAxis(toDegrees, Vector3::Up()));
        clip.tracks.push_back(track);
        return clip;
    }

    // A clip holding one bone at a local position.
    AnimationClip& PoseClip(const std::string& name, const std::string& bone, const Vector3& position,
                            float length = 1.0F, bool loop = true)
    {
        AnimationClip& clip = MakeClip(name, loop);
        BoneTrack track;
        track.bone = bone;
        track.position.AddKey(0.0F, position);
        // The second key changes no value; it stretches the clip to the wanted length, so that a
        // looping clip wraps at that time.
        track.position.AddKey(length, position);
        clip.tracks.push_back(track);
        return clip;
    }

    AvatarMask& MakeMask(const std::string& name, std::vector<std::string> bones)
    {
        masks.push_back(std::make_unique<AvatarMask>());
        masks.back()->SetName(name);
        masks.back()->bones = std::move(bones);
        return *masks.back();
    }

    AnimatorController& MakeController(const std::string& name)
    {
        controllers.push_back(std::make_unique<AnimatorController>());
        controllers.back()->SetName(name);
        return *controllers.back();
    }

    static AnimatorState ClipState(const std::string& name, AnimationClip& clip)
    {
        AnimatorState state;
        state.name = name;
        state.clip.asset = Ref<AnimationClip>(&clip);
        state.clip.path = clip.GetName();
        return state;
    }

    // A state blending `clips` along one float parameter, at thresholds 0, 1, 2 and so on.
    static AnimatorState TreeState(const std::string& name, const std::string& parameter,
                                   const std::vector<AnimationClip*>& clips)
    {
        AnimatorState state;
        state.name = name;
        state.blendTree.parameter = parameter;
        for (AnimationClip* clip : clips)
        {
            BlendTreeChild child;
            child.clip.asset = Ref<AnimationClip>(clip);
            child.threshold = static_cast<float>(state.blendTree.children.size());
            state.blendTree.children.push_back(child);
        }
        return state;
    }

    static void AddParameter(AnimatorController& controller, const std::string& name,
                             AnimatorParameterType type)
    {
        AnimatorParameter parameter;
        parameter.name = name;
        parameter.type = type;
        controller.parameters.push_back(parameter);
    }

    // With the default duration of 0 the change has no blend time. The caller adds the conditions.
    static AnimatorTransition To(const std::string& destination, float duration = 0.0F)
    {
        AnimatorTransition transition;
        transition.destination = destination;
        transition.duration = duration;
        return transition;
    }

    // The threshold matters for comparisons such as Greater; tests leave it at 0 for If on a
    // trigger.
    static AnimatorCondition When(const std::string& parameter, ConditionMode mode, float threshold = 0.0F)
    {
        return {parameter, mode, threshold};
    }

    // Adds a new Animator on each call, so use it once for a model, and on one that has none yet.
    Animator* Animate(GameObject* model, RuntimeAnimatorController* controller)
    {
        auto* animator = model->AddComponent<Animator>();
        animator->SetController(controller);
        return animator;
    }

    // These own what the Make functions return, through pointers so that references survive growth
    // of the vectors. They outlive TearDown and the members of a derived fixture, so a graph held
    // there can still refer to its clips while it is destroyed.
    std::vector<std::unique_ptr<AnimationClip>> clips;
    std::vector<std::unique_ptr<AvatarMask>> masks;
    std::vector<std::unique_ptr<AnimatorController>> controllers;
};

// The angle of a rotation about up, in degrees (signed, -180 to 180).
inline float Yaw(const Quaternion& rotation)
{
    // Dropping y leaves out pitch, so the angle is that of the turn in the ground plane alone. A
    // rotation that points forward straight up leaves a zero vector, with no direction to measure.
    const Vector3 forward = rotation * Vector3::Forward();
    return Vector3::SignedAngle(Vector3::Forward(), {forward.x, 0.0F, forward.z}, Vector3::Up());
}

} // namespace Engine::Testing
