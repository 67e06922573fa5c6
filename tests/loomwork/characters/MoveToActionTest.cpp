/*
 * Runs an action list of two steps, a character move and a counter, and checks when the list goes
 * on, ends early or finishes, and who holds control of the character meanwhile. SetUp builds the
 * walker and the list; a test then configures the move and calls Start, which passes the object
 * whose character is to move. The counter's runs show whether the list got past the move, and
 * `finished` counts the ends of the list, so a cancelled move can be told from a completed one.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInputSource.h"
#include "engine/math/Quaternion.h"
#include "loomwork/characters/ActionCharacterMoveTo.h"
#include "loomwork/characters/Character.h"
#include "loomwork/characters/CharactersTypes.h"
#include "loomwork/characters/NavigationMarker.h"
#include "loomwork/core/CoreTypes.h"
#include "loomwork/core/actions/IActionsList.h"
#include "tests/engine/physics/PhysicsTestSupport.h"

namespace Loomwork::Characters
{
namespace
{

using Engine::Vector3;
using MOVE_TO = ActionCharacterMoveTo::MOVE_TO;

// Writes down that the list got past the move.
class AfterMove : public Core::IAction
{
    ENGINE_COMPONENT(AfterMove, Core::IAction)

public:
    int runs = 0;
    using IAction::InstantExecute;
    // The using declaration above keeps the base class's other overloads visible, which this
    // override would otherwise hide. Returning true completes the action at once, so the list can
    // end in the same call.
    bool InstantExecute(const Target&, ActionSpan, int) override
    {
        ++runs;
        return true;
    }
};

// A floor, a walker facing +z at the origin, and a list of [move, after] the walker invokes.
class MoveToActionTest : public Engine::Testing::PhysicsFixture
{
protected:
    void AddSystems(Engine::World& world) override
    {
        PhysicsFixture::AddSystems(world);
        input = &world.AddSystem<Engine::InputSystem>();
    }
    void SetUp() override
    {
        PhysicsFixture::SetUp();
        Core::RegisterCoreTypes();
        RegisterCharactersTypes();
        Ground();
        Engine::GameObject* object = Create("Walker");
        object->SetActive(false);
        auto* controller = object->AddComponent<Engine::CharacterController>();
        controller->center = {0.0F, 1.0F, 0.0F};
        walker = object->AddComponent<Character>();
        object->SetActive(true);
        controller->Refresh();
        Engine::GameObject* holder = Create("Steps");
        move = holder->AddComponent<ActionCharacterMoveTo>();
        // The character is looked up from whatever object Start passes in, which lets one test
        // pass an object that has none.
        move->target.target = Core::TargetCharacter::Target::Invoker;
        after = holder->AddComponent<AfterMove>();
        list = holder->AddComponent<Core::IActionsList>();
        list->actions = {Engine::Ref<Core::IAction>(move), Engine::Ref<Core::IAction>(after)};
        Step(10);
    }
    void Start(Engine::GameObject* invoker)
    {
        list->Execute(
            Core::IAction::Target(invoker), [this] { ++finished; }, Core::Parameters::None());
    }
    Vector3 Position() const { return walker->GetGameObject().GetTransform().GetPosition(); }
    static float Flat(const Vector3& a, const Vector3& b)
    {
        return Vector3::Scale(a - b, {1.0F, 0.0F, 1.0F}).Magnitude();
    }

    // Plain pointers without ownership: the system and the components belong to the world that the
    // fixture sets up.
    Engine::InputSystem* input = nullptr;
    Character* walker = nullptr;
    ActionCharacterMoveTo* move = nullptr;
    AfterMove* after = nullptr;
    Core::IActionsList* list = nullptr;
    int finished = 0;
};

TEST_F(MoveToActionTest, AWaitingMoveHoldsTheListAndTheControlUntilTheCharacterArrives)
{
    Engine::GameObject* markerObject = Create("Bench");
    markerObject->GetTransform().SetPositionAndRotation({4.0F, 0.0F, 3.0F},
                                                        Engine::Quaternion::Euler(0, 90, 0));
    auto* marker = markerObject->AddComponent<NavigationMarker>();
    marker->stopThreshold = 0.3F;
    move->moveTo = MOVE_TO::Marker;
    move->marker = Engine::Ref<NavigationMarker>(marker);
    move->stopThreshold = 0.1F;
    Start(&walker->GetGameObject());
    Step(5);
    EXPECT_EQ(after->runs, 0);
    // Five frames into a walk of 5 units it is still under way, and a waiting move keeps the
    // player's control away until it ends.
    EXPECT_FALSE(walker->IsControllable());
    ASSERT_TRUE(StepUntil([&] { return after->runs > 0; }, 6.0));
    EXPECT_TRUE(walker->IsControllable());
    // The larger of the marker's and the action's thresholds, and the marker's facing.
    EXPECT_LE(Flat(Position(), {4.0F, 0.0F, 3.0F}), 0.3F + 1e-3F);
    // Stopping farther out than 0.1 shows that the action's own smaller threshold was not the one
    // used.
    EXPECT_GT(Flat(Position(), {4.0F, 0.0F, 3.0F}), 0.1F);
    Step(30);
    EXPECT_NEAR(walker->GetGameObject().GetTransform().GetEulerAngles().y, 90.0F, 0.5F);
    EXPECT_EQ(finished, 1);
}

TEST_F(MoveToActionTest, WithoutWaitingTheListGoesOnAtOnceAndTheCharacterStillArrives)
{
    move->moveTo = MOVE_TO::Position;
    move->position = {-3.0F, 0.0F, 2.0F};
    move->waitUntilArrives = false;
    Start(&walker->GetGameObject());
    // Checked without a single step in between: the move starts, the counter runs and the list
    // finishes, all inside Execute.
    EXPECT_EQ(after->runs, 1);
    EXPECT_EQ(finished, 1);
    EXPECT_TRUE(walker->IsControllable());
    ASSERT_TRUE(StepUntil([&] { return Flat(Position(), {-3.0F, 0.0F, 2.0F}) <= 0.05F; }, 6.0));
}

TEST_F(MoveToActionTest, AHeldKeyCancelsOnlyAfterTheDelayAndEndsTheList)
{
    move->moveTo = MOVE_TO::Position;
    // At the default speed 30 units take over 7 s, so within the 1.2 s of this test the list can
    // end only by cancelling.
    move->position = {0.0F, 0.0F, 30.0F};
    move->cancelable = true;
    move->cancelDelay = 1.0F;
    // The key goes down before the list starts and stays down, so the delay alone decides when it
    // counts: 0.8 s is too early, 1.2 s is past the 1 s limit.
    input->GetScript()->PressKey(Engine::KeyCode::Space);
    Start(&walker->GetGameObject());
    Advance(0.8);
    EXPECT_FALSE(walker->IsControllable()) << "cancelled before the delay";
    EXPECT_EQ(finished, 0);
    Advance(0.4);
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(after->runs, 0) << "a cancelled move ends its list";
    EXPECT_TRUE(walker->IsControllable());
}

TEST_F(MoveToActionTest, StopGivesTheControlBackAndStandsTheCharacter)
{
    move->moveTo = MOVE_TO::Position;
    move->position = {0.0F, 0.0F, 30.0F};
    Start(&walker->GetGameObject());
    Advance(0.5);
    move->Stop();
    EXPECT_TRUE(walker->IsControllable());
    Step(2);
    // Unlike a cancel, Stop counts as the end of the move, so the list carries on to the next
    // action.
    EXPECT_EQ(after->runs, 1);
    Step(30);
    const Vector3 stopped = Position();
    Step(30);
    EXPECT_LT(Flat(Position(), stopped), 1e-3F);
    // Half a second of walking covers about 2 units; a go-to that had kept running would have
    // passed 5 during the frames above.
    EXPECT_LT(Position().z, 5.0F);
}

TEST_F(MoveToActionTest, ACharacterThatResolvesToNothingLetsTheListGoOn)
{
    for (const bool wait : {true, false})
    {
        SCOPED_TRACE(wait);
        // The fixture, its counters and its list are shared by both rounds, so the counts start
        // again from zero.
        finished = 0;
        after->runs = 0;
        move->waitUntilArrives = wait;
        move->position = {5.0F, 0.0F, 0.0F};
        // This object has no Character. The move must neither hang the list in waiting mode nor
        // fall back to the walker, which has to stay at the origin.
        Start(Create("Nobody"));
        Step(2);
        EXPECT_EQ(after->runs, 1);
        EXPECT_EQ(finished, 1);
        EXPECT_LT(Flat(Position(), {0.0F, 0.0F, 0.0F}), 1e-3F);
    }
}

} // namespace
} // namespace Loomwork::Characters
