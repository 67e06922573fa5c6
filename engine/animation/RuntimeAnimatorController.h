#pragma once

#include <vector>

#include "engine/animation/AnimationClip.h"
#include "engine/content/DataAsset.h"
#include "engine/reflection/Reflect.h"

namespace Engine
{

class AnimatorController;

// What an animator or a graph's controller node plays: a controller, or an override controller
// that plays another controller's state machines with some of its clips swapped.
class RuntimeAnimatorController : public DataAsset
{
public:
    // The state machines; nullptr when an override names no controller.
    virtual const AnimatorController* GetController() const = 0;
    // The clip played where the controller names `original` (itself unless overridden).
    virtual const AnimationClip* ResolveClip(const AnimationClip* original) const { return original; }

    // Every clip it plays once, in the order the layers and states name them.
    std::vector<const AnimationClip*> GetAnimationClips() const;
    // The length of the longest of them (0 without clips).
    float GetLongestClipLength() const;

    static void Reflect(TypeBuilder<RuntimeAnimatorController>& type)
    {
        type.Name("Engine.RuntimeAnimatorController").Base<DataAsset>();
    }
};

} // namespace Engine
