#pragma once

#include <cstddef>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

namespace Engine
{

// The state a running world owns besides its objects: its random stream, content cache, preference
// store, managers and flags of class-wide helpers. A service is any default-constructible type; it
// is made on first use and destroyed, newest first, with the set, so nothing needs resetting
// between worlds and two worlds on two threads share none of it.
//
// Free functions (Random, Time, Resources, Preferences, ...) reach the set of the world running on
// the calling thread (Current). A thread on which no world runs has a set of its own, so such
// helpers keep working in tools and tests without a world.
class WorldServices
{
public:
    WorldServices() = default;
    ~WorldServices() { Clear(); }
    WorldServices(const WorldServices&) = delete;
    WorldServices& operator=(const WorldServices&) = delete;

    // The service of type T, made now if it is not there yet.
    template <class T> T& Get()
    {
        const std::size_t id = IdOf<T>();
        if (id < slots.size() && slots[id].object != nullptr)
            return *static_cast<T*>(slots[id].object);
        return Store(id, std::make_unique<T>());
    }
    // The service of type T when it has been made, else nullptr.
    template <class T> T* Find() const
    {
        const std::size_t id = IdOf<T>();
        return id < slots.size() ? static_cast<T*>(slots[id].object) : nullptr;
    }
    // Replaces the service of type T (the old one is destroyed first).
    template <class T> T& Install(std::unique_ptr<T> service)
    {
        Remove<T>();
        return Store(IdOf<T>(), std::move(service));
    }
    // Lends an object the set does not own (a world's own clock); it must outlive the set's use.
    template <class T> void Lend(T& object)
    {
        Remove<T>();
        Slot& slot = SlotFor(IdOf<T>());
        slot.object = &object;
        slot.destroy = nullptr;
        order.push_back(IdOf<T>());
    }
    template <class T> void Remove() { Release(IdOf<T>()); }

    // Destroys every service, newest first. A service made while others are destroyed (a
    // destructor reaching for one already gone) is destroyed too.
    void Clear();

    // The set of the world running on the calling thread, or the thread's own set.
    static WorldServices& Current();
    // Installs the set free functions read on the calling thread (nullptr: the thread's own) and
    // returns the one installed before.
    static WorldServices* SetCurrent(WorldServices* services);

private:
    struct Slot
    {
        void* object = nullptr;
        void (*destroy)(void*) = nullptr;
    };

    template <class T> static std::size_t IdOf()
    {
        static_assert(!std::is_reference_v<T> && !std::is_const_v<T>, "a service is a plain type");
        static const std::size_t id = NextId();
        return id;
    }
    static std::size_t NextId();

    template <class T> T& Store(std::size_t id, std::unique_ptr<T> service)
    {
        T* raw = service.release();
        Slot& slot = SlotFor(id);
        slot.object = raw;
        slot.destroy = [](void* object) { delete static_cast<T*>(object); };
        order.push_back(id);
        return *raw;
    }
    Slot& SlotFor(std::size_t id);
    void Release(std::size_t id);

    std::vector<Slot> slots;        // by service id
    std::vector<std::size_t> order; // ids in the order the services were made
};

} // namespace Engine
