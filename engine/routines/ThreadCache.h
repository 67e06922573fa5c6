#pragma once

#include <mutex>
#include <vector>

namespace Engine
{

// One T per thread, for allocation caches that must not be shared between worlds running on
// different threads. Every T made stays reachable for the whole run (memory handed out from it
// may be given back late, by objects destroyed at exit).
template <class T> class ThreadCache
{
public:
    static T& Get()
    {
        thread_local T* item = Make();
        return *item;
    }

private:
    static T* Make()
    {
        static std::mutex mutex;
        static auto* all = new std::vector<T*>();
        std::lock_guard lock(mutex);
        all->push_back(new T());
        return all->back();
    }
};

} // namespace Engine
