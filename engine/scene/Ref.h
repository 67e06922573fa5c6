#pragma once

#include <cstddef>
#include <functional>
#include <type_traits>
#include <utility>

#include "engine/scene/Object.h"

namespace Engine
{

// A weak handle to an Object. It never dangles: once the object is destroyed it reads as empty.
// Two Refs are equal when they were made from the same object (also after it is gone), so a Ref
// can key a map; a Ref compares equal to nullptr when it reads empty.
template <class T> class Ref
{
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) : handle(object != nullptr ? ToObject(object)->AcquireHandle() : nullptr) {}
    Ref(T& object) : handle(ToObject(&object)->AcquireHandle()) {}

    Ref(const Ref& other) : handle(other.handle) { Retain(); }
    Ref(Ref&& other) noexcept : handle(std::exchange(other.handle, nullptr)) {}

    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other) : handle(other.RawHandle()) { Retain(); }

    ~Ref() { Object::ReleaseHandle(handle); }

    Ref& operator=(const Ref& other)
    {
        if (handle != other.handle)
        {
            ObjectHandle* old = handle;
            handle = other.handle;
            Retain();
            Object::ReleaseHandle(old);
        }
        return *this;
    }
    Ref& operator=(Ref&& other) noexcept
    {
        if (this != &other)
        {
            Object::ReleaseHandle(handle);
            handle = std::exchange(other.handle, nullptr);
        }
        return *this;
    }
    Ref& operator=(std::nullptr_t)
    {
        Object::ReleaseHandle(std::exchange(handle, nullptr));
        return *this;
    }

    T* Get() const
    {
        if (handle == nullptr)
            return nullptr;
        return static_cast<T*>(handle->object);
    }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return handle != nullptr && handle->object != nullptr; }

    // Forgets the object.
    void Reset() { *this = nullptr; }

    // True when the Ref was made from an object that has since been destroyed.
    bool IsDestroyed() const { return handle != nullptr && handle->object == nullptr; }

    ObjectHandle* RawHandle() const { return handle; }

    friend bool operator==(const Ref& a, const Ref& b) { return a.handle == b.handle; }
    friend bool operator==(const Ref& a, std::nullptr_t) { return !a; }
    friend bool operator==(const Ref& a, const T* b) { return a.Get() == b; }

private:
    static const Object* ToObject(const T* object) { return object; }
    void Retain()
    {
        if (handle != nullptr)
            ++handle->refs;
    }

    ObjectHandle* handle = nullptr;
};

// A checked downcast: empty when the object is not a U.
template <class U, class T> Ref<U> RefCast(const Ref<T>& ref)
{
    return Ref<U>(dynamic_cast<U*>(ref.Get()));
}

} // namespace Engine

template <class T> struct std::hash<Engine::Ref<T>>
{
    std::size_t operator()(const Engine::Ref<T>& ref) const noexcept
    {
        return std::hash<const void*>()(ref.RawHandle());
    }
};
