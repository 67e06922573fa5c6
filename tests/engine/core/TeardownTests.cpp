#include <gtest/gtest.h>

#include <cstdlib>
#include <new>

#include "engine/scene/Ref.h"
#include "engine/scene/SceneManager.h"
#include "engine/world/World.h"

// Large allocations can be made to fail, to play a machine that runs out of memory while a huge
// tree is torn down. Every allocation of this test binary goes through here; unarmed it is plain
// malloc and free.
namespace
{

thread_local std::size_t failFrom = 0; // 0: never fail

void* Allocate(std::size_t size)
{
    if (failFrom != 0 && size >= failFrom)
        throw std::bad_alloc();
    if (void* memory = std::malloc(size == 0 ? 1 : size))
        return memory;
    throw std::bad_alloc();
}

void* AllocateAligned(std::size_t size, std::align_val_t alignment)
{
    if (failFrom != 0 && size >= failFrom)
        throw std::bad_alloc();
    const auto align = static_cast<std::size_t>(alignment);
    if (void* memory = std::aligned_alloc(align, (size + align - 1) / align * align))
        return memory;
    throw std::bad_alloc();
}

} // namespace

void* operator new(std::size_t size)
{
    return Allocate(size);
}
void* operator new[](std::size_t size)
{
    return Allocate(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept
{
    try
    {
        return Allocate(size);
    }
    catch (...)
    {
        return nullptr;
    }
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept
{
    try
    {
        return Allocate(size);
    }
    catch (...)
    {
        return nullptr;
    }
}
void* operator new(std::size_t size, std::align_val_t alignment)
{
    return AllocateAligned(size, alignment);
}
void* operator new[](std::size_t size, std::align_val_t alignment)
{
    return AllocateAligned(size, alignment);
}
void operator delete(void* memory) noexcept
{
    std::free(memory);
}
void operator delete[](void* memory) noexcept
{
    std::free(memory);
}
void operator delete(void* memory, std::size_t) noexcept
{
    std::free(memory);
}
void operator delete[](void* memory, std::size_t) noexcept
{
    std::free(memory);
}
void operator delete(void* memory, std::align_val_t) noexcept
{
    std::free(memory);
}
void operator delete[](void* memory, std::align_val_t) noexcept
{
    std::free(memory);
}
void operator delete(void* memory, std::size_t, std::align_val_t) noexcept
{
    std::free(memory);
}
void operator delete[](void* memory, std::size_t, std::align_val_t) noexcept
{
    std::free(memory);
}

namespace Engine::Testing
{
namespace
{

class Counted : public Component
{
    ENGINE_COMPONENT(Counted, Component)

public:
    static inline int alive = 0;
    Counted() { ++alive; }
    ~Counted() override { --alive; }
};

// Tearing a world down never throws: when the bookkeeping of a huge tree cannot get its memory,
// what is left is freed without its callbacks instead of ending the process.
TEST(WorldTeardown, RunningOutOfMemoryWhileTearingDownFreesTheRestQuietly)
{
    Ref<GameObject> root;
    Ref<Counted> leaf;
    {
        World world;
        Scene* scene = world.GetSceneManager().CreateScene("Big");
        GameObject* top = world.CreateGameObjectInScene("Top", scene);
        root = Ref<GameObject>(top);
        for (int i = 0; i < 20'000; ++i)
        {
            GameObject* child = world.CreateGameObject("Child", &top->GetTransform());
            leaf = Ref<Counted>(child->AddComponent<Counted>());
        }
        world.CreateTemplate("Loose")->AddComponent<Counted>();
        ASSERT_EQ(Counted::alive, 20'001);
        // Listing 20,000 objects takes more than 64 KB at once.
        failFrom = 64 * 1024;
    }
    failFrom = 0;
    EXPECT_EQ(Counted::alive, 0);
    EXPECT_FALSE(root);
    EXPECT_FALSE(leaf);

    // The next world starts as usual.
    World next;
    EXPECT_NE(next.CreateGameObject("Fresh"), nullptr);
}

} // namespace
} // namespace Engine::Testing
