#include <gtest/gtest.h>

#include <cmath>

#include "engine/input/Cursor.h"
#include "engine/math/Mathf.h"
#include "engine/physics/BoxCollider.h"
#include "loomwork/camera/CameraMotorTypeAdventure.h"
#include "tests/loomwork/camera/CameraFixture.h"

namespace Loomwork::Camera::Testing
{
namespace
{

using Engine::Vector2;
using Engine::Vector3;

// The player stands at the origin looking ahead (+z); the adventure camera starts behind them,
// three metres back from the point one metre above their feet.
class AdventureCameraTest : public CameraFixture
{
protected:
    void SetUp() override
    {
        CameraFixture::SetUp();
        adventure = MakeMotor<CameraMotorTypeAdventure>("Adventure", {0, 0, 0});
        MakeController(adventure);
        Step();
    }

    float Yaw() const { return Engine::Mathf::Repeat(adventure->targetRotationX, 360.0f); }
    float CameraDistance() const
    {
        return Vector3::Distance(CameraPosition(), adventure->GetTransform().GetPosition());
    }

    // A finger down at `from`, then moved by `step` pixels for `moves` frames.
    void Drag(int finger, Vector2 from, Vector2 step, int moves)
    {
        Script().TouchDown(finger, from);
        Step();
        Vector2 at = from;
        for (int i = 0; i < moves; ++i)
        {
            at = at + step;
            Script().TouchMove(finger, at);
            Step();
        }
        Script().TouchUp(finger, at);
        Step();
    }

    CameraMotorTypeAdventure* adventure = nullptr;
};

TEST_F(AdventureCameraTest, StartsBehindTheTargetLookingTheWayItLooks)
{
    EXPECT_FLOAT_EQ(Yaw(), 180.0f);
    ExpectNear(CameraPosition(), {0, 1, -3});
    ExpectNear(CameraForward(), {0, 0, 1});
}

TEST_F(AdventureCameraTest, PitchStaysWithinHalfTheMaximumEitherWay)
{
    struct Case
    {
        const char* name;
        float pixelsPerFrame;
        float limit;
    };
    for (const Case& c : {Case{"up", 40.0f, 60.0f}, Case{"down", -40.0f, -60.0f}})
    {
        SCOPED_TRACE(c.name);
        Vector2 mouse{500, 250};
        Script().MoveMouse(mouse);
        Step();
        for (int frame = 0; frame < 40; ++frame)
        {
            mouse.y += c.pixelsPerFrame;
            Script().MoveMouse(mouse);
            Step();
            ASSERT_GE(adventure->targetRotationY, -60.0f);
            ASSERT_LE(adventure->targetRotationY, 60.0f);
        }
        EXPECT_FLOAT_EQ(adventure->targetRotationY, c.limit);
        Step(30);
        EXPECT_NEAR(Engine::Mathf::DeltaAngle(0.0f, adventure->GetTransform().GetEulerAngles().x), c.limit,
                    0.5f);
    }
}

TEST_F(AdventureCameraTest, SwingsBackBehindTheTargetOneAndAHalfSecondsAfterTheLastOrbit)
{
    // A drag of 100 pixels on the right half of a 1000-pixel screen turns it by 10 degrees.
    Drag(1, {700, 250}, {50, 0}, 2);
    EXPECT_NEAR(Yaw(), 190.0f, 1e-3f);
    Step(80); // 1.33 s: still where the player left it
    EXPECT_NEAR(Yaw(), 190.0f, 1e-3f);
    Step(20); // past 1.5 s it starts back
    EXPECT_LT(Yaw(), 190.0f);
    Step(600);
    EXPECT_NEAR(Yaw(), 180.0f, 0.1f);
    ExpectNear(CameraPosition(), {0, 1, -3}, 0.02f);
}

TEST_F(AdventureCameraTest, ATouchOnTheLeftHalfNeverOrbits)
{
    // Even a thumb that crosses the middle stays the touch stick's.
    Script().TouchDown(3, {200, 250});
    Step();
    for (float x = 300; x <= 900; x += 100)
    {
        Script().TouchMove(3, {x, 250});
        Step();
        EXPECT_FLOAT_EQ(Yaw(), 180.0f);
    }
    Script().TouchUp(3, {900, 250});
    Step();
    EXPECT_FLOAT_EQ(adventure->orbitInputTime, -1000.0f);
}

TEST_F(AdventureCameraTest, AWallLimitsTheDistanceToWhereTheSphereTouchesIt)
{
    struct Case
    {
        const char* name;
        float wall; // metres behind the motor; 0 for no wall
        float distance;
    };
    // The 0.4 m sphere starts 0.4 m out and touches a wall 2 m away after 1.2 m: 1.2 + 0.4. A wall
    // closer than the lower zoom limit still leaves the camera at that limit.
    const Case cases[] = {{"two metres", 2.0f, 1.6f}, {"half a metre", 0.5f, 1.0f}, {"none", 0.0f, 3.0f}};
    Engine::GameObject* wall = Create("Wall");
    wall->AddComponent<Engine::BoxCollider>()->size = {10, 10, 1};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        wall->SetActive(c.wall > 0.0f);
        wall->GetTransform().SetPosition({0, 1, -c.wall - 0.5f});
        Step(60);
        EXPECT_NEAR(adventure->wallConstrainZoom, c.wall > 0.0f ? c.distance : 10.0f, 1e-3f);
        EXPECT_NEAR(CameraDistance(), c.distance, 1e-3f);
    }
}

TEST_F(AdventureCameraTest, ScrollZoomStaysBetweenTheLimits)
{
    for (int i = 0; i < 20; ++i)
    {
        Script().Scroll({0, 5});
        Step();
    }
    EXPECT_FLOAT_EQ(adventure->desiredZoom, 1.0f);
    Step(30);
    EXPECT_NEAR(CameraDistance(), 1.0f, 1e-3f);
    EXPECT_NEAR(adventure->GetZoomPercentage(), 0.0f, 1e-3f);
    adventure->SetZoomPercentage(1.0f);
    Step(30);
    EXPECT_NEAR(CameraDistance(), 10.0f, 1e-3f);
}

TEST_F(AdventureCameraTest, TheFrameThePointerLocksTurnsNothing)
{
    Vector2 mouse{500, 250};
    Script().MoveMouse(mouse);
    Step();
    auto moveRight = [&]
    {
        const float before = adventure->targetRotationX;
        mouse.x += 20.0f;
        Script().MoveMouse(mouse);
        Step();
        return Engine::Mathf::DeltaAngle(before, adventure->targetRotationX);
    };
    const float turn = moveRight();
    ASSERT_GT(std::fabs(turn), 0.1f);
    Engine::Cursor::SetLockState(Engine::CursorLockMode::Locked);
    EXPECT_FLOAT_EQ(moveRight(), 0.0f); // the pointer's jump to the middle
    EXPECT_EQ(adventure->cursorLock, Engine::CursorLockMode::Locked);
    EXPECT_NEAR(moveRight(), turn, 1e-3f);
    Engine::Cursor::SetLockState(Engine::CursorLockMode::None);
}

} // namespace
} // namespace Loomwork::Camera::Testing
