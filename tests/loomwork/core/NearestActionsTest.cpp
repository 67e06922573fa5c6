/*
 * Checks the actions that search around an object by distance, either storing the single nearest
 * match in a variable or filling a list with the matches in order. The tests place small sphere
 * colliders at known distances from a searcher, step one frame, and run the search with the
 * searcher as invoker. That invoker serves twice: it is the origin of the search and, for the
 * nearest searches, the owner of the local variable "found" that receives the result. Decoys that
 * are nearer but do not match, or match but lie out of range, show that filter and radius both
 * count.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Light.h"
#include "engine/scene/GameObject.h"
#include "loomwork/core/actions/ActionGatherComponentsByDistance.h"
#include "loomwork/core/actions/ActionGatherTagsByDistance.h"
#include "loomwork/core/actions/ActionNearestComponent.h"
#include "loomwork/core/actions/ActionNearestInLayer.h"
#include "loomwork/core/actions/ActionNearestTag.h"
#include "loomwork/core/actions/ActionNearestVariable.h"
#include "loomwork/core/targets/TargetPlaces.h"
#include "loomwork/variables/ListVariables.h"
#include "loomwork/variables/MBVariable.h"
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

    // Sets what the nearest searches have in common; the caller adds the filter. T therefore needs
    // the members origin, radius and storeInVariable. The radius of 10 is what puts the objects at
    // distance 30 out of range.
    template <class T = ActionNearestTag> T* Search()
    {
        auto* nearest = Make<T>();
        nearest->origin.target = TargetGameObject::Target::Invoker;
        nearest->radius = 10.0f;
        nearest->storeInVariable = InvokerLocal("found");
        return nearest;
    }

    ActionNearestTag* Nearest(const std::string& tag)
    {
        auto* nearest = Search();
        nearest->tagName = tag;
        return nearest;
    }

    // A list of objects on `holder` that starts with `count` entries (the holder itself).
    Variables::ListVariables* ObjectList(Engine::GameObject* holder, int count)
    {
        // The holder stays inactive while its components are put together, so that it goes active
        // with the type and the references already in place.
        holder->SetActive(false);
        auto* list = holder->AddComponent<Variables::ListVariables>();
        list->type = Variables::DataType::GameObject;
        for (int i = 0; i < count; ++i)
        {
            auto* element = holder->AddComponent<Variables::MBVariable>();
            element->variable =
                Variables::Variable("e" + std::to_string(i), Variables::DataType::GameObject,
                                    Variables::VariableValue(Engine::Ref<Engine::GameObject>(holder)));
            list->references.emplace_back(element);
        }
        holder->SetActive(true);
        return list;
    }

    // Keeps the order of the list, since the gather test checks the order as well as the contents.
    static std::vector<Engine::GameObject*> Objects(Variables::ListVariables& list)
    {
        std::vector<Engine::GameObject*> objects;
        for (const Variables::Variable& element : list.variables)
            objects.push_back(ObjectIn(element.Get()));
        return objects;
    }

    Engine::GameObject* Found(Engine::GameObject* searcher) { return LocalObject(searcher, "found"); }
};

TEST_F(NearestActionsTest, PicksTheNearestTaggedObjectInRange)
{
    Engine::GameObject* searcher = Searcher();
    // Distances from the searcher are 6, 2, 1 and 30. The one at 1 has the wrong tag and the one
    // at 30 is beyond the radius, which leaves 2 against 6.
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
    // Both coins lie at distance 2 on opposite sides, so distance alone cannot decide between
    // them.
    Engine::GameObject* first = Tagged("First", {2, 0, 0}, "Coin");
    Tagged("Second", {-2, 0, 0}, "Coin");
    Step();
    Run({Nearest("Coin")}, searcher);
    EXPECT_EQ(Found(searcher), first);

    // The crowd has z from -3 to 3 at height 3, so its distances run from 3 to about 4.24, all
    // farther than First at 2. The winner at 0.5 is created last; a search that gave up partway
    // through the crowd could miss it and still answer First.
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

    // The first search filled the variable, so a null afterwards must have been written by the
    // second. No frame is stepped here: the new tag has to count at once.
    coin->SetTag("Spent");
    Run({Nearest("Coin")}, searcher);

    EXPECT_EQ(Found(searcher), nullptr);
    EXPECT_TRUE(finished);
}

// Each kind of nearest search passes over the nearer object that lacks what it asks for.
TEST_F(NearestActionsTest, ComponentLayerAndVariableSearchesFilterTheirOwnWay)
{
    Engine::GameObject* searcher = Searcher();
    Engine::GameObject* plain = Tagged("Plain and nearest", {0, 0, 1}, "");
    Engine::GameObject* wanted = Tagged("Wanted", {0, 0, 3}, "");
    wanted->AddComponent<Engine::Light>();
    wanted->SetLayer(8);
    // Inactive until the variable is in the references, as in ObjectList.
    wanted->SetActive(false);
    auto* locals = wanted->AddComponent<Variables::LocalVariables>();
    auto* holder = wanted->AddComponent<Variables::MBVariable>();
    holder->variable =
        Variables::Variable("door-key", Variables::DataType::Bool, Variables::VariableValue(true));
    locals->references.emplace_back(holder);
    wanted->SetActive(true);
    Step();

    auto* byComponent = Search<ActionNearestComponent>();
    auto* byLayer = Search<ActionNearestInLayer>();
    // The mask has one bit per layer: bit 8 stands for the layer set on `wanted`.
    byLayer->layerMask = 1 << 8;
    auto* byVariable = Search<ActionNearestVariable>();
    // Outer spaces are dropped and each inner one becomes a hyphen, giving "door-key". Two inner
    // spaces give two hyphens, as the last check of this test shows.
    byVariable->variableName = "  door key ";
    // With its mask left at the default this search takes the plain object at distance 1, which
    // shows that the others passed it over because of their filters.
    auto* everything = Search<ActionNearestInLayer>();
    for (IActionNearest* search : std::initializer_list<IActionNearest*>{byComponent, byLayer, byVariable})
    {
        Run({search}, searcher);
        EXPECT_EQ(Found(searcher), wanted) << search->GetType().FullName();
    }
    Run({everything}, searcher);
    EXPECT_EQ(Found(searcher), plain);
    EXPECT_EQ(ActionNearestVariable::VariableKey("  my  key "), "my--key");
}

// The list held five entries and two objects match: exactly those two remain, nearest first.
TEST_F(NearestActionsTest, GatherReplacesTheListWithTheMatchesNearestFirst)
{
    Engine::GameObject* searcher = Searcher();
    Variables::ListVariables* list = ObjectList(Create("Bag"), 5);
    // Created before the nearer one, so that creation order differs from the expected order.
    Engine::GameObject* far = Tagged("Far", {0, 0, 6}, "Coin");
    Engine::GameObject* near = Tagged("Near", {0, 0, -2}, "Coin");
    near->AddComponent<Engine::BoxCollider>(); // two colliders, listed once
    Tagged("Rock", {1, 0, 0}, "Rock");
    Tagged("Out of range", {0, 0, 30}, "Coin");
    far->AddComponent<Engine::Light>();
    near->AddComponent<Engine::Light>();
    Step();

    auto* byTag = Make<ActionGatherTagsByDistance>();
    byTag->withTag = Variables::StringProperty(std::string("Coin"));
    auto* byComponent = Make<ActionGatherComponentsByDistance>();
    byComponent->component = "Engine.Light";
    for (IActionGatherByDistance* gather :
         std::initializer_list<IActionGatherByDistance*>{byTag, byComponent})
    {
        gather->origin.target = TargetGameObject::Target::Invoker;
        gather->radius = Variables::NumberProperty(10.0f);
        gather->listVariables.targetObject = &list->GetGameObject();
        // The two passes share one list: the first finds the 5 original entries, the second the 2
        // matches the first one left. Swapping the actions would break this check.
        ASSERT_EQ(list->Count(), gather == byTag ? 5 : 2);
        Run({gather}, searcher);
        EXPECT_THAT(Objects(*list), ::testing::ElementsAre(near, far)) << gather->GetType().FullName();
    }

    // No object carries this tag, so the two entries left from before must go and the list end up
    // empty.
    byTag->withTag = Variables::StringProperty(std::string("Gold"));
    Run({byTag}, searcher);
    EXPECT_EQ(list->Count(), 0);
}

} // namespace
} // namespace Loomwork::Core::Testing
