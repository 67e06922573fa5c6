#pragma once

#include <cstdint>

namespace Engine
{

// Game code's view of the current world's clock. Without a world every value reads 0 (the time
// scale 1) and setters do nothing.
//   GameTime   seconds of game time since the world started; scaled, stands still at scale 0
//   DeltaTime  game seconds of this frame (the fixed step while a fixed step runs)
//   RealTime / RealDeltaTime   the same, unscaled
class Time
{
public:
    static double GameTime();
    static float DeltaTime();
    static double RealTime();
    static float RealDeltaTime();
    static float TimeScale();
    // Refuses negative and non-finite values with a warning.
    static void SetTimeScale(float scale);
    static float FixedDeltaTime();
    // 0 stops the fixed steps (and with them physics); negative values are refused.
    static void SetFixedDeltaTime(float step);
    static double FixedTime();
    // Frames begun so far: 0 before the first frame, 1 during it.
    static std::int64_t FrameCount();
    static bool InFixedStep();
};

} // namespace Engine
