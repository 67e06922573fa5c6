/*
 * Checks what belongs to one world and which world a free function reads. The first tests use a
 * WorldServices set alone and watch creation, lookup, ownership and destruction order through a
 * journal. The later ones create whole worlds and follow the per-thread current world as worlds
 * are made, scoped and destroyed.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/math/Random.h"
#include "engine/services/WorldScopedValue.h"
#include "engine/services/WorldServices.h"
#include "engine/time/Time.h"
#include "engine/world/World.h"

namespace Engine::Testing
{
namespace
{

// Records the order in which services of one set are destroyed.
struct Journal
{
    std::vector<std::string> destroyed;
};

// N only makes distinct types: services are looked up by type, so each number is a service of its
// own.
template <int N> struct Recorder
{
    Journal* journal = nullptr;
    ~Recorder()
    {
        if (journal != nullptr)
            journal->destroyed.push_back("recorder " + std::to_string(N));
    }
};

TEST(WorldServicesTest, MadeOnFirstUseAndDestroyedNewestFirst)
{
    // Declared before the services, whose recorders write to it as they are destroyed.
    Journal journal;
    {
        WorldServices services;
        EXPECT_EQ(services.Find<Recorder<1>>(), nullptr);
        services.Get<Recorder<1>>().journal = &journal;
        services.Get<Recorder<2>>().journal = &journal;
        EXPECT_EQ(&services.Get<Recorder<1>>(), services.Find<Recorder<1>>()) << "one instance per type";
        services.Install(std::make_unique<Recorder<3>>()).journal = &journal;
    }
    EXPECT_EQ(journal.destroyed, (std::vector<std::string>{"recorder 3", "recorder 2", "recorder 1"}));
}

TEST(WorldServicesTest, ALentObjectIsFoundButNotDestroyed)
{
    Journal journal;
    // The journal must be declared first, since this object's destructor writes to it when the
    // test ends; the check below runs while the object is still alive.
    Recorder<4> lent;
    lent.journal = &journal;
    {
        WorldServices services;
        services.Lend(lent);
        EXPECT_EQ(services.Find<Recorder<4>>(), &lent);
    }
    EXPECT_TRUE(journal.destroyed.empty());
}

struct Flag;
using SharedLookingFlag = WorldScopedValue<bool, Flag>;

// Each world has its own services, random stream, clock and class-wide values; the calling
// thread's current world decides which a free function reads.
TEST(WorldServicesTest, FreeFunctionsReadTheCurrentWorld)
{
    WorldSettings settings;
    settings.randomSeed = 7;
    auto first = std::make_unique<World>(settings);
    // One step gives this world a frame count of 1, to tell it from the new world's 0.
    first->Step();
    SharedLookingFlag flag;
    flag = true;
    const float firstDraw = Random::Value();

    auto second = std::make_unique<World>(settings);
    EXPECT_EQ(World::Current(), second.get()) << "the newest world is current";
    EXPECT_FALSE(flag) << "a new world starts from a fresh value";
    EXPECT_EQ(Time::FrameCount(), 0);
    EXPECT_EQ(Random::Value(), firstDraw) << "the same seed, a stream of its own";
    {
        World::Scope scope(*first);
        EXPECT_TRUE(flag);
        EXPECT_EQ(Time::FrameCount(), 1);
    }
    EXPECT_FALSE(flag);

    first.reset();
    EXPECT_EQ(World::Current(), second.get()) << "the older world going leaves the newer one current";
    second.reset();
    EXPECT_EQ(World::Current(), nullptr);
    EXPECT_EQ(Clock::Current(), nullptr);
}

TEST(WorldServicesTest, EveryThreadHasItsOwnCurrentWorld)
{
    World world;
    // Both pointers start non-null, so a null afterwards proves that the thread wrote it.
    World* seenOnOtherThread = &world;
    Clock* clockOnOtherThread = &world.GetClock();
    std::thread other(
        [&]
        {
            seenOnOtherThread = World::Current();
            clockOnOtherThread = Clock::Current();
        });
    // Join before reading: it orders the thread's writes before the checks.
    other.join();
    EXPECT_EQ(seenOnOtherThread, nullptr);
    EXPECT_EQ(clockOnOtherThread, nullptr);
    EXPECT_EQ(World::Current(), &world);
}

} // namespace
} // namespace Engine::Testing
