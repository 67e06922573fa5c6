#pragma once

#include <coroutine>
#include <cstdint>

#include "engine/routines/RoutineValue.h"

namespace Engine
{

class RoutineHost;
class RoutinePromise;
class RoutineScheduler;

// The scheduler's book-keeping for one started routine. It outlives the coroutine frame while
// handles refer to it (they read "not running" and the last value), and is recycled after.
struct RoutineRecord
{
    enum class State : std::uint8_t
    {
        Running,
        Finished,
        Stopped
    };
    enum class Wait : std::uint8_t
    {
        None,
        Frame,
        GameTime,
        RealTime,
        Until,
        While,
        Async,
        Routine,
        EndOfFrame
    };
    enum class List : std::uint8_t
    {
        None,
        Polled,
        EndOfFrame
    };

    using Handle = std::coroutine_handle<RoutinePromise>;

    Handle frame;
    RoutineScheduler* scheduler = nullptr;

    // The component it runs on (nullptr: the world's own). Linked into the host's list so all
    // of a host's routines can be stopped without a search.
    RoutineHost* host = nullptr;
    RoutineRecord* hostPrev = nullptr;
    RoutineRecord* hostNext = nullptr;
    bool hostLinked = false;

    // Every running routine of a scheduler, so teardown can find them all.
    RoutineRecord* allPrev = nullptr;
    RoutineRecord* allNext = nullptr;

    // What it waits for when waiting on another routine, and who waits on it.
    RoutineRecord* awaited = nullptr;
    RoutineRecord* firstAwaiter = nullptr;
    RoutineRecord* nextAwaiter = nullptr;
    bool ownsAwaited = false; // a routine yielded by value runs as part of its waiter

    Wait wait = Wait::None;
    List list = List::None;
    std::int32_t slot = -1;
    std::int64_t yieldFrame = 0;
    double wakeTime = 0.0;

    RoutineValue last;
    State state = State::Running;
    bool executing = false;
    bool stopRequested = false;

    std::uint32_t refs = 0;
    RoutineRecord* nextFree = nullptr;

    static RoutineRecord* Allocate();
    static void Retain(RoutineRecord* record) { ++record->refs; }
    static void Release(RoutineRecord* record);
};

} // namespace Engine
