#pragma once

#include <string>
#include <vector>

#include "engine/assets/AnimationChannel.h"

namespace Engine
{

// A named animation of a model: its channels and its length (the last key time of any channel).
struct AnimationData
{
    std::string name;
    std::vector<AnimationChannel> channels;
    float duration = 0.0f; // seconds
};

} // namespace Engine
