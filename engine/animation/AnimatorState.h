#pragma once

#include <string>
#include <vector>

#include "engine/animation/AnimationClip.h"
#include "engine/animation/AnimatorTransition.h"
#include "engine/animation/BlendTree.h"
#include "engine/reflection/Reflect.h"

namespace Engine
{

// A state of a layer: it plays one clip, or a blend tree when the tree has children (a state
// with neither plays nothing and leaves the layers underneath showing). It plays at `speed`,
// times the float parameter `speedParameter` when one is named.
struct AnimatorState
{
    std::string name;
    AssetRef<AnimationClip> clip;
    BlendTree blendTree;
    float speed = 1.0F;
    std::string speedParameter;
    std::vector<AnimatorTransition> transitions;

    bool UsesBlendTree() const { return !blendTree.children.empty(); }

    static void Reflect(TypeBuilder<AnimatorState>& type)
    {
        type.Name("Engine.AnimatorState")
            .Field("name", &AnimatorState::name)
            .Field("clip", &AnimatorState::clip)
            .Field("blendTree", &AnimatorState::blendTree)
            .Field("speed", &AnimatorState::speed)
            .Field("speedParameter", &AnimatorState::speedParameter)
            .Field("transitions", &AnimatorState::transitions);
    }
};

} // namespace Engine
