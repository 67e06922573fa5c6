/*
 * Drives a character by tank input, a dash and turning on the spot, and checks its yaw, its
 * position and the pivot signal. StandingHero puts a character on the ground and lets it settle;
 * the tests then give the motor an input, which selects a locomotion strategy, and step frames for
 * it to act. Strategies are compared by pointer to see when one is kept or replaced.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/math/Quaternion.h"
#include "loomwork/characters/Character.h"
#include "loomwork/characters/LocomotionSystemDirectional.h"
#include "loomwork/characters/LocomotionSystemRotation.h"
#include "loomwork/characters/LocomotionSystemTank.h"
#include "tests/engine/physics/PhysicsTestSupport.h"

namespace Loomwork::Characters
{
namespace
{

using Engine::Quaternion;
using Engine::Vector3;

class MovementStrategyTest : public Engine::Testing::PhysicsFixture
{
protected:
    Character* StandingHero(float yawDegrees = 0.0F)
    {
        Ground();
        Engine::CharacterController* controller = ControllerAt("Hero", Vector3::Zero());
        controller->GetGameObject().GetTransform().SetRotation(Quaternion::Euler(0.0F, yawDegrees, 0.0F));
        auto* hero = controller->GetGameObject().AddComponent<Character>();
        // Lets the character settle on the ground, so the start positions read by the tests do not
        // include a drop.
        Advance(0.3);
        return hero;
    }
    static float Yaw(Character& c) { return c.GetGameObject().GetTransform().GetEulerAngles().y; }
};

TEST_F(MovementStrategyTest, TankInputTurnsByTheAngularSpeedAndADashKeepsTheFacing)
{
    Character* hero = StandingHero();
    CharacterLocomotion& motor = hero->characterLocomotion;
    motor.SetTankDirection(Vector3::Zero(), 1.0F);
    // Kept to tell later whether the motor still uses this very object.
    ILocomotionSystem* tank = motor.GetCurrentLocomotionSystem();
    ASSERT_NE(dynamic_cast<LocomotionSystemTank*>(tank), nullptr);
    Step();
    EXPECT_NEAR(Yaw(*hero), 9.0F, 0.05F); // 540° a second in a frame of 1/60 s
    EXPECT_NEAR(tank->pivotSpeed, 9.0F, 1e-3F);
    Step(4);
    // Five frames in all: 5 × 9° = 45°.
    EXPECT_NEAR(Yaw(*hero), 45.0F, 0.1F);

    motor.SetTankDirection(Vector3::Zero(), 0.0F); // the same kind: the same strategy
    EXPECT_EQ(motor.GetCurrentLocomotionSystem(), tank);
    const Vector3 start = hero->GetGameObject().GetTransform().GetPosition();
    motor.SetTankDirection({0.0F, 0.0F, 1.0F}, 0.0F);
    Step(30);
    EXPECT_NEAR(Yaw(*hero), 45.0F, 0.1F); // tank movement does not turn the character
    EXPECT_GT(hero->GetGameObject().GetTransform().GetPosition().z - start.z, 0.5F);

    hero->Dash({1.0F, 0.0F, 0.0F}, 3.0F, 0.2F, 10.0F);
    // The dash brings its own strategy. It points along +x while the character faces 45°, so a
    // strategy that turned towards the movement would change the yaw checked below.
    EXPECT_NE(motor.GetCurrentLocomotionSystem(), tank);
    Step(20);
    EXPECT_NEAR(Yaw(*hero), 45.0F, 0.1F);
}

TEST_F(MovementStrategyTest, TurningOnTheSpotSignalsItsWayAndNeverMoves)
{
    struct Case
    {
        Vector3 direction;
        float signal;
    };
    // The character faces +z; its right is +x.
    for (const Case& c : std::vector<Case>{{{0.05F, 0.0F, 0.0F}, 0.0F}, // |f·d| < 0.1
                                           {{1.0F, 0.0F, 0.05F}, 0.0F}, // nearly square with the facing
                                           {{0.6F, 0.0F, 0.8F}, 0.6F},  // ahead: r·d
                                           {{-0.6F, 0.0F, 0.8F}, -0.6F},
                                           {{0.3F, 0.0F, -0.9F}, 1.0F}, // behind: full
                                           {{-0.3F, 0.0F, -0.9F}, -1.0F},
                                           {{0.0F, 0.0F, -1.0F}, 1.0F}})
    {
        // Each case needs a character that faces +z and has no turn under way from the case
        // before.
        RecreateWorld();
        Character* hero = StandingHero();
        const Vector3 start = hero->GetGameObject().GetTransform().GetPosition();
        hero->characterLocomotion.SetRotation(c.direction);
        Step();
        // With f = +z and r = +x, f·d is the direction's z and r·d its x. Ahead, {0.6, 0, 0.8}
        // gives 0.6. Behind, the sign of x picks a full turn, so {-0.3, 0, -0.9} gives -1, and
        // straight back, where x is 0, counts as right.
        EXPECT_NEAR(hero->characterState.pivotSpeed, c.signal, 1e-4F)
            << c.direction.x << ", " << c.direction.z;
        Advance(1.0);
        EXPECT_NEAR((hero->GetGameObject().GetTransform().GetPosition() - start).Magnitude(), 0.0F, 1e-3F);
    }
    // Turned, it faces the direction.
    RecreateWorld();
    Character* hero = StandingHero();
    hero->characterLocomotion.SetRotation({-1.0F, 0.0F, 0.0F});
    Advance(0.5);
    // The angle between the rotations avoids comparing Euler values, where -90° may read as 270°.
    EXPECT_NEAR(Quaternion::Angle(hero->GetGameObject().GetTransform().GetRotation(),
                                  Quaternion::Euler(0.0F, -90.0F, 0.0F)),
                0.0F, 0.1F);
}

} // namespace
} // namespace Loomwork::Characters
