#pragma once

#include "engine/log/Log.h"

namespace Engine
{

struct RoutineRecord;

// What routines run on (a component). It heads the list of its routines, so all of them can be
// stopped without a search, and names itself in the lines a failing routine logs.
class RoutineHost
{
public:
    virtual LogContext RoutineLogContext() const = 0;

protected:
    RoutineHost() = default;
    ~RoutineHost() = default;
    RoutineHost(const RoutineHost&) = delete;
    RoutineHost& operator=(const RoutineHost&) = delete;

    bool HasRoutines() const { return routineHead != nullptr; }

private:
    friend class RoutineScheduler;

    RoutineRecord* routineHead = nullptr;
};

} // namespace Engine
