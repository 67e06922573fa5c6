#pragma once

#include <cstddef>
#include <vector>

#include "engine/world/WorldSystem.h"

namespace Engine
{

class Animator;

// The frame's animation step: every enabled animator, active in the hierarchy, in the order they
// were enabled. Animators enabled during the step start in the next frame's.
//
// A world that nobody draws (a headless run) may leave the bones alone: its animators then
// advance, fire their events and set parameters from their curves exactly as they would, but
// sample no bone track or blend shape weight and write no bone or weight (see Animator::Evaluate). Bones are
// posed again from the next step on once it is turned back on.
class AnimationSystem : public WorldSystem
{
public:
    static AnimationSystem& Of(World& world);

    // Kept with the world rather than the system, which is made when the first animator is
    // enabled (and so keeps its place among the systems).
    static void SetPosesBones(World& world, bool value);
    static bool PosesBones(World& world);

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
