#include <gtest/gtest.h>

#include <string>

#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/GameObject.h"
#include "loomwork/core/actions/ActionNearestTag.h"
#include "tests/loomwork/core/BuiltinActionsSupport.h"

namespace Loomwork::Core::Testing
{
namespace
{

class NearestActionsTest : public BuiltinActionsFixture
{
protected:
    void AddSystems(Engine::World& world) override { world.AddSystem<Engine::PhysicsSystem>(); }

    Engine::GameObject* Tagged(const std::string& name, const Engine::Vector3& position,
                               const std::string& tag)
    {
        Engine::GameObject* object = Create(name);
        object->GetTransform().SetPosition(position);
        object->SetTag(tag);
        object->AddComponent<Engine::SphereCollider>()->radius = 0.25f;
        return object;
    }

    // The searcher: the invoker, holding the local variable "found" the action writes.
    Engine::GameObject* Searcher() { return WithLocalObject("Searcher", "found"); }

    ActionNearestTag* Nearest(const std::string& tag)
    {
        auto* nearest = Make<ActionNearestTag>();
        nearest->tagName = tag;
        nearest->origin.target = TargetGameObject::Target::Invoker;
        nearest->radius = 10.0f;
        nearest->storeInVariable = InvokerLocal("found");
        return nearest;
    }

    Engine::GameObject* Found(Engine::GameObject* searcher) { return LocalObject(searcher, "found"); }
};

TEST_F(NearestActionsTest, PicksTheNearestTaggedObjectInRange)
{
    Engine::GameObject* searcher = Searcher();
    Tagged("Far", {6, 0, 0}, "Coin");
    Engine::GameObject* near = Tagged("Near", {0, 0, -2}, "Coin");
    Tagged("Nearer but untagged", {1, 0, 0}, "Rock");
    Tagged("Out of range", {0, 0, 30}, "Coin");
    Step();

    Run({Nearest("Coin")}, searcher);

    EXPECT_EQ(Found(searcher), near);
}

// Of equally distant objects the first found stays chosen; a crowd larger than the search's first
// buffer is searched whole.
TEST_F(NearestActionsTest, TiesKeepTheFirstAndLargeCrowdsAreSearchedWhole)
{
    Engine::GameObject* searcher = Searcher();
    Engine::GameObject* first = Tagged("First", {2, 0, 0}, "Coin");
    Tagged("Second", {-2, 0, 0}, "Coin");
    Step();
    Run({Nearest("Coin")}, searcher);
    EXPECT_EQ(Found(searcher), first);

    for (int i = 0; i < 200; ++i)
        Tagged("Crowd " + std::to_string(i), {0, 3, static_cast<float>(i % 7) - 3.0f}, "Coin");
    Engine::GameObject* last = Tagged("Last and nearest", {0, 0.5f, 0}, "Coin");
    Step();
    Run({Nearest("Coin")}, searcher);
    EXPECT_EQ(Found(searcher), last);
}

// With nothing tagged in range the variable is emptied, not left holding an older find.
TEST_F(NearestActionsTest, NoMatchInRangeWritesAnEmptyValue)
{
    Engine::GameObject* searcher = Searcher();
    Engine::GameObject* coin = Tagged("Coin", {1, 0, 0}, "Coin");
    Tagged("Far coin", {0, 0, 30}, "Coin");
    Step();
    Run({Nearest("Coin")}, searcher);
    ASSERT_EQ(Found(searcher), coin);

    coin->SetTag("Spent");
    Run({Nearest("Coin")}, searcher);

    EXPECT_EQ(Found(searcher), nullptr);
    EXPECT_TRUE(finished);
}

} // namespace
} // namespace Loomwork::Core::Testing
