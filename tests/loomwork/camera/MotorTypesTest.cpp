/*
 * Pins down where each motor type puts itself or its head, given the positions of the player, the
 * anchor and the motor. Follow and target motors move their own object, while tween and railway
 * motors move a separate head. Tests that check the camera itself also need a controller and extra
 * frames for the damping; the others read the motor or head after a step.
 */
#include <gtest/gtest.h>

#include "loomwork/camera/CameraMotorTypeFollow.h"
#include "loomwork/camera/CameraMotorTypeRailway.h"
#include "loomwork/camera/CameraMotorTypeTarget.h"
#include "loomwork/camera/CameraMotorTypeTween.h"
#include "tests/loomwork/camera/CameraFixture.h"

namespace Loomwork::Camera::Testing
{
namespace
{

using Engine::Vector3;

using MotorTypesTest = CameraFixture;

TEST_F(MotorTypesTest, FollowKeepsItsWorldOffsetFromThePlayerAndLooksAtThem)
{
    auto* follow = MakeMotor<CameraMotorTypeFollow>("Follow", {0, 0, 0});
    MakeController(follow);
    player->GetTransform().SetPosition({1, 0, 1});
    Step();
    // The offset is (0, 2, -3): the player at (1, 0, 1) gives (1, 2, -2). Its reverse across the
    // ground, (0, -2, 3), is the viewing direction checked below.
    ExpectNear(follow->GetTransform().GetPosition(), {1, 2, -2});
    // The camera started where the motor stood before its first update; the damping catches up.
    Step(60);
    ExpectNear(CameraPosition(), {1, 2, -2});
    ExpectNear(CameraForward(), Vector3(0, -2, 3).Normalized());

    player->GetTransform().SetPosition({4, 0, 1});
    Step(120);
    ExpectNear(CameraPosition(), {4, 2, -2});
}

TEST_F(MotorTypesTest, FollowWithoutAnAnchorStaysWhereItIs)
{
    auto* follow = MakeMotor<CameraMotorTypeFollow>("Follow", {7, 1, 0});
    // Selects an object as anchor but assigns none. Falling back to the world origin would move
    // the motor away from (7, 1, 0).
    follow->anchor.target = Core::TargetGameObject::Target::GameObject;
    Step(3);
    ExpectNear(follow->GetTransform().GetPosition(), {7, 1, 0});
}

TEST_F(MotorTypesTest, TargetFramesTheTargetFromBehindTheAnchor)
{
    Engine::GameObject* anchor = Create("Anchor");
    auto* framing = MakeMotor<CameraMotorTypeTarget>("Target", {0, 0, 0});
    framing->anchor.target = Core::TargetGameObject::Target::GameObject;
    framing->anchor.gameObject = Engine::Ref<Engine::GameObject>(anchor);
    player->GetTransform().SetPosition({0, 0, 10});
    Step();
    ExpectNear(framing->GetTransform().GetPosition(), {0.5f, 0, -3});
    // Straight along +z, parallel to the line from anchor to player. Aiming from (0.5, 0, -3) at
    // the player itself would give x of about -0.04 and fail.
    ExpectNear(framing->GetTransform().Forward(), {0, 0, 1});
}

TEST_F(MotorTypesTest, TweenEasesItsHeadToTheEndPointOverItsDuration)
{
    auto* tween = MakeMotor<CameraMotorTypeTween>("Tween", {0, 0, 0});
    // The head exists as soon as the component is added, before any frame has run.
    ASSERT_NE(tween->cameraHead.Get(), nullptr);
    EXPECT_EQ(tween->cameraHead->GetGameObject().GetName(), "Motor Head");
    MakeController(tween);
    Step();
    Step(60);
    ExpectNear(tween->GetPosition(*controller, true), {2.5f, 0, 0}, 0.05f);
    // 131 frames in all, which leaves a margin past the end; the head must stay at 5 and not
    // overshoot.
    Step(70);
    ExpectNear(tween->GetPosition(*controller, true), {5, 0, 0});
}

// A tween that lasts no time has arrived, instead of dividing by its duration.
TEST_F(MotorTypesTest, TweenOfNoDurationIsAtItsEndAtOnce)
{
    for (float duration : {0.0f, -2.0f})
    {
        SCOPED_TRACE(duration);
        auto* tween = MakeMotor<CameraMotorTypeTween>("Tween", {0, 0, 0});
        tween->duration = duration;
        // There is no controller here, so the test enables the motor itself, after the duration is
        // set.
        tween->EnableMotor();
        EXPECT_FLOAT_EQ(tween->GetProgress(), 1.0f);
        Step();
        ExpectNear(tween->cameraHead->GetPosition(), {5, 0, 0});
    }
}

TEST_F(MotorTypesTest, RailwayHeadFollowsTheTargetAlongTheRail)
{
    auto* rail = MakeMotor<CameraMotorTypeRailway>("Rail", {0, 0, 0});
    struct Case
    {
        Vector3 player;
        Vector3 head;
    };
    // The rail runs from x = 0 to x = 5, so x = 2.5 gives the fraction 0.5. The last two players
    // project to -0.8 and 4, which are clamped to 0 and 1.
    const Case cases[] = {
        {{2.5f, -5, 0}, {2.5f, 0, 0}}, // halfway along the rail
        {{2.5f, 3, 7}, {2.5f, 0, 0}},  // off the rail: only the projection counts
        {{-4, -5, 0}, {0, 0, 0}},      // before its start
        {{20, -5, 0}, {5, 0, 0}},      // past its end
    };
    for (const Case& c : cases)
    {
        player->GetTransform().SetPosition(c.player);
        Step();
        ExpectNear(rail->cameraHead->GetPosition(), c.head);
    }
}

TEST_F(MotorTypesTest, RailwayWithCoincidingPointsKeepsTheHeadAtTheStart)
{
    auto* rail = MakeMotor<CameraMotorTypeRailway>("Rail", {1, 0, 0});
    // A rail of zero length would make the projection 0 / 0; the fraction has to be 0 instead.
    rail->targetPoints = {{2, 0, 0}, {2, 0, 0}};
    player->GetTransform().SetPosition({9, 0, 0});
    EXPECT_FLOAT_EQ(rail->GetRailFraction({9, 0, 0}), 0.0f);
    Step();
    // The head rests at the motor's own position, not at the target points: these yield the
    // fraction and do not place the head.
    ExpectNear(rail->cameraHead->GetPosition(), {1, 0, 0});
    // Having no points at all must end the same way as having coinciding ones.
    rail->targetPoints.clear();
    Step();
    ExpectNear(rail->cameraHead->GetPosition(), {1, 0, 0});
}

} // namespace
} // namespace Loomwork::Camera::Testing
