#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/math/Quaternion.h"
#include "engine/scene/GameObject.h"
#include "loomwork/core/actions/ActionLookAt.h"
#include "loomwork/core/actions/ActionTransform.h"
#include "loomwork/core/actions/ActionTransformMove.h"
#include "loomwork/core/actions/ActionTransformRotate.h"
#include "loomwork/core/actions/ActionTransformRotateTowards.h"
#include "tests/loomwork/core/BuiltinActionsSupport.h"

namespace Loomwork::Core::Testing
{
namespace
{

using ::testing::ElementsAre;

class TransformMoveTest : public BuiltinActionsFixture
{
protected:
    // A move of the invoker to a fixed point.
    ActionTransformMove* MoveInvokerTo(const Engine::Vector3& point, float seconds, EaseType easing)
    {
        auto* move = Make<ActionTransformMove>();
        move->target.target = TargetGameObject::Target::Invoker;
        move->moveTo = TargetPosition(TargetPosition::Target::Position);
        move->moveTo.targetPosition = point;
        move->duration = Variables::NumberProperty(seconds);
        move->easing = easing;
        return move;
    }
};

// Back-out passes the destination on the way and still ends exactly on it.
TEST_F(TransformMoveTest, BackOutOvershootsThenLandsExactly)
{
    Engine::GameObject* mover = Create("Mover");
    ActionTransformMove* move = MoveInvokerTo({0, 0, 10}, 1.0f, EaseType::BackOut);

    Run({move, Recording("after")}, mover);
    float furthest = 0.0f;
    for (int frame = 0; frame < 90 && !finished; ++frame)
    {
        Step();
        furthest = std::max(furthest, mover->GetTransform().GetPosition().z);
    }

    EXPECT_TRUE(finished);
    EXPECT_GT(furthest, 10.5f);
    EXPECT_EQ(mover->GetTransform().GetPosition().z, 10.0f);
    EXPECT_THAT(journal, ElementsAre("after"));
}

TEST_F(TransformMoveTest, StoppedHalfwayStaysHalfway)
{
    Engine::GameObject* mover = Create("Mover");
    ActionTransformMove* move = MoveInvokerTo({0, 0, 10}, 1.0f, EaseType::Linear);

    IActionsList* list = Run({move, Recording("after")}, mover);
    Advance(0.5);
    list->Stop();
    const float stoppedAt = mover->GetTransform().GetPosition().z;
    Step(60);

    EXPECT_NEAR(stoppedAt, 5.0f, 0.25f);
    EXPECT_EQ(mover->GetTransform().GetPosition().z, stoppedAt);
    EXPECT_TRUE(finished);
}

// A fixed point in Self space is read in the mover's own axes: forward of an object turned a
// quarter to the right is +x.
TEST_F(TransformMoveTest, SelfSpaceFixedPointMovesAlongTheObjectsOwnAxis)
{
    Engine::GameObject* mover = Create("Mover");
    mover->GetTransform().SetPosition({1, 0, 0});
    mover->GetTransform().SetRotation(Engine::Quaternion::Euler(0, 90, 0));
    ActionTransformMove* move = MoveInvokerTo({0, 0, 1}, 0.5f, EaseType::Linear);
    move->space = Engine::Space::Self;

    Run({move}, mover);
    Step(40);

    const Engine::Vector3 end = mover->GetTransform().GetPosition();
    EXPECT_TRUE(finished);
    EXPECT_NEAR(end.x, 2.0f, 1e-5f);
    EXPECT_NEAR(end.y, 0.0f, 1e-5f);
    EXPECT_NEAR(end.z, 0.0f, 1e-5f);
}

// No duration to divide by: the move lands and the list goes on inside the same frame.
TEST_F(TransformMoveTest, DurationOfZeroOrLessOrNotANumberLandsWithinTheFrame)
{
    for (const float seconds : {0.0f, -1.0f, std::numeric_limits<float>::quiet_NaN()})
    {
        SCOPED_TRACE(seconds);
        journal.clear();
        Engine::GameObject* mover = Create("Mover");
        Run({MoveInvokerTo({3, 0, 0}, seconds, EaseType::BackOut), Recording("after")}, mover);

        EXPECT_EQ(mover->GetTransform().GetPosition().x, 3.0f);
        EXPECT_THAT(journal, ElementsAre("after"));
        EXPECT_TRUE(finished);
    }
}

TEST_F(TransformMoveTest, TurnsToFaceTheLookAtPointAsItMoves)
{
    Engine::GameObject* mover = Create("Mover");
    ActionTransformMove* move = MoveInvokerTo({5, 0, 0}, 0.5f, EaseType::Linear);
    move->rotate = true;
    move->lookAt = TargetPosition(TargetPosition::Target::Invoker);

    Run({move}, mover);
    Advance(0.25);
    const Engine::Vector3 halfway = mover->GetTransform().Forward();
    Step(40);

    // Halfway through the turn the object faces between its start (+z) and the point (+x); the
    // last frame before the end leaves it just short of facing the point (the turn is not snapped).
    const Engine::Vector3 forward = mover->GetTransform().Forward();
    EXPECT_TRUE(finished);
    EXPECT_NEAR(halfway.x, halfway.z, 0.1f);
    EXPECT_GT(forward.x, 0.99f);
}

TEST_F(TransformMoveTest, TargetGoneEndsTheMoveAndTheListGoesOn)
{
    ActionTransformMove* missing = MoveInvokerTo({1, 0, 0}, 1.0f, EaseType::Linear);
    Run({missing, Recording("after")});
    EXPECT_THAT(journal, ElementsAre("after"));

    journal.clear();
    Engine::GameObject* mover = Create("Mover");
    Run({MoveInvokerTo({1, 0, 0}, 1.0f, EaseType::Linear), Recording("after")}, mover);
    Step(10);
    Engine::Object::Destroy(mover);
    // Gone at the end of this frame; the move notices on the next and the list takes up the
    // produced value on the frames after, far sooner than the second the move would have taken.
    Step(4);
    EXPECT_THAT(journal, ElementsAre("after"));
    EXPECT_TRUE(finished);
}

class TransformActionsTest : public BuiltinActionsFixture
{
protected:
    static float Yaw(const Engine::GameObject* object) { return object->GetTransform().GetEulerAngles().y; }

