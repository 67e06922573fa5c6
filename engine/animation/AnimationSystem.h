#pragma once

#include <cstddef>
#include <vector>

#include "engine/world/WorldSystem.h"

namespace Engine
{

class Animator;

// The frame's animation step: every enabled animator, active in the hierarchy, in the order they
// were enabled. Animators enabled during the step start in the next frame's.
class AnimationSystem : public WorldSystem
{
public:
    static AnimationSystem& Of(World& world);

    void Register(Animator& animator);
    void Unregister(Animator& animator);
    std::size_t AnimatorCount() const;

    void Animation() override;
    void OnTeardown() override { animators.clear(); }

private:
    std::vector<Animator*> animators;
    bool stepping = false;
};

} // namespace Engine
