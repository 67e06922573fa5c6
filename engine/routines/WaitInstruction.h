#pragma once

#include <coroutine>
#include <cstddef>
#include <utility>
#include <variant>

#include "engine/routines/AsyncOperation.h"
#include "engine/routines/RoutineHandle.h"
#include "engine/routines/RoutineValue.h"
#include "engine/routines/Waits.h"

namespace Engine
{

// A routine yielded by value: the frame is owned here until the scheduler starts it.
class NestedRoutine
{
public:
    NestedRoutine() = default;
    explicit NestedRoutine(std::coroutine_handle<> frame) : frame(frame) {}
    NestedRoutine(NestedRoutine&& other) noexcept : frame(std::exchange(other.frame, {})) {}
    NestedRoutine& operator=(NestedRoutine&& other) noexcept
    {
        if (this != &other)
        {
            Drop();
            frame = std::exchange(other.frame, {});
        }
        return *this;
    }
    ~NestedRoutine() { Drop(); }

    std::coroutine_handle<> Take() { return std::exchange(frame, {}); }
    explicit operator bool() const { return static_cast<bool>(frame); }

private:
    void Drop()
    {
        if (frame)
            frame.destroy();
        frame = {};
    }
    std::coroutine_handle<> frame;
};

struct NullWait
{
};

// Everything a routine can yield, as one value: what the scheduler files and what a routine that
// drives another by hand relays.
class WaitInstruction
{
public:
    using Value = std::variant<NullWait, WaitFrame, int, WaitSeconds, WaitRealSeconds, WaitUntil, WaitWhile,
                               NestedRoutine, RoutineHandle, AsyncOperationPtr, WaitEndOfFrame>;

    WaitInstruction() = default;
    WaitInstruction(std::nullptr_t) : value(NullWait{}) {}
    template <class T>
    requires std::is_constructible_v<Value, T&&> WaitInstruction(T&& value) : value(std::forward<T>(value)) {}

    Value& Get() { return value; }
    const Value& Get() const { return value; }

    RoutineValue Summary() const
    {
        if (std::holds_alternative<NullWait>(value))
            return {RoutineValue::Kind::Null, 0};
        if (const int* number = std::get_if<int>(&value))
            return {RoutineValue::Kind::Int, *number};
        return {RoutineValue::Kind::Other, 0};
    }

private:
    Value value;
};

} // namespace Engine