    ActionTransformRotate* Spin(const Engine::Vector3& degrees, float seconds)
    {
        auto* spin = Make<ActionTransformRotate>();
        spin->target.target = TargetGameObject::Target::Invoker;
        spin->rotation = degrees;
        spin->duration = Variables::NumberProperty(seconds);
        return spin;
    }
};

// Re-parenting comes first, so a local position is taken under the new parent.
TEST_F(TransformActionsTest, TransformReparentsThenPlacesTurnsAndScales)
{
    Engine::GameObject* shelf = Create("Shelf");
    shelf->GetTransform().SetPosition({10, 0, 0});
    Engine::GameObject* book = Create("Book");
    auto* place = Make<ActionTransform>();
    place->target.target = TargetGameObject::Target::Invoker;
    place->changeParent = ActionTransform::PARENT::ChangeParent;
    place->newParent.gameObject = shelf;
    place->changePosition = true;
    place->positionRelativity = ActionTransform::RELATIVE::Local;
    place->position.targetPosition = {0, 1, 0};
    place->changeRotation = true;
    place->rotation = {0, 90, 0};
    place->changeScale = true;
    place->scale = {2, 2, 2};

    Run({place}, book);

    EXPECT_EQ(book->GetTransform().GetParent(), &shelf->GetTransform());
    EXPECT_EQ(book->GetTransform().GetPosition(), Engine::Vector3(10, 1, 0));
    EXPECT_NEAR(Yaw(book), 90.0f, 1e-3f);
    EXPECT_EQ(book->GetTransform().GetLocalScale(), Engine::Vector3(2, 2, 2));

    // A missing new parent keeps the parent; clearing it keeps the world place.
    place->newParent.gameObject = nullptr;
    place->changePosition = place->changeRotation = place->changeScale = false;
    Run({place}, book);
    EXPECT_EQ(book->GetTransform().GetParent(), &shelf->GetTransform());
    place->changeParent = ActionTransform::PARENT::ClearParent;
    Run({place}, book);
    EXPECT_EQ(book->GetTransform().GetParent(), nullptr);
    EXPECT_EQ(book->GetTransform().GetPosition(), Engine::Vector3(10, 1, 0));
}

TEST_F(TransformActionsTest, RotateTurnsByAFractionOfTheAnglesAndSnapsAtTheEnd)
{
    Engine::GameObject* top = Create("Top");
    Run({Spin({0, 90, 0}, 1.0f), Recording("after")}, top);
    Step(30);
    EXPECT_NEAR(Yaw(top), 45.0f, 2.0f);
    Step(40);
    EXPECT_TRUE(finished);
    EXPECT_NEAR(Yaw(top), 90.0f, 1e-3f);

    // A full spin goes round (halfway it faces backwards) and ends where it began.
    Run({Spin({0, 360, 0}, 1.0f)}, top);
    Step(30);
    EXPECT_LT(top->GetTransform().Forward().x, -0.9f) << "start +x, halfway -x";
    Step(40);
    EXPECT_GT(top->GetTransform().Forward().x, 0.999f);
}

TEST_F(TransformActionsTest, RotateInOwnOrWorldAxesAndStopsWhereItIs)
{
    // Tipped forward 90° about x: its own up is the world's forward, so a turn about its own y
    // differs from a turn about the world's y.
    for (const Engine::Space space : {Engine::Space::Self, Engine::Space::World})
    {
        Engine::GameObject* top = Create("Top");
        top->GetTransform().SetRotation(Engine::Quaternion::Euler(90, 0, 0));
        ActionTransformRotate* spin = Spin({0, 90, 0}, 0.0f);
        spin->space = space;
        Run({spin}, top);
        const Engine::Quaternion expected =
            space == Engine::Space::Self
                ? Engine::Quaternion::Euler(90, 0, 0) * Engine::Quaternion::Euler(0, 90, 0)
                : Engine::Quaternion::Euler(0, 90, 0) * Engine::Quaternion::Euler(90, 0, 0);
        EXPECT_TRUE(Engine::Quaternion::Approximately(top->GetTransform().GetRotation(), expected, 1e-4f));
        EXPECT_TRUE(finished) << "a zero duration turns in the same frame";
    }

    Engine::GameObject* top = Create("Stopped");
    IActionsList* list = Run({Spin({0, 90, 0}, 1.0f), Recording("after")}, top);
    Step(30);
    list->Stop();
    Step(40);
    EXPECT_NEAR(Yaw(top), 45.0f, 2.0f);
    EXPECT_THAT(journal, ElementsAre());
}

TEST_F(TransformActionsTest, RotateTowardsEndsFacingThePoint)
{
    Engine::GameObject* turret = Create("Turret");
    auto* aim = Make<ActionTransformRotateTowards>();
    aim->target.target = TargetGameObject::Target::Invoker;
    aim->lookAt.targetPosition = {-5, 0, 0};
    aim->easing = EaseType::QuadInOut;
    Run({aim, Recording("after")}, turret);
    Step(70);
    EXPECT_TRUE(finished);
    EXPECT_LT(turret->GetTransform().Forward().x, -0.9999f);

    aim->duration = Variables::NumberProperty(-1.0f);
    aim->lookAt.targetPosition = {0, 0, 5};
    Run({aim}, turret);
    EXPECT_GT(turret->GetTransform().Forward().z, 0.9999f);
}

// Looking up at a point keeps the object upright by default: only the turn about y is kept.
TEST_F(TransformActionsTest, LookAtKeepsOnlyTheAxesThatAreNotFrozen)
{
    Engine::GameObject* guard = Create("Guard");
    auto* look = Make<ActionLookAt>();
    look->target.target = TargetGameObject::Target::Invoker;
    look->lookAtPosition.targetPosition = {5, 5, 0};
    Run({look}, guard);
    EXPECT_NEAR(Yaw(guard), 90.0f, 1e-3f);
    EXPECT_NEAR(guard->GetTransform().Up().y, 1.0f, 1e-5f);

    look->freezeRotation = Engine::Vector3::Zero();
    Run({look}, guard);
    const Engine::Vector3 forward = guard->GetTransform().Forward();
    EXPECT_NEAR(forward.x, forward.y, 1e-4f) << "looks up the diagonal";
}

} // namespace
} // namespace Loomwork::Core::Testing
