#pragma once

namespace Engine
{

// Where a finger is in its life. The numbers are the ones content and scripts use.
enum class TouchPhase : int
{
    Began = 0,      // touched down this frame
    Moved = 1,      // moved this frame
    Stationary = 2, // held without moving this frame
    Ended = 3,      // lifted this frame; gone next frame
    Canceled = 4,   // taken away by the system this frame; gone next frame
};

} // namespace Engine
