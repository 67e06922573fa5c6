#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/routines/Routine.h"
#include "engine/routines/RoutineHandle.h"
#include "engine/routines/RoutineRecord.h"

namespace Engine
{

class Clock;
class RoutineHost;

// Runs the routines of one world. Waits are filed in two lists: the polled one (frames, game and
// real time, predicates, asynchronous operations), checked once per frame, and the end-of-frame
// one. A routine waiting for another sits in no list; the end of the other resumes it at once.
class RoutineScheduler
{
public:
    explicit RoutineScheduler(const Clock& clock);
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    // Runs the routine up to its first yield before returning. host may be nullptr.
    RoutineHandle Start(Routine routine, RoutineHost* host);
    void Stop(RoutineRecord* record);
    void StopAll(RoutineHost* host);
    // Stops every routine (world teardown).
    void StopEverything();

    // The frame's routine step: frame waits, game- and real-time waits, predicates, operations.
    void Update();
    // End-of-frame waits.
    void UpdateEndOfFrame();

    std::size_t RunningCount() const { return runningCount; }

private:
    void Resume(RoutineRecord* record);
    // Files the instruction just yielded; true when the routine should continue at once.
    bool File(RoutineRecord* record);
    void Finish(RoutineRecord* record, RoutineRecord::State state);
    void Enqueue(RoutineRecord* record, RoutineRecord::Wait wait);
    void Unlist(RoutineRecord* record);
    void LinkHost(RoutineRecord* record, RoutineHost* host);
    void UnlinkHost(RoutineRecord* record);
    RoutineRecord*& HeadOf(RoutineHost* host);
    void DetachFromAwaited(RoutineRecord* record);
    RoutineRecord* Begin(RoutineRecord::Handle frame, RoutineHost* host);
    void ReportError(RoutineRecord* record, const char* what);
    void CompactPolled();

    const Clock& clock;
    std::vector<RoutineRecord*> polled;
    std::vector<RoutineRecord*> endOfFrame;
    RoutineRecord* worldHead = nullptr; // routines without a host component
    RoutineRecord* allHead = nullptr;
    std::size_t polledHoles = 0;
    std::int32_t reuseSlot = -1;
    std::size_t runningCount = 0;
};

} // namespace Engine
