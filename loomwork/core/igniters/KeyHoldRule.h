#pragma once

#include <cstdint>

#include "engine/input/KeyCode.h"

namespace Loomwork::Core
{

// The clock a key hold is measured on.
enum class HoldTimeMode : int32_t
{
    Game = 0,
    Unscaled = 1,
};

// When a long enough key hold fires: at the release, or as soon as the hold time has passed.
enum class KeyHoldExecute : int32_t
{
    OnKeyUp = 0,
    OnTimeout = 1,
};

double HoldClock(HoldTimeMode mode);

// One frame of a key hold on the igniter's own state (`downTime` in seconds of the chosen clock);
// true when the hold fires this frame. A release always ends the press, so a hold released too
// early never fires later.
bool AdvanceKeyHold(Engine::KeyCode key, float holdTime, KeyHoldExecute execute, double now, double& downTime,
                    bool& isPressing);

} // namespace Loomwork::Core
