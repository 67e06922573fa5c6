/*
 * Exercises the pool that hands out copies of a template and keeps them under the template's
 * instance id. The active flag is the state that matters: an inactive copy is free to be picked,
 * an active one is in use, and deactivating a copy gives it back. The tests cover building,
 * growing, reusing and pruning a pool, and the timer that returns a copy by itself.
 */
#include <gtest/gtest.h>

#include "loomwork/core/pool/PoolManager.h"
#include "loomwork/core/pool/PoolObject.h"
#include "tests/loomwork/core/CoreTestSupport.h"

namespace Loomwork::Core::Testing
{
namespace
{

using Pool::PoolManager;
using Pool::PoolObject;

class PoolTest : public CoreFixture
{
protected:
    // The count has to be set before the first pick, since that pick builds the initial copies.
    Engine::GameObject* Template(int initCount = PoolObject::INIT_COUNT)
    {
        Engine::GameObject* prefab = GetWorld().CreateTemplate("Spark");
        prefab->AddComponent<PoolObject>()->initCount = initCount;
        return prefab;
    }

    PoolManager& Manager() { return *PoolManager::Instance(); }

    // Picks a copy and activates it, as a caller does.
    Engine::GameObject* Spawn(Engine::GameObject* prefab)
    {
        Engine::GameObject* copy = Manager().Pick(prefab);
        // A null pick is passed on for the test to judge. A copy may come back active or inactive,
        // and activating it covers both.
        if (copy != nullptr)
            copy->SetActive(true);
        return copy;
    }
};

TEST_F(PoolTest, FirstPickBuildsThePoolUnderAContainerNamedLikeTheTemplate)
{
    Engine::GameObject* prefab = Template(3);
    Engine::GameObject* copy = Manager().Pick(prefab);

    ASSERT_NE(copy, nullptr);
    const PoolManager::PoolData& data = Manager().pool.at(prefab->GetInstanceId());
    ASSERT_TRUE(data.container);
    EXPECT_EQ(data.container->GetGameObject().GetName(), "Spark");
    EXPECT_EQ(data.container->GetParent(), &Manager().GetTransform());
    EXPECT_EQ(data.instances.size(), 3u);
    EXPECT_EQ(copy->GetTransform().GetParent(), data.container.Get());
    // The pick that builds the pool returns a copy that is already active, unlike the extra copy
    // made when the pool has run out.
    EXPECT_TRUE(copy->IsActiveSelf());
    EXPECT_EQ(copy->GetComponent<PoolObject>()->initCount, 3) << "copies keep the template's settings";
}

TEST_F(PoolTest, AllCopiesActiveMakesOneMoreInactiveCopy)
{
    Engine::GameObject* prefab = Template();
    for (int i = 0; i < PoolObject::INIT_COUNT; ++i)
        Spawn(prefab);

    Engine::GameObject* extra = Manager().Pick(prefab);

    ASSERT_NE(extra, nullptr);
    EXPECT_FALSE(extra->IsActiveSelf()) << "the caller positions and activates it";
    // The initial copies plus one make 21, so this number has to change along with INIT_COUNT.
    EXPECT_EQ(Manager().pool.at(prefab->GetInstanceId()).instances.size(), 21u);
}

TEST_F(PoolTest, ReturnedCopiesAreReusedAndDestroyedOnesDropped)
{
    Engine::GameObject* prefab = Template(2);
    Engine::GameObject* a = Spawn(prefab);
    Engine::GameObject* b = Spawn(prefab);
    a->SetActive(false);
    // With b still active, a is the only free copy.
    EXPECT_EQ(Spawn(prefab), a);

    // The scan runs from the newest copy down, dropping destroyed ones on its way.
    GetWorld().DestroyImmediate(a);
    b->SetActive(false);
    EXPECT_EQ(Spawn(prefab), b);
    // Two copies were built; the destroyed one has left the list, and b was reused with no
    // replacement made.
    EXPECT_EQ(Manager().pool.at(prefab->GetInstanceId()).instances.size(), 1u);
}

TEST_F(PoolTest, ActivatedCopyReturnsItselfAfterItsDurationUnlessDeactivatedEarlier)
{
    Engine::GameObject* prefab = Template(2);
    Engine::GameObject* copy = Spawn(prefab);
    // The checks at 9.9 and 10.1 seconds bracket the default duration.
    Advance(9.9);
    EXPECT_TRUE(copy->IsActiveSelf());
    Advance(0.2);
    EXPECT_FALSE(copy->IsActiveSelf());

    // Deactivated early and picked again: the lifetime starts afresh.
    Engine::GameObject* again = Spawn(prefab);
    Advance(5.0);
    again->SetActive(false);
    again->SetActive(true);
    // By now 14 seconds have passed since the first activation but only 9 since the second, so a
    // timer left over from the first would have switched the copy off.
    Advance(9.0);
    EXPECT_TRUE(again->IsActiveSelf());
}

TEST_F(PoolTest, TemplateWithoutPoolObjectGetsOneAndEmptyTemplatesGiveNothing)
{
    Engine::GameObject* prefab = GetWorld().CreateTemplate("Plain");
    EXPECT_NE(Manager().Pick(prefab), nullptr);
    EXPECT_NE(prefab->GetComponent<PoolObject>(), nullptr);
    // The casts choose between the two pointer overloads; a bare nullptr would be ambiguous.
    EXPECT_EQ(Manager().Pick(static_cast<Engine::GameObject*>(nullptr)), nullptr);
    EXPECT_EQ(Manager().Pick(static_cast<PoolObject*>(nullptr)), nullptr);
}

TEST_F(PoolTest, PoolWhoseContainerWasDestroyedStartsAfresh)
{
    Engine::GameObject* prefab = Template(2);
    Spawn(prefab);
    // The container is destroyed without going through the manager, so the next pick has to notice
    // the dead reference and build a new one.
    GetWorld().DestroyImmediate(&Manager().pool.at(prefab->GetInstanceId()).container->GetGameObject());

    Engine::GameObject* copy = Spawn(prefab);
    ASSERT_NE(copy, nullptr);
    EXPECT_TRUE(Manager().pool.at(prefab->GetInstanceId()).container);
}

} // namespace
} // namespace Loomwork::Core::Testing
