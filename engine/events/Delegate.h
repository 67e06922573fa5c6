/*
 * Hides the type of a callable behind two function pointers: call runs it, and manage moves or
 * destroys it. The constructor picks both for the stored type, along with what storage holds: the
 * callable itself, or just a pointer to a heap copy. After that the type is not needed again, as
 * moving and Reset work through manage. A null manage means the bytes can be copied as they are
 * and nothing needs destroying; a null call marks an empty delegate.
 */
#pragma once

#include <cstddef>
#include <cstring>
#include <new>
#include <type_traits>
#include <utility>

namespace Engine
{

template <class Signature> class Delegate;

// A move-only callable that keeps small callables inside itself: a lambda capturing up to three
// pointers (an object and a member-function pointer, say) needs no heap memory, so connecting to an
// event costs no allocation. Larger callables, or ones that might throw when moved, go to the heap.
template <class R, class... Args> class Delegate<R(Args...)>
{
public:
    // With 8-byte pointers this is 24 bytes; a lambda capturing four pointers takes 32 and goes to
    // the heap.
    static constexpr std::size_t INLINE_CAPACITY = 3 * sizeof(void*);

    Delegate() = default;

    template <class F>
    requires(!std::is_same_v<std::remove_cvref_t<F>, Delegate> &&
             std::is_invocable_r_v<R, std::decay_t<F>&, Args...>) Delegate(F&& function)
    {
        using Stored = std::decay_t<F>;
        if constexpr (std::is_pointer_v<Stored> || std::is_member_pointer_v<Stored>)
        {
            // A null function or member pointer leaves call null, so the delegate tests false.
            if (function == nullptr)
                return;
        }
        if constexpr (FitsInline<Stored>())
        {
            ::new (static_cast<void*>(storage)) Stored(std::forward<F>(function));
            call = &CallInline<Stored>;
            if constexpr (!std::is_trivially_copyable_v<Stored>)
                manage = &ManageInline<Stored>;
        }
        else
        {
            Stored* made = new Stored(std::forward<F>(function));
            std::memcpy(storage, &made, sizeof(made));
            call = &CallHeap<Stored>;
            manage = &ManageHeap<Stored>;
            heap = true;
        }
    }

    Delegate(Delegate&& other) noexcept { TakeFrom(other); }
    Delegate& operator=(Delegate&& other) noexcept
    {
        if (this != &other)
        {
            Reset();
            TakeFrom(other);
        }
        return *this;
    }
    Delegate(const Delegate&) = delete;
    Delegate& operator=(const Delegate&) = delete;
    ~Delegate() { Reset(); }

    explicit operator bool() const { return call != nullptr; }

    // The delegate must not be empty, as call is used unchecked. The const_cast lets a const
    // delegate run a callable that changes its own state.
    R operator()(Args... args) const
    {
        return call(const_cast<unsigned char*>(storage), std::forward<Args>(args)...);
    }

    // Whether the callable lives inside the delegate rather than on the heap.
    bool IsInline() const { return call != nullptr && !heap; }

    void Reset()
    {
        if (manage != nullptr)
            manage(Operation::Destroy, storage, nullptr);
        call = nullptr;
        manage = nullptr;
        heap = false;
    }

private:
    enum class Operation
    {
        Move,
        Destroy
    };
    using Call = R (*)(void* storage, Args&&... args);
    using Manage = void (*)(Operation operation, void* from, void* to);

    template <class F> static constexpr bool FitsInline()
    {
        // TakeFrom is noexcept, so a callable whose move may throw cannot live in storage; on the
        // heap only its pointer moves.
        return sizeof(F) <= INLINE_CAPACITY && alignof(F) <= alignof(void*) &&
               std::is_nothrow_move_constructible_v<F>;
    }

    template <class F> static R CallInline(void* storage, Args&&... args)
    {
        return (*std::launder(static_cast<F*>(storage)))(std::forward<Args>(args)...);
    }
    template <class F> static R CallHeap(void* storage, Args&&... args)
    {
        F* function = nullptr;
        std::memcpy(&function, storage, sizeof(function));
        return (*function)(std::forward<Args>(args)...);
    }
    template <class F> static void ManageInline(Operation operation, void* from, void* to)
    {
        F* source = std::launder(static_cast<F*>(from));
        if (operation == Operation::Move)
            ::new (to) F(std::move(*source));
        // Runs for Move as well: TakeFrom clears other.manage afterwards, so no later Reset would
        // destroy the moved-from source.
        source->~F();
    }
    template <class F> static void ManageHeap(Operation operation, void* from, void* to)
    {
        if (operation == Operation::Move)
        {
            // Ownership passes with the pointer; TakeFrom then empties the source, so the object
            // is deleted once.
            std::memcpy(to, from, sizeof(F*));
            return;
        }
        F* function = nullptr;
        std::memcpy(&function, from, sizeof(function));
        delete function;
    }

    // Expects this delegate to hold nothing, since storage is overwritten without destroying;
    // assignment therefore calls Reset first.
    void TakeFrom(Delegate& other) noexcept
    {
        if (other.manage != nullptr)
            other.manage(Operation::Move, other.storage, storage);
        else
            std::memcpy(storage, other.storage, INLINE_CAPACITY);
        call = other.call;
        manage = other.manage;
        heap = other.heap;
        other.call = nullptr;
        other.manage = nullptr;
        other.heap = false;
    }

    alignas(void*) unsigned char storage[INLINE_CAPACITY] = {};
    Call call = nullptr;
    Manage manage = nullptr;
    bool heap = false;
};

} // namespace Engine
