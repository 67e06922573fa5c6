#pragma once

#include <functional>

namespace Engine
{

// Wait instructions a routine yields. Besides these a routine may yield nullptr or WaitFrame (one
// frame), an integer (one frame; the value becomes the routine's last produced value), another
// Routine (runs nested; the waiter resumes in the frame it ends), a RoutineHandle (waits for that
// routine to end) or a std::shared_ptr<AsyncOperation> (waits until it is done).

// One frame: resumed in the next frame's routine step.
struct WaitFrame
{
};

// Seconds of game time: stands still while the time scale is 0.
struct WaitSeconds
{
    float seconds = 0.0f;
};

// Seconds of real (unscaled) time.
struct WaitRealSeconds
{
    float seconds = 0.0f;
};

// Polled once per frame, from the next frame on, until it returns true.
struct WaitUntil
{
    std::function<bool()> predicate;
};

// Polled once per frame, from the next frame on, until it returns false.
struct WaitWhile
{
    std::function<bool()> predicate;
};

// Resumed at the end of this frame, after rendering and before deferred destruction.
struct WaitEndOfFrame
{
};

} // namespace Engine
