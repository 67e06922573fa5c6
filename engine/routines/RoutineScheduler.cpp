/*
 * Drives coroutines through a cycle of resume, read the yielded instruction, file the wait and
 * resume again. Start runs the first step at once; later steps come from Update, from
 * UpdateEndOfFrame, or from the end of a routine that another waits for. Waiting records sit in
 * two vectors and remember their slot, so a stop can blank an entry while a loop walks the vector.
 * Endings pass through Finish, which unlinks the record, destroys the frame, wakes the waiters and
 * drops the scheduler's reference. A routine whose code is on the stack is only marked for
 * stopping.
 */
#include "engine/routines/RoutineScheduler.h"

#include <fmt/format.h>

#include <exception>
#include <type_traits>

#include "engine/log/Log.h"
#include "engine/routines/RoutineHost.h"
#include "engine/time/Clock.h"

namespace Engine
{

namespace
{

LogContext ContextOf(const RoutineRecord* record)
{
    return record->host != nullptr ? record->host->RoutineLogContext() : LogContext{};
}

} // namespace

using State = RoutineRecord::State;
using Wait = RoutineRecord::Wait;
using List = RoutineRecord::List;

// The clock is kept by reference and must outlive the scheduler, destructor included: stopping a
// routine that others wait for reads the frame count to file those waiters.
RoutineScheduler::RoutineScheduler(const Clock& worldClock) : clock(worldClock) {}

RoutineScheduler::~RoutineScheduler()
{
    StopEverything();
}

// An empty routine gives an empty handle and no record. The handle is made before the first run,
// because a routine that ends in that run gives up the scheduler's reference before Start returns.
RoutineHandle RoutineScheduler::Start(Routine routine, RoutineHost* host)
{
    Routine::Handle frame = routine.Release();
    if (!frame)
        return {};
    RoutineRecord* record = Begin(frame, host);
    RoutineHandle handle(record);
    Resume(record);
    return handle;
}

// Registers a frame without running it, so callers can take their own reference before Resume,
// which may end the routine.
RoutineRecord* RoutineScheduler::Begin(RoutineRecord::Handle frame, RoutineHost* host)
{
    RoutineRecord* record = RoutineRecord::Allocate();
    record->frame = frame;
    record->scheduler = this;
    record->refs = 1; // the scheduler's own, dropped when the routine ends
    LinkHost(record, host);
    record->allNext = allHead;
    if (allHead != nullptr)
        allHead->allPrev = record;
    allHead = record;
    ++runningCount;
    return record;
}

// Runs steps until the routine has to wait or ends. The loop repeats when File finds nothing to
// wait for, for example a handle to a routine that is already over, so no frame is lost.
void RoutineScheduler::Resume(RoutineRecord* record)
{
    // Finish drops the scheduler's reference, which may be the last one; this extra one keeps the
    // record readable until the loop is left.
    RoutineRecord::Retain(record);
    for (;;)
    {
        record->executing = true;
        record->frame.resume();
        record->executing = false;
        RoutinePromise& promise = record->frame.promise();
        // Tested before done(), so that an exception is logged even when the frame has also
        // reached its end. The routine then counts as Finished unless a stop was requested, and
        // its waiters resume as after a normal end.
        if (promise.error)
        {
            ReportError(record, "Exception in a routine");
            Finish(record, record->stopRequested ? State::Stopped : State::Finished);
            break;
        }
        if (record->frame.done())
        {
            Finish(record, record->stopRequested ? State::Stopped : State::Finished);
            break;
        }
        // The stop came from the routine's own step, when the frame could not be destroyed. Now
        // that it is suspended, it can.
        if (record->stopRequested)
        {
            Finish(record, State::Stopped);
            break;
        }
        // The state is checked as well because filing a nested routine runs foreign code, which
        // may have stopped this one and destroyed its frame.
        if (!File(record) || record->state != State::Running)
            break;
    }
    RoutineRecord::Release(record);
}

// The instruction stays in the promise while the routine waits, and Update reads predicates and
// operations back from there. The wait kind filed here must therefore match the alternative held,
// or std::get would throw.
bool RoutineScheduler::File(RoutineRecord* record)
{
    WaitInstruction& instruction = record->frame.promise().current;
    // Recorded before the wait is chosen: yielding 3 leaves an Int with value 3 in last and then
    // waits one frame like nullptr does.
    record->last = instruction.Summary();
    auto& value = instruction.Get();

    if (std::holds_alternative<NullWait>(value) || std::holds_alternative<WaitFrame>(value) ||
        std::holds_alternative<int>(value))
    {
        Enqueue(record, Wait::Frame);
        return false;
    }
    if (const auto* wait = std::get_if<WaitSeconds>(&value))
    {
        // At game time 12.0 a wait of 0.5 gives 12.5, and the first later step at or past that
        // resumes it. Zero or negative seconds still cost one frame, since Update skips records
        // filed in the current frame.
        record->wakeTime = clock.GameTime() + static_cast<double>(wait->seconds);
        Enqueue(record, Wait::GameTime);
        return false;
    }
    if (const auto* wait = std::get_if<WaitRealSeconds>(&value))
    {
        record->wakeTime = clock.RealTime() + static_cast<double>(wait->seconds);
        Enqueue(record, Wait::RealTime);
        return false;
    }
    if (const auto* wait = std::get_if<WaitUntil>(&value))
    {
        // An empty std::function throws when called, so a missing predicate becomes a one-frame
        // wait.
        Enqueue(record, wait->predicate ? Wait::Until : Wait::Frame);
        return false;
    }
    if (const auto* wait = std::get_if<WaitWhile>(&value))
    {
        Enqueue(record, wait->predicate ? Wait::While : Wait::Frame);
        return false;
    }
    if (std::holds_alternative<WaitEndOfFrame>(value))
    {
        Enqueue(record, Wait::EndOfFrame);
        return false;
    }
    if (const auto* operation = std::get_if<AsyncOperationPtr>(&value))
    {
        // Update dereferences the operation of an Async wait, so a null pointer must not be filed
        // as one.
        Enqueue(record, *operation ? Wait::Async : Wait::Frame);
        return false;
    }
    if (const auto* handle = std::get_if<RoutineHandle>(&value))
    {
        RoutineRecord* target = handle->Record();
        if (target == nullptr || target->state != State::Running)
            return true; // already over: go on now
        if (target == record)
        {
            Log::Error("A routine cannot wait for itself; it waits one frame instead", ContextOf(record));
            Enqueue(record, Wait::Frame);
            return false;
        }
        // Keeps the target's record alive while this one points at it. Given back in
        // DetachFromAwaited if the waiter ends first, or in Finish if the target does.
        RoutineRecord::Retain(target);
        record->awaited = target;
        record->ownsAwaited = false;
        record->wait = Wait::Routine;
        // Waiters are pushed at the front: if A and then B wait for the same routine, B is resumed
        // before A.
        record->nextAwaiter = target->firstAwaiter;
        target->firstAwaiter = record;
        return false;
    }
    if (auto* nested = std::get_if<NestedRoutine>(&value))
    {
        // Takes the frame out of the waiter's promise. If the waiter is stopped during the child's
        // first step, its own frame is destroyed, and the child's must not go with it through the
        // NestedRoutine destructor.
        std::coroutine_handle<> erased = nested->Take();
        if (!erased)
            return true;
        // The handle was stored without its promise type; from_address requires that the frame
        // really has a RoutinePromise.
        auto frame = RoutineRecord::Handle::from_address(erased.address());
        RoutineRecord* child = Begin(frame, record->host);
        // A local reference, so the child's state can still be read after Resume even if the child
        // has ended.
        RoutineRecord::Retain(child);
        // The inner routine's first step runs now, inside this frame, before the waiter files.
        Resume(child);
        bool continueNow = false;
        if (record->state != State::Running)
        {
            // Stopped during the inner routine's first step: the inner one goes with it.
            if (child->state == State::Running)
                Stop(child);
        }
        else if (child->state != State::Running)
        {
            continueNow = true; // ended at once: the waiter goes on in the same frame
        }
        else
        {
            record->awaited = child;
            record->ownsAwaited = true;
            record->wait = Wait::Routine;
            // A second reference, belonging to the waiter's awaited pointer; the local one is
            // released below.
            RoutineRecord::Retain(child);
            record->nextAwaiter = child->firstAwaiter;
            child->firstAwaiter = record;
        }
        RoutineRecord::Release(child);
        return continueNow;
    }
    Enqueue(record, Wait::Frame);
    return false;
}

// The frame number stamped here keeps a polled record from being resumed in the frame in which it
// was filed.
void RoutineScheduler::Enqueue(RoutineRecord* record, Wait wait)
{
    record->wait = wait;
    record->yieldFrame = clock.FrameCount();
    if (wait == Wait::EndOfFrame)
    {
        record->list = List::EndOfFrame;
        record->slot = static_cast<std::int32_t>(endOfFrame.size());
        endOfFrame.push_back(record);
        return;
    }
    record->list = List::Polled;
    // While Update resumes a record, the first one filed takes over the slot just vacated. A
    // routine that waits again thus keeps its place in the order, and a nested child started in
    // that step takes its waiter's place.
    if (reuseSlot >= 0 && polled[static_cast<std::size_t>(reuseSlot)] == nullptr)
    {
        polled[static_cast<std::size_t>(reuseSlot)] = record;
        record->slot = reuseSlot;
        --polledHoles;
        reuseSlot = -1;
        return;
    }
    record->slot = static_cast<std::int32_t>(polled.size());
    polled.push_back(record);
}

// Blanks the entry instead of erasing it: erasing would shift the slots of later records and the
// index of a running loop. Only polled holes are counted, because the end-of-frame list is
// compacted after each pass.
void RoutineScheduler::Unlist(RoutineRecord* record)
{
    if (record->list == List::Polled)
    {
        polled[static_cast<std::size_t>(record->slot)] = nullptr;
        ++polledHoles;
    }
    else if (record->list == List::EndOfFrame)
    {
        endOfFrame[static_cast<std::size_t>(record->slot)] = nullptr;
    }
    record->list = List::None;
    record->slot = -1;
}

// Returns the head itself by reference, so linking and unlinking change it in place, for a host
// and for the world list alike.
RoutineRecord*& RoutineScheduler::HeadOf(RoutineHost* host)
{
    return host != nullptr ? host->routineHead : worldHead;
}

void RoutineScheduler::LinkHost(RoutineRecord* record, RoutineHost* host)
{
    record->host = host;
    RoutineRecord*& head = HeadOf(host);
    record->hostPrev = nullptr;
    record->hostNext = head;
    if (head != nullptr)
        head->hostPrev = record;
    head = record;
    record->hostLinked = true;
}

void RoutineScheduler::UnlinkHost(RoutineRecord* record)
{
    // A routine stopped while executing is unlinked in Stop and reaches this again in Finish.
    // Without the flag the second call would find no neighbours and set the head to null, losing
    // the host's other routines.
    if (!record->hostLinked)
        return;
    RoutineRecord*& head = HeadOf(record->host);
    if (record->hostPrev != nullptr)
    {
        record->hostPrev->hostNext = record->hostNext;
    }
    else
    {
        head = record->hostNext;
    }
    if (record->hostNext != nullptr)
        record->hostNext->hostPrev = record->hostPrev;
    record->hostPrev = record->hostNext = nullptr;
    record->hostLinked = false;
}

// Leaves the target's waiter list before stopping an owned target. Otherwise the target's Finish
// would still find this record there and release the same reference a second time.
void RoutineScheduler::DetachFromAwaited(RoutineRecord* record)
{
    RoutineRecord* target = record->awaited;
    if (target == nullptr)
        return;
    // Walks the links rather than the records, so the head needs no special case. With B before A
    // in the list, removing A stops at B's nextAwaiter and writes A's successor there.
    RoutineRecord** link = &target->firstAwaiter;
    while (*link != nullptr && *link != record)
        link = &(*link)->nextAwaiter;
    if (*link == record)
        *link = record->nextAwaiter;
    record->nextAwaiter = nullptr;
    record->awaited = nullptr;
    const bool owned = record->ownsAwaited;
    record->ownsAwaited = false;
    if (owned && target->state == State::Running)
        Stop(target);
    RoutineRecord::Release(target);
}

void RoutineScheduler::Stop(RoutineRecord* record)
{
    if (record == nullptr || record->state != State::Running)
        return;
    if (record->executing)
    {
        // Its code is on the stack: the frame goes when it next yields or ends.
        record->stopRequested = true;
        // StopAll loops until the host's list is empty, so an executing routine has to leave it
        // now although it ends later.
        UnlinkHost(record);
        return;
    }
    Finish(record, State::Stopped);
}

void RoutineScheduler::Finish(RoutineRecord* record, State state)
{
    if (record->state != State::Running)
        return;
    // Set first, because the steps below can call back in; a nested Stop or Finish on this record
    // then returns at once.
    record->state = state;
    Unlist(record);
    UnlinkHost(record);
    if (record->allPrev != nullptr)
    {
        record->allPrev->allNext = record->allNext;
    }
    else if (allHead == record)
    {
        allHead = record->allNext;
    }
    if (record->allNext != nullptr)
        record->allNext->allPrev = record->allPrev;
    record->allPrev = record->allNext = nullptr;
    --runningCount;
    DetachFromAwaited(record);

    if (record->frame)
    {
        // Destroying the frame runs the destructors of its locals, which may call back in; the
        // record already reads as ended, so that is safe.
        auto frame = record->frame;
        record->frame = {};
        frame.destroy();
    }

    // Waiters resume now when the routine ended by itself (same frame), and at the next routine
    // step when it was stopped, so a host being torn down never runs a waiter of its own.
    RoutineRecord* waiter = record->firstAwaiter;
    record->firstAwaiter = nullptr;
    if (waiter != nullptr)
    {
        // The waiters are gathered before any of them runs, since a resumed one may wait again and
        // reuse its nextAwaiter link.
        std::vector<RoutineRecord*> waiters;
        while (waiter != nullptr)
        {
            RoutineRecord* next = waiter->nextAwaiter;
            waiter->nextAwaiter = nullptr;
            waiter->awaited = nullptr;
            waiter->ownsAwaited = false;
            waiters.push_back(waiter); // keeps the reference it held on this record's waiter slot
            waiter = next;
        }
        for (RoutineRecord* each : waiters)
        {
            RoutineRecord::Release(record); // the waiter's reference on what it awaited
            // An earlier waiter's step may end a later one; this reference keeps its record
            // readable for the state check below.
            RoutineRecord::Retain(each);
        }
        for (RoutineRecord* each : waiters)
        {
            if (each->state == State::Running)
            {
                if (state == State::Finished)
                {
                    Resume(each);
                }
                else
                {
                    Enqueue(each, Wait::Frame);
                    // Backdated so that a step still to come in this frame accepts it: stopped in
                    // frame 40, it is stamped 39 and passes Update's check at 40.
                    each->yieldFrame = clock.FrameCount() - 1;
                }
            }
            RoutineRecord::Release(each);
        }
    }
    RoutineRecord::Release(record); // the scheduler's reference
}

void RoutineScheduler::StopAll(RoutineHost* host)
{
    RoutineRecord*& head = HeadOf(host);
    while (head != nullptr)
        Stop(head);
}

// Starts from the head again after each ending, as Finish may end nested routines too and
// destructors of frame locals may start new ones.
void RoutineScheduler::StopEverything()
{
    while (allHead != nullptr)
    {
        RoutineRecord* record = allHead;
        if (record->executing)
        {
            // Cannot happen at teardown; guard against spinning if it ever does.
            record->stopRequested = true;
            allHead = record->allNext;
            continue;
        }
        Finish(record, State::Stopped);
    }
}

void RoutineScheduler::Update()
{
    // Sampled once, so that all routines in this step are measured against the same frame and
    // times.
    const std::int64_t frame = clock.FrameCount();
    const double gameTime = clock.GameTime();
    const double realTime = clock.RealTime();
    // The size is read again on each pass because a resumed routine may append. Records appended
    // by ordinary waits carry the current frame number and are skipped until the next one.
    for (std::size_t i = 0; i < polled.size(); ++i)
    {
        RoutineRecord* record = polled[i];
        if (record == nullptr || record->yieldFrame >= frame)
            continue;
        bool ready = false;
        switch (record->wait)
        {
        case Wait::Frame:
            ready = true;
            break;
        case Wait::GameTime:
            ready = gameTime >= record->wakeTime;
            break;
        case Wait::RealTime:
            ready = realTime >= record->wakeTime;
            break;
        case Wait::Async:
        {
            const auto& operation = std::get<AsyncOperationPtr>(record->frame.promise().current.Get());
            ready = operation->IsDone();
            break;
        }
        case Wait::Until:
        case Wait::While:
        {
            auto& value = record->frame.promise().current.Get();
            // The predicate lives in the routine's frame and may stop this very routine (say, by
            // deactivating its host): like a step of the routine, the stop waits until it returns.
            RoutineRecord::Retain(record);
            record->executing = true;
            bool failed = false;
            try
            {
                ready = record->wait == Wait::Until ? std::get<WaitUntil>(value).predicate()
                                                    : !std::get<WaitWhile>(value).predicate();
            }
            catch (...)
            {
                ReportError(record, "Exception in a routine's wait condition");
                failed = true;
            }
            record->executing = false;
            // A throwing condition ends the routine as Stopped, so routines waiting for it are
            // queued for a later check instead of resumed here.
            const bool ended = failed || record->stopRequested || record->state != State::Running;
            if (ended)
                Finish(record, State::Stopped);
            RoutineRecord::Release(record);
            if (ended)
                continue;
            break;
        }
        default:
            ready = true;
            break;
        }
        if (!ready)
            continue;
        // Taken off the list before Resume, which may file the record again under a new slot or
        // end it; a stale slot would then blank another record's entry.
        polled[i] = nullptr;
        ++polledHoles;
        record->list = List::None;
        record->slot = -1;
        reuseSlot = static_cast<std::int32_t>(i);
        Resume(record);
        reuseSlot = -1;
    }
    // Compacted only after the loop, since moving entries earlier would upset its index.
    if (polledHoles > 0)
        CompactPolled();
}

// Keeps the order and rewrites the slots: A, hole, B becomes A in slot 0 and B in slot 1.
void RoutineScheduler::CompactPolled()
{
    std::size_t write = 0;
    for (std::size_t read = 0; read < polled.size(); ++read)
    {
        RoutineRecord* record = polled[read];
        if (record == nullptr)
            continue;
        record->slot = static_cast<std::int32_t>(write);
        polled[write++] = record;
    }
    polled.resize(write);
    polledHoles = 0;
}

void RoutineScheduler::UpdateEndOfFrame()
{
    // Only those filed before this step: one that yields end-of-frame now waits for the next frame.
    const std::size_t count = endOfFrame.size();
    for (std::size_t i = 0; i < count; ++i)
    {
        RoutineRecord* record = endOfFrame[i];
        if (record == nullptr)
            continue;
        endOfFrame[i] = nullptr;
        record->list = List::None;
        record->slot = -1;
        Resume(record);
    }
    std::size_t write = 0;
    // Entries from count onwards were filed during this step. With a count of 3, records filed at
    // 3 and 4 move to slots 0 and 1 for the next frame.
    for (std::size_t read = count; read < endOfFrame.size(); ++read)
    {
        RoutineRecord* record = endOfFrame[read];
        if (record == nullptr)
            continue;
        record->slot = static_cast<std::int32_t>(write);
        endOfFrame[write++] = record;
    }
    endOfFrame.resize(write);
}

void RoutineScheduler::ReportError(RoutineRecord* record, const char* what)
{
    std::exception_ptr error;
    if (record->frame)
        error = std::exchange(record->frame.promise().error, nullptr);
    // Errors from the coroutine body are stored in its promise. One thrown by a wait condition is
    // not, so it is taken from the catch block that calls this.
    if (!error)
        error = std::current_exception();
    std::string detail = "unknown exception";
    if (error)
    {
        try
        {
            std::rethrow_exception(error);
        }
        catch (const std::exception& exception)
        {
            detail = exception.what();
        }
        catch (...)
        {
        }
    }
    Log::Error(fmt::format("{}: {}", what, detail), ContextOf(record));
}

} // namespace Engine
