#pragma once

#include <string_view>

namespace Engine
{

class AnimationClip;
class Animator;

// What a clip event hands the method it calls: the event's own values, the clip it belongs to
// and the weight that clip had in the blend when playback passed it (receivers ignore the steps
// of clips that have faded out by checking it).
struct AnimationEvent
{
    std::string_view functionName;
    float floatParameter = 0.0F;
    float time = 0.0F;
    const AnimationClip* clip = nullptr;
    float clipWeight = 0.0F;
    Animator* animator = nullptr;
};

} // namespace Engine
