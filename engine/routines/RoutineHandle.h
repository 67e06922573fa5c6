#pragma once

#include <utility>

#include "engine/routines/RoutineRecord.h"
#include "engine/routines/RoutineValue.h"

namespace Engine
{

// Refers to a started routine. Stays valid after the routine ends (it then reads not running);
// yielding it from another routine waits until that routine ends.
class RoutineHandle
{
public:
    RoutineHandle() = default;
    explicit RoutineHandle(RoutineRecord* record) : record(record)
    {
        if (record != nullptr)
            RoutineRecord::Retain(record);
    }
    RoutineHandle(const RoutineHandle& other) : RoutineHandle(other.record) {}
    RoutineHandle(RoutineHandle&& other) noexcept : record(std::exchange(other.record, nullptr)) {}
    ~RoutineHandle()
    {
        if (record != nullptr)
            RoutineRecord::Release(record);
    }
    RoutineHandle& operator=(RoutineHandle other) noexcept
    {
        std::swap(record, other.record);
        return *this;
    }

    // True while the routine has neither finished nor been stopped.
    bool IsRunning() const { return record != nullptr && record->state == RoutineRecord::State::Running; }
    bool WasStopped() const { return record != nullptr && record->state == RoutineRecord::State::Stopped; }
    bool IsFinished() const { return record != nullptr && record->state == RoutineRecord::State::Finished; }
    RoutineValue LastValue() const { return record != nullptr ? record->last : RoutineValue{}; }
    // Stops the routine and frees its frame at once (at its next yield when it stops itself).
    void Stop() const;

    // True when the handle refers to a routine at all (running or not).
    explicit operator bool() const { return record != nullptr; }
    void Reset() { *this = RoutineHandle(); }

    RoutineRecord* Record() const { return record; }
    friend bool operator==(const RoutineHandle& a, const RoutineHandle& b) { return a.record == b.record; }

private:
    RoutineRecord* record = nullptr;
};

} // namespace Engine
