#pragma once

#include <cstdint>
#include <vector>

#include "engine/animation/AnimationClip.h"
#include "engine/scene/Ref.h"

namespace Engine
{

// Where a track's blend shape weights land: `count` shape slots from `first` (count 0 when the
// bone has no skinned mesh with shapes, or the track keys none).
struct ShapeBinding
{
    std::int32_t first = 0;
    std::int32_t count = 0;
};

// Where a clip's curves land on one skeleton: the bone of each track, the shape slots of each
// track's blend shape weights (empty when none of them lands on a mesh) and the curve slot of each
// parameter curve (-1 where the skeleton has no such bone).
struct ClipBinding
{
    const AnimationClip* clip = nullptr;
    Ref<Object> alive; // the clip, to tell a clip gone from a new one at the same address
    std::vector<std::int32_t> trackBones;
    std::vector<ShapeBinding> trackShapes;
    std::vector<std::int32_t> curveSlots;
};

} // namespace Engine
