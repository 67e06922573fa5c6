#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/math/Quaternion.h"
#include "engine/scene/GameObject.h"
#include "loomwork/core/actions/ActionTransformMove.h"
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

} // namespace
} // namespace Loomwork::Core::Testing
