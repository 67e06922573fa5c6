#pragma once

#include <cstddef>

namespace Engine
{

// Recycles coroutine frames by size class so starting a routine does not go to the general
// allocator. Main thread only, like everything that runs routines.
class RoutineFramePool
{
public:
    static void* Allocate(std::size_t size);
    static void Free(void* pointer, std::size_t size) noexcept;
};

} // namespace Engine
