/*
 * Swaps the clips of another controller as they are looked up, and checks the list of swaps.
 * ControllerInstance calls ResolveClip while it builds its clip list, so overrides edited later do
 * not reach an instance that already exists. CheckContent only reports entries that are
 * incomplete, repeated or without effect; it changes none of them.
 */
#include "engine/animation/AnimatorOverrideController.h"

#include <algorithm>

namespace Engine
{

const AnimationClip* AnimatorOverrideController::ResolveClip(const AnimationClip* original) const
{
    for (const ClipOverride& entry : overrides)
    {
        // The null test keeps an entry whose own clip resolves to null from matching a state
        // without a clip. An entry whose replacement is not there is passed over, so a later entry
        // for the same clip can still apply.
        if (entry.original.Get() == original && original != nullptr && entry.replacement)
            return entry.replacement.Get();
    }
    return original;
}

void AnimatorOverrideController::CheckContent(std::vector<ReadError>& problems) const
{
    if (controller.path.empty())
    {
        problems.push_back({"/controller", "an override controller needs the controller it overrides"});
        return;
    }
    const AnimatorController* base = controller.Get();
    std::vector<const AnimationClip*> played;
    if (base != nullptr)
        played = base->GetAnimationClips();
    for (std::size_t i = 0; i < overrides.size(); ++i)
    {
        const ClipOverride& entry = overrides[i];
        const std::string at = "/overrides/" + std::to_string(i);
        if (entry.original.path.empty())
            problems.push_back({at + "/original", "names no clip"});
        else if (base != nullptr && entry.original &&
                 std::find(played.begin(), played.end(), entry.original.Get()) == played.end())
            problems.push_back({at + "/original", "clip " + entry.original.path + " is not played by " +
                                                      controller.path +
                                                      ", so overriding it changes nothing"});
        if (entry.replacement.path.empty())
            problems.push_back({at + "/replacement", "names no clip"});
        // Only earlier entries are compared and the first match ends the search: if entries 0, 2
        // and 5 share a path, 2 and 5 are reported once each.
        for (std::size_t j = 0; j < i; ++j)
        {
            if (overrides[j].original.path == entry.original.path && !entry.original.path.empty())
            {
                problems.push_back(
                    {at + "/original", "clip " + entry.original.path + " is overridden twice"});
                break;
            }
        }
    }
}

void AnimatorOverrideController::Reflect(TypeBuilder<AnimatorOverrideController>& type)
{
    type.Name("Engine.AnimatorOverrideController")
        .Base<RuntimeAnimatorController>()
        .Field("controller", &AnimatorOverrideController::controller)
        .Field("overrides", &AnimatorOverrideController::overrides);
}

} // namespace Engine
