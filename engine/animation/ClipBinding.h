#pragma once

#include <cstdint>
#include <vector>

#include "engine/animation/AnimationClip.h"
#include "engine/scene/Ref.h"

namespace Engine
{

// Where a clip's curves land on one skeleton: the bone of each track and the curve slot of each
// parameter curve (-1 where the skeleton has no such bone).
struct ClipBinding
{
    const AnimationClip* clip = nullptr;
    Ref<Object> alive; // the clip, to tell a clip gone from a new one at the same address
    std::vector<std::int32_t> trackBones;
    std::vector<std::int32_t> curveSlots;
};

} // namespace Engine
