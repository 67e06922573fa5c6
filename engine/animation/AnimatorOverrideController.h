#pragma once

#include <vector>

#include "engine/animation/AnimatorController.h"
#include "engine/reflection/Reflect.h"

namespace Engine
{

// One swap: wherever the controller plays `original`, `replacement` plays instead.
struct ClipOverride
{
    AssetRef<AnimationClip> original;
    AssetRef<AnimationClip> replacement;

    static void Reflect(TypeBuilder<ClipOverride>& type)
    {
        type.Name("Engine.ClipOverride")
            .Field("original", &ClipOverride::original)
            .Field("replacement", &ClipOverride::replacement);
    }
};

// Another controller's parameters, layers and states with some clips swapped: one locomotion
// controller serves characters whose clips differ.
class AnimatorOverrideController : public RuntimeAnimatorController
{
public:
    AssetRef<AnimatorController> controller;
    std::vector<ClipOverride> overrides;

    const AnimatorController* GetController() const override { return controller.Get(); }
    const AnimationClip* ResolveClip(const AnimationClip* original) const override;

    void CheckContent(std::vector<ReadError>& problems) const override;

    static void Reflect(TypeBuilder<AnimatorOverrideController>& type);
};

} // namespace Engine
