#include "engine/routines/RoutineFramePool.h"

#include "engine/routines/ThreadCache.h"

#include <new>
#include <vector>

namespace Engine
{

namespace
{

constexpr std::size_t GRANULE = 64;
constexpr std::size_t CLASS_COUNT = 32; // frames up to 2 KiB are pooled
constexpr std::size_t CHUNK_BYTES = 64 * 1024;

struct FreeBlock
{
    FreeBlock* next;
};

struct Pool
{
    FreeBlock* freeLists[CLASS_COUNT] = {};
    // Chunks stay reachable for the whole run: frames freed late (static objects) still land in
    // valid memory.
    std::vector<void*> chunks;

    void Refill(std::size_t sizeClass)
    {
        const std::size_t blockSize = (sizeClass + 1) * GRANULE;
        std::size_t count = CHUNK_BYTES / blockSize;
        if (count < 8)
            count = 8;
        auto* chunk = static_cast<char*>(::operator new(blockSize* count));
        chunks.push_back(chunk);
        for (std::size_t i = count; i-- > 0;)
        {
            auto* block = reinterpret_cast<FreeBlock*>(chunk + i * blockSize);
            block->next = freeLists[sizeClass];
            freeLists[sizeClass] = block;
        }
    }
};

// Per thread: a frame is made and freed by the world running on its thread.
Pool& ThePool()
{
    return ThreadCache<Pool>::Get();
}

} // namespace

// Under AddressSanitizer frames go straight to the allocator so a frame used after it was freed
// is caught instead of hidden by the pool.
#if defined(__SANITIZE_ADDRESS__)
#define ENGINE_ROUTINE_POOL_DISABLED 1
#endif

void* RoutineFramePool::Allocate(std::size_t size)
{
#ifdef ENGINE_ROUTINE_POOL_DISABLED
    return ::operator new(size);
#endif
    const std::size_t sizeClass = (size + GRANULE - 1) / GRANULE - (size == 0 ? 0 : 1);
    if (sizeClass >= CLASS_COUNT)
        return ::operator new(size);
    Pool& pool = ThePool();
    if (pool.freeLists[sizeClass] == nullptr)
        pool.Refill(sizeClass);
    FreeBlock* block = pool.freeLists[sizeClass];
    pool.freeLists[sizeClass] = block->next;
    return block;
}

void RoutineFramePool::Free(void* pointer, std::size_t size) noexcept
{
    if (pointer == nullptr)
        return;
#ifdef ENGINE_ROUTINE_POOL_DISABLED
    ::operator delete(pointer);
    return;
#endif
    const std::size_t sizeClass = (size + GRANULE - 1) / GRANULE - (size == 0 ? 0 : 1);
    if (sizeClass >= CLASS_COUNT)
    {
        ::operator delete(pointer);
        return;
    }
    Pool& pool = ThePool();
    auto* block = static_cast<FreeBlock*>(pointer);
    block->next = pool.freeLists[sizeClass];
    pool.freeLists[sizeClass] = block;
}

} // namespace Engine
