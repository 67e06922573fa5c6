/*
 * Steps the world's animators once a frame, in the order they registered. Register and Unregister
 * keep the list, and a flag raised for the length of the step decides whether leaving erases an
 * entry or only nulls it. Whether bones are posed is kept in the world's services and read once as
 * a step begins.
 */
#include "engine/animation/AnimationSystem.h"

#include <algorithm>
#include <exception>

#include "engine/animation/Animator.h"
#include "engine/log/Log.h"
#include "engine/world/World.h"

namespace Engine
{

namespace
{

struct BonePosing
{
    bool posed = true;
};

} // namespace

void AnimationSystem::SetPosesBones(World& world, bool value)
{
    world.GetServices().Get<BonePosing>().posed = value;
}

bool AnimationSystem::PosesBones(World& world)
{
    const BonePosing* posing = world.GetServices().Find<BonePosing>();
    // No entry means nobody has chosen yet, which reads the same as the default of true.
    return posing == nullptr || posing->posed;
}

AnimationSystem& AnimationSystem::Of(World& world)
{
    if (AnimationSystem* existing = world.GetSystem<AnimationSystem>())
        return *existing;
    return world.AddSystem<AnimationSystem>();
}

void AnimationSystem::Register(Animator& animator)
{
    // A second registration is ignored, so an animator is evaluated once per step.
    if (std::find(animators.begin(), animators.end(), &animator) == animators.end())
        animators.push_back(&animator);
}

void AnimationSystem::Unregister(Animator& animator)
{
    auto found = std::find(animators.begin(), animators.end(), &animator);
    if (found == animators.end())
        return;
    if (stepping)
        *found = nullptr; // removed after the step, so the walk keeps its place
    else
        animators.erase(found);
}

std::size_t AnimationSystem::AnimatorCount() const
{
    return static_cast<std::size_t>(std::count_if(
        animators.begin(), animators.end(), [](const Animator* animator) { return animator != nullptr; }));
}

void AnimationSystem::Animation()
{
    stepping = true;
    const bool poseBones = PosesBones(GetWorld());
    // Taken before the walk: animators appended by callbacks wait for the next step, and indexing
    // survives the vector reallocating.
    const std::size_t count = animators.size();
    for (std::size_t i = 0; i < count; ++i)
    {
        Animator* animator = animators[i];
        if (animator == nullptr)
            continue;
        // An exception from one animator is logged and the rest still run.
        try
        {
            animator->Evaluate(animator->FrameDelta(), poseBones);
        }
        catch (const std::exception& error)
        {
            Log::Error(std::string("Exception while animating: ") + error.what());
        }
    }
    stepping = false;
    animators.erase(std::remove(animators.begin(), animators.end(), nullptr), animators.end());
}

} // namespace Engine
