/*
 * Checks that a creature returns after its respawn delay and that wander points land on the floor
 * near the spawner. The fixture builds a floor, a creature and a spawner that refers to it before
 * each test, so changes to them stay within one test. The tests set the spawner's fields directly,
 * advance time or step frames, then read the result from the creature's active state, the returned
 * point or a variable on the creature.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <variant>
#include <vector>

#include "engine/math/Random.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsSystem.h"
#include "game/CharacterSelectRandomPositionAction.h"
#include "game/CreatureSpawner.h"
#include "game/GameRulesTypes.h"
#include "tests/loomwork/variables/VariableActionsSupport.h"

namespace Quillmark
{
namespace
{

using Loomwork::Variables::DataType;
using Loomwork::Variables::Variable;
using Loomwork::Variables::VariableValue;

// A world with physics and a flat floor whose top is at height 0, a creature and its spawner.
class CreatureSpawnerTest : public Loomwork::Variables::Testing::VariableActionsFixture
{
protected:
    void AddSystems(Engine::World& world) override { world.AddSystem<Engine::PhysicsSystem>(); }
    void SetUp() override
    {
        VariableActionsFixture::SetUp();
        RegisterGameRulesTypes();
        ground = Box("Ground", {0, -0.5F, 0}, {100, 1, 100}, 0);
        creature = Create("Slime");
        spawner = Create("Spawner")->AddComponent<CreatureSpawner>();
        spawner->_creatureGameObject = Engine::Ref<Engine::GameObject>(creature);
    }
    // `at` is the middle of the box, not its base: the ground at height -0.5 with a thickness of 1
    // has its top at 0.
    Engine::GameObject* Box(const char* name, const Engine::Vector3& at, const Engine::Vector3& size,
                            int layer)
    {
        Engine::GameObject* object = Create(name);
        object->SetLayer(layer);
        object->GetTransform().SetPosition(at);
        auto* box = object->AddComponent<Engine::BoxCollider>();
        box->size = size;
        box->Refresh();
        return object;
    }

    Engine::GameObject* ground = nullptr;
    Engine::GameObject* creature = nullptr;
    CreatureSpawner* spawner = nullptr;
};

TEST_F(CreatureSpawnerTest, ADeadCreatureComesBackWithinTheDelayRangeGivenInEitherOrder)
{
    spawner->_respawnDelayRange = Engine::Vector2(5, 3);
    for (std::uint64_t seed : {1u, 2u, 3u, 77u, 1234u})
    {
        SCOPED_TRACE(seed);
        Engine::Random::Seed(seed);
        // The round before ended with the creature active, so it is switched off here; the first
        // check below relies on that.
        creature->SetActive(false);
        spawner->OnCreatureDied();
        // The two advances bracket the range 3 to 5: 2.95 s is just short of the shortest delay,
        // and 2.95 + 2.1 = 5.05 s is just past the longest.
        Advance(2.95);
        EXPECT_FALSE(creature->IsActiveSelf()) << "back before the shortest delay";
        Advance(2.1);
        EXPECT_TRUE(creature->IsActiveSelf()) << "not back after the longest delay";
    }
}

TEST_F(CreatureSpawnerTest, WanderPointsLieOnTheFloorWithinTheRadiusRoundTheSpawner)
{
    // Away from the origin, a point picked round the world's middle would fail: (0, 0, 0) is about
    // 12.6 from here, beyond the radius of 3.
    spawner->GetTransform().SetPosition({12, 0, -4});
    spawner->_walkableAreaRadius = 3;
    // A rock over the middle of the area the ray is cast in: the point stays on the floor.
    Box("Rock", {0, 1, 0}, {2, 2, 2}, 2);
    Step(2);
    float farthest = 0;
    for (int draw = 0; draw < 300; ++draw)
    {
        const Engine::Vector3 point = spawner->SelectRandomPositionInsideWalkableArea();
        ASSERT_NEAR(point.y, 0.0F, 1e-3F) << draw;
        const float away = std::hypot(point.x - 12.0F, point.z + 4.0F);
        ASSERT_LE(away, 3.0F + 1e-3F) << draw;
        farthest = std::max(farthest, away);
    }
    // For points spread evenly over the disc, one draw stays within 2.5 with a chance of about
    // 0.69, so 300 in a row practically never do, whatever the seed.
    EXPECT_GT(farthest, 2.5F) << "the points keep to the middle of the area";
}

TEST_F(CreatureSpawnerTest, WithoutFloorTheWanderPointIsTheSpawner)
{
    // Height 2 tells the spawner's own position from a point on the floor, which would be at 0.
    spawner->GetTransform().SetPosition({500, 2, 500});
    spawner->_walkableAreaRadius = 4;
    ground->SetActive(false);
    Step(2);
    const Engine::Vector3 point = spawner->SelectRandomPositionInsideWalkableArea();
    EXPECT_EQ(point.x, 500.0F);
    EXPECT_EQ(point.y, 2.0F);
    EXPECT_EQ(point.z, 500.0F);
}

TEST_F(CreatureSpawnerTest, TheWanderActionWritesAPointOnlyWhenItHasASpawner)
{
    spawner->_walkableAreaRadius = 2;
    // The starting value lies about 12.7 from the origin and at height 9, so a variable left
    // unwritten would fail the last two checks.
    AddVariables(creature, {Variable("goal", DataType::Vector3, Engine::Vector3(9, 9, 9))});
    Step(2);
    auto* action = Make<CharacterSelectRandomPositionAction>();
    action->variable = LocalOnInvoker("goal");

    const Loomwork::Core::IAction::Target invoker(creature);
    EXPECT_FALSE(action->InstantExecute(invoker, {}, 0));
    const VariableValue kept = action->variable.Get(creature);
    ASSERT_TRUE(std::holds_alternative<Engine::Vector3>(kept));
    EXPECT_EQ(std::get<Engine::Vector3>(kept).x, 9.0F);

    action->creatureSpawner = Engine::Ref<CreatureSpawner>(spawner);
    EXPECT_TRUE(action->InstantExecute(invoker, {}, 0));
    const VariableValue written = action->variable.Get(creature);
    ASSERT_TRUE(std::holds_alternative<Engine::Vector3>(written));
    const Engine::Vector3 point = std::get<Engine::Vector3>(written);
    EXPECT_LE(std::hypot(point.x, point.z), 2.0F + 1e-3F);
    EXPECT_NEAR(point.y, 0.0F, 1e-3F);
}

} // namespace
} // namespace Quillmark
