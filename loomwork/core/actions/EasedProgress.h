#pragma once

#include <functional>

#include "engine/routines/Routine.h"
#include "loomwork/core/Easing.h"

namespace Loomwork::Core
{

// The frames of a timed change: each frame while less than `seconds` have passed, `step` gets
// the eased fraction (unclamped, so overshooting curves overshoot); it returns false to end the
// change early (stopped, or its object gone). The routine ends when the time is up or `step`
// said no; what happens at the end is the caller's. Game time by default, real time with
// `realTime` (for changes that must run while the game is paused).
struct EasedProgress
{
    float seconds = 1.0f;
    EaseType easing = EaseType::Linear;
    bool realTime = false;

    Engine::Routine Run(std::function<bool(float t)> step) const;
};

} // namespace Loomwork::Core
