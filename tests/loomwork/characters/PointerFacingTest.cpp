#include <gtest/gtest.h>

#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInputSource.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/render/Camera.h"
#include "loomwork/characters/Character.h"
#include "loomwork/core/hooks/HookCamera.h"
#include "tests/engine/physics/PhysicsTestSupport.h"

namespace Loomwork::Characters
{
namespace
{

using Engine::Quaternion;
using Engine::Vector2;
using Engine::Vector3;
using FACE_DIRECTION = CharacterLocomotion::FACE_DIRECTION;
using OVERRIDE_FACE_DIRECTION = CharacterLocomotion::OVERRIDE_FACE_DIRECTION;

// A floor, a standing hero facing +z and, on a 1000 x 500 screen, a main camera ten units up and
// ten back, looking down at the hero's feet at 45°: the screen's centre is the hero's feet.
class PointerFacingTest : public Engine::Testing::PhysicsFixture
{
protected:
    static constexpr Vector2 CENTRE{500.0F, 250.0F};

    void AddSystems(Engine::World& world) override
    {
        PhysicsFixture::AddSystems(world);
        input = &world.AddSystem<Engine::InputSystem>();
    }
    void SetUp() override
    {
        PhysicsFixture::SetUp();
        input->GetScript()->SetScreenSize(1000.0F, 500.0F);
        Ground();
        camera = Create("Main Camera");
        camera->SetTag(Engine::Camera::MAIN_CAMERA_TAG);
        camera->AddComponent<Engine::Camera>();
        camera->GetTransform().SetPositionAndRotation({0.0F, 10.0F, -10.0F},
                                                      Quaternion::Euler(45.0F, 0.0F, 0.0F));
        hero = ControllerAt("Hero", {0.0F, 0.0F, 0.0F})->GetGameObject().AddComponent<Character>();
        Advance(0.3);
    }

    Engine::ScriptedInputSource& Script() { return *input->GetScript(); }
    float Yaw() const { return hero->GetGameObject().GetTransform().GetEulerAngles().y; }
    float TurnFrom(float yaw) const
    {
        return Quaternion::Angle(hero->GetGameObject().GetTransform().GetRotation(),
                                 Quaternion::Euler(0.0F, yaw, 0.0F));
    }
    // The pointer moved on from where it is by `step` pixels in each of `frames` frames.
    void DragPointer(Vector2 step, int frames)
    {
        for (int frame = 0; frame < frames; ++frame)
        {
            pointer = {pointer.x + step.x, pointer.y + step.y};
            Script().MoveMouse(pointer);
            Step();
        }
    }

    Engine::InputSystem* input = nullptr;
    Engine::GameObject* camera = nullptr;
    Character* hero = nullptr;
    Vector2 pointer{0.0F, 0.0F};
};

TEST_F(PointerFacingTest, TheHeroFacesWhereThePointerMeetsTheGroundAndKeepsItsFacingWithoutAHit)
{
    hero->characterLocomotion.faceDirection = FACE_DIRECTION::GroundPlaneCursor;
    struct Case
    {
        const char* name;
        Vector2 pointer;
        float yaw;
    };
    const Case cases[] = {
        {"right of the feet", {900.0F, CENTRE.y}, 90.0F},
        {"left of the feet", {100.0F, CENTRE.y}, 270.0F},
        {"between the feet and the camera", {CENTRE.x, 5.0F}, 180.0F},
        {"beyond the feet", {CENTRE.x, 495.0F}, 0.0F},
    };
    for (const Case& c : cases)
    {
        Script().MoveMouse(c.pointer);
        Advance(0.5); // 540° a second turns it about in a third of a second
        EXPECT_NEAR(TurnFrom(c.yaw), 0.0F, 0.5F) << c.name;
        const Vector3 aim = hero->characterLocomotion.GetAimDirection();
        EXPECT_NEAR(Vector3::Angle(aim, Quaternion::Euler(0.0F, c.yaw, 0.0F) * Vector3::Forward()), 0.0F,
                    0.5F)
            << c.name;
    }
    // Standing still while it turns: facing the pointer moves nobody.
    EXPECT_LT(
        Vector3::Scale(hero->GetGameObject().GetTransform().GetPosition(), {1.0F, 0.0F, 1.0F}).Magnitude(),
        0.01F);

    // A camera looking level from above the hero: the upper half of the screen points at the sky.
    camera->GetTransform().SetRotation(Quaternion::Identity());
    Script().MoveMouse({900.0F, 450.0F});
    Advance(0.3);
    EXPECT_NEAR(TurnFrom(0.0F), 0.0F, 0.5F) << "no ground under the pointer: the facing stays";
    Script().MoveMouse({900.0F, 50.0F});
    Advance(0.5);
    EXPECT_GT(Yaw(), 1.0F) << "the lower half meets the ground again, off to the right";
    EXPECT_LT(Yaw(), 90.0F);

    // Without any camera there is nothing to point through.
    Engine::Object::Destroy(camera);
    Step();
    const float before = Yaw();
    Script().MoveMouse({100.0F, 50.0F});
    Advance(0.3);
    EXPECT_NEAR(Yaw(), before, 0.01F);
}

TEST_F(PointerFacingTest, TheHeroFacesTheWayThePointerMovesSeenFromTheCameraAndIgnoresTinyMoves)
{
    // The override takes precedence over the everyday facing.
    hero->characterLocomotion.faceDirection = FACE_DIRECTION::MovementDirection;
    hero->characterLocomotion.overrideFaceDirection = OVERRIDE_FACE_DIRECTION::GroundPlaneCursorDelta;
    camera->AddComponent<Core::Hooks::HookCamera>(); // found through the hook this time
    struct Case
    {
        const char* name;
        Vector2 step; // pixels a frame
        float yaw;
    };
    const Case cases[] = {
        {"to the right", {15.0F, 0.0F}, 90.0F},
        {"up the screen: away from the camera", {0.0F, 15.0F}, 0.0F},
        {"to the left", {-15.0F, 0.0F}, 270.0F},
        {"down the screen: towards the camera", {0.0F, -15.0F}, 180.0F},
    };
    pointer = CENTRE;
    Script().MoveMouse(pointer);
    Step();
    hero->GetGameObject().GetTransform().SetRotation(Quaternion::Identity());
    for (const Case& c : cases)
    {
        DragPointer(c.step, 15); // 9° a frame at 540° a second
        EXPECT_NEAR(TurnFrom(c.yaw), 0.0F, 0.5F) << c.name;
    }
    // A pointer at rest, or moved by a pixel a frame (raw axes of 0.1, squared 0.01), turns nothing.
    hero->GetGameObject().GetTransform().SetRotation(Quaternion::Euler(0.0F, 45.0F, 0.0F));
    Advance(0.2);
    DragPointer({1.0F, 0.0F}, 15);
    EXPECT_NEAR(TurnFrom(45.0F), 0.0F, 0.01F);
    // Back to the everyday facing: moving the pointer no longer turns it.
    hero->characterLocomotion.overrideFaceDirection = OVERRIDE_FACE_DIRECTION::None;
    DragPointer({15.0F, 0.0F}, 15);
    EXPECT_NEAR(TurnFrom(45.0F), 0.0F, 0.01F);
}

} // namespace
} // namespace Loomwork::Characters
