#pragma once

#include <vector>

#include "engine/animation/AnimationClip.h"

namespace Engine
{

// A clip event reached during one evaluation, with the weight its clip had in the final blend.
struct FiredEvent
{
    const ClipEvent* event = nullptr;
    const AnimationClip* clip = nullptr;
    float weight = 0.0F;
};

using FiredEvents = std::vector<FiredEvent>;

// Adds the events of `clip` that playback passed going from normalized time `from` to `to`
// (times in clip lengths: 2.5 is half way through the third cycle when looping). Events at
// `from` itself count only when `includeStart` is set (the first frame of playing).
void CollectClipEvents(const AnimationClip& clip, bool looping, double from, double to, bool includeStart,
                       float weight, FiredEvents& out);

} // namespace Engine
