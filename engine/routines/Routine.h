#pragma once

#include <concepts>
#include <coroutine>
#include <cstddef>
#include <exception>
#include <utility>

#include "engine/routines/RoutineFramePool.h"
#include "engine/routines/WaitInstruction.h"

namespace Engine
{

class Routine;

class RoutinePromise
{
public:
    Routine get_return_object() noexcept;
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() noexcept {}
    void unhandled_exception() noexcept { error = std::current_exception(); }

    std::suspend_always yield_value(std::nullptr_t) noexcept
    {
        current.Get().emplace<NullWait>();
        return {};
    }
    template <std::integral T> std::suspend_always yield_value(T number) noexcept
    {
        current.Get().emplace<int>(static_cast<int>(number));
        return {};
    }
    std::suspend_always yield_value(Routine&& nested) noexcept;
    std::suspend_always yield_value(WaitInstruction&& instruction) noexcept
    {
        current = std::move(instruction);
        return {};
    }
    template <class T>
    requires std::is_constructible_v<WaitInstruction::Value, T&&> &&
        (!std::integral<std::remove_cvref_t<T>>)std::suspend_always
        yield_value(T&& instruction) noexcept(std::is_nothrow_constructible_v<WaitInstruction::Value, T&&>)
    {
        current.Get() = std::forward<T>(instruction);
        return {};
    }

    static void* operator new(std::size_t size) { return RoutineFramePool::Allocate(size); }
    static void operator delete(void* pointer, std::size_t size) noexcept
    {
        RoutineFramePool::Free(pointer, size);
    }

    WaitInstruction current;
    std::exception_ptr error;
};

// A frame routine: a C++20 coroutine that yields wait instructions (see Waits.h). Creating one runs
// nothing; starting it on a component (Component::StartRoutine) runs it synchronously up to its
// first yield, and the world resumes it when its wait is over. A Routine may also be stepped by
// hand with MoveNext/Current, which is how one routine can drive another and relay its waits.
class [[nodiscard]] Routine
{
public:
    using promise_type = RoutinePromise;
    using Handle = std::coroutine_handle<RoutinePromise>;

    Routine() = default;
    explicit Routine(Handle frame) : frame(frame) {}
    Routine(Routine&& other) noexcept : frame(std::exchange(other.frame, {})) {}
    Routine& operator=(Routine&& other) noexcept
    {
        if (this != &other)
        {
            Drop();
            frame = std::exchange(other.frame, {});
        }
        return *this;
    }
    ~Routine() { Drop(); }

    // True while it holds a frame that has not run to its end.
    bool IsValid() const { return frame && !frame.done(); }
    explicit operator bool() const { return static_cast<bool>(frame); }

    // Runs to the next yield; false once the body has ended. An exception from the body is
    // rethrown here.
    bool MoveNext()
    {
        if (!frame || frame.done())
            return false;
        frame.resume();
        if (frame.promise().error)
            std::rethrow_exception(std::exchange(frame.promise().error, nullptr));
        return !frame.done();
    }
    // The instruction of the last yield (move it out to relay it).
    WaitInstruction& Current() { return frame.promise().current; }

    // Gives up ownership of the frame (the scheduler takes it when the routine starts).
    Handle Release() { return std::exchange(frame, {}); }

private:
    void Drop()
    {
        if (frame)
            frame.destroy();
        frame = {};
    }
    Handle frame;
};

inline Routine RoutinePromise::get_return_object() noexcept
{
    return Routine(std::coroutine_handle<RoutinePromise>::from_promise(*this));
}

inline std::suspend_always RoutinePromise::yield_value(Routine&& nested) noexcept
{
    current.Get().emplace<NestedRoutine>(nested.Release());
    return {};
}

} // namespace Engine
