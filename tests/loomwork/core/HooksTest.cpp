/*
 * Covers the hooks, components that publish themselves as the current instance of their kind and
 * find sibling components through a cached Get. The tests follow an instance through replacement,
 * destruction and a new world, and the cache through a miss, a hit and a stale entry.
 */
#include <gtest/gtest.h>

#include "loomwork/core/hooks/HookCamera.h"
#include "loomwork/core/hooks/HookPlayer.h"
#include "tests/loomwork/core/CoreTestSupport.h"

namespace Loomwork::Core::Testing
{
namespace
{

using Hooks::HookCamera;
using Hooks::HookPlayer;

// An empty component that a new object does not carry, so Get can be tried before and after it is
// added.
class Marker : public Engine::Component
{
    ENGINE_COMPONENT(Marker, Engine::Component)
};

class HooksTest : public CoreFixture
{
};

TEST_F(HooksTest, NewestHookOfAKindIsTheInstanceAndKindsAreSeparate)
{
    EXPECT_EQ(HookPlayer::Instance(), nullptr);
    auto* first = Create("Player")->AddComponent<HookPlayer>();
    EXPECT_EQ(HookPlayer::Instance(), first);
    EXPECT_EQ(HookCamera::Instance(), nullptr);

    auto* second = Create("Player 2")->AddComponent<HookPlayer>();
    EXPECT_EQ(HookPlayer::Instance(), second);

    // The first hook is still alive at this point, but the instance becomes null: no list of
    // earlier hooks is kept to fall back on.
    GetWorld().DestroyImmediate(&second->GetGameObject());
    EXPECT_EQ(HookPlayer::Instance(), nullptr) << "the replaced hook does not come back";
}

TEST_F(HooksTest, GetFindsAndRemembersComponentsOfTheHooksObject)
{
    Engine::GameObject* player = Create("Player");
    auto* hook = player->AddComponent<HookPlayer>();
    EXPECT_EQ(hook->Get<Marker>(), nullptr);
    EXPECT_TRUE(hook->components.empty()) << "a miss is not remembered";

    auto* marker = player->AddComponent<Marker>();
    EXPECT_EQ(hook->Get<Marker>(), marker) << "a component added later is found";
    EXPECT_EQ(hook->components.size(), 1u);
    EXPECT_EQ(hook->Get<Engine::Transform>(), &player->GetTransform());

    GetWorld().DestroyImmediate(marker);
    // The cache still has an entry for the destroyed marker, so Get must notice that it is dead
    // instead of returning it.
    auto* replacement = player->AddComponent<Marker>();
    EXPECT_EQ(hook->Get<Marker>(), replacement) << "a destroyed remembered component is looked up again";
}

TEST_F(HooksTest, InstancesResetWithTheWorld)
{
    Create("Camera")->AddComponent<HookCamera>();
    // The instance is reachable without a world, so it has to be cleared when its world goes, or
    // it would dangle.
    RecreateWorld();
    EXPECT_EQ(HookCamera::Instance(), nullptr);
}

} // namespace
} // namespace Loomwork::Core::Testing
