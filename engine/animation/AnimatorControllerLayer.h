#pragma once

#include <string>
#include <vector>

#include "engine/animation/AnimatorState.h"
#include "engine/animation/AvatarMask.h"
#include "engine/reflection/Reflect.h"

namespace Engine
{

// A state machine whose pose is laid over the layers before it with `weight` (the first layer
// always weighs 1) on the bones of its mask (all bones without one). `anyStateTransitions` are
// tried from whatever state is playing before the state's own transitions. With `ikPass` the
// animator calls its post-pose hook for this layer too.
struct AnimatorControllerLayer
{
    std::string name;
    float weight = 1.0F;
    AssetRef<AvatarMask> mask;
    std::string defaultState; // empty: the first state
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> anyStateTransitions;
    bool ikPass = false;

    static void Reflect(TypeBuilder<AnimatorControllerLayer>& type)
    {
        type.Name("Engine.AnimatorControllerLayer")
            .Field("name", &AnimatorControllerLayer::name)
            .Field("weight", &AnimatorControllerLayer::weight)
            .Field("mask", &AnimatorControllerLayer::mask)
            .Field("defaultState", &AnimatorControllerLayer::defaultState)
            .Field("states", &AnimatorControllerLayer::states)
            .Field("anyStateTransitions", &AnimatorControllerLayer::anyStateTransitions)
            .Field("ikPass", &AnimatorControllerLayer::ikPass);
    }
};

} // namespace Engine
