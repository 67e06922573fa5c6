/*
 * Recycles routine records through a free list held in a ThreadCache, and lets a handle stop its
 * routine. Release returns a record when its last reference goes, so a pointer kept without a
 * reference may later show a different routine.
 */
#include "engine/routines/RoutineRecord.h"

#include <vector>

#include "engine/routines/RoutineHandle.h"
#include "engine/routines/RoutineScheduler.h"
#include "engine/routines/ThreadCache.h"

namespace Engine
{

namespace
{

struct RecordPool
{
    RoutineRecord* free = nullptr;
    std::vector<RoutineRecord*> chunks; // kept reachable for the whole run

    RoutineRecord* Take()
    {
        if (free == nullptr)
        {
            constexpr std::size_t CHUNK = 256;
            auto* chunk = new RoutineRecord[CHUNK];
            chunks.push_back(chunk);
            // Linking from the back leaves chunk[0] at the head, so records are handed out in
            // address order.
            for (std::size_t i = CHUNK; i-- > 0;)
            {
                chunk[i].nextFree = free;
                free = &chunk[i];
            }
        }
        RoutineRecord* record = free;
        free = record->nextFree;
        return record;
    }
};

RecordPool& Pool()
{
    return ThreadCache<RecordPool>::Get();
}

} // namespace

RoutineRecord* RoutineRecord::Allocate()
{
    // A reused record still holds its old contents, so it is reset before use.
    RoutineRecord* record = Pool().Take();
    *record = RoutineRecord{};
    return record;
}

void RoutineRecord::Release(RoutineRecord* record)
{
    if (--record->refs != 0)
        return;
    RecordPool& pool = Pool();
    record->nextFree = pool.free;
    pool.free = record;
}

void RoutineHandle::Stop() const
{
    // Does nothing for an empty handle or a routine that has already ended.
    if (record != nullptr && record->state == RoutineRecord::State::Running && record->scheduler != nullptr)
    {
        record->scheduler->Stop(record);
    }
}

} // namespace Engine
