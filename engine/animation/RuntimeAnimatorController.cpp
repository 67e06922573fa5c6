/*
 * Lists the clips a controller can play by walking its layers and states, and takes the longest
 * length from that list. Clips pass through ResolveClip on the way, so a subclass that swaps clips
 * needs no walk of its own. The list is built anew on each call.
 */
#include "engine/animation/RuntimeAnimatorController.h"

#include <algorithm>

#include "engine/animation/AnimatorController.h"

namespace Engine
{

namespace
{

// Skips null and clips already listed; the linear search keeps the order of first mention.
void AddClip(std::vector<const AnimationClip*>& clips, const AnimationClip* clip)
{
    if (clip != nullptr && std::find(clips.begin(), clips.end(), clip) == clips.end())
        clips.push_back(clip);
}

} // namespace

std::vector<const AnimationClip*> RuntimeAnimatorController::GetAnimationClips() const
{
    std::vector<const AnimationClip*> clips;
    const AnimatorController* controller = GetController();
    if (controller == nullptr)
        return clips;
    for (const AnimatorControllerLayer& layer : controller->layers)
    {
        for (const AnimatorState& state : layer.states)
        {
            if (state.UsesBlendTree())
            {
                // Duplicates are checked after resolving, so two originals swapped for the same
                // clip are listed once.
                for (const BlendTreeChild& child : state.blendTree.children)
                    AddClip(clips, ResolveClip(child.clip.Get()));
            }
            else
            {
                AddClip(clips, ResolveClip(state.clip.Get()));
            }
        }
    }
    return clips;
}

float RuntimeAnimatorController::GetLongestClipLength() const
{
    float longest = 0.0F;
    for (const AnimationClip* clip : GetAnimationClips())
        longest = std::max(longest, clip->GetLength());
    return longest;
}

} // namespace Engine
