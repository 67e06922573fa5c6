/*
 * Builds the scene the camera tests run in and supplies short helpers to fill it and read it back.
 * Input, player and camera are ready once SetUp returns, but `controller` stays null until a test
 * makes a motor and passes it to MakeController. From then on stepping the world moves the camera,
 * and CameraPosition and CameraForward read the result from the camera object's transform.
 */
#pragma once

#include <gtest/gtest.h>

#include <cmath>

#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInputSource.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "loomwork/camera/CameraController.h"
#include "loomwork/camera/CameraMotor.h"
#include "loomwork/camera/CameraTypes.h"
#include "loomwork/core/CoreTypes.h"
#include "loomwork/core/hooks/HookCamera.h"
#include "loomwork/core/hooks/HookPlayer.h"
#include "tests/support/WorldFixture.h"

namespace Loomwork::Camera::Testing
{

// A headless world with input and physics on a 1000 x 500 screen, a player, and a main camera
// carrying the controller.
class CameraFixture : public Engine::Testing::WorldFixture
{
protected:
    static constexpr float SCREEN_WIDTH = 1000.0f;
    static constexpr float SCREEN_HEIGHT = 500.0f;

    // Keeps the input system's address because Script() goes through it; SetUp relies on this
    // having run by the time the base set-up returns.
    void AddSystems(Engine::World& world) override
    {
        input = &world.AddSystem<Engine::InputSystem>();
        world.AddSystem<Engine::PhysicsSystem>();
    }
    void SetUp() override
    {
        WorldFixture::SetUp();
        Core::RegisterCoreTypes();
        RegisterCameraTypes();
        Script().SetScreenSize(SCREEN_WIDTH, SCREEN_HEIGHT);
        player = Create("Player");
        player->AddComponent<Core::Hooks::HookPlayer>();
        cameraObject = Create("Main Camera");
        cameraObject->SetTag(Engine::Camera::MAIN_CAMERA_TAG);
        camera = cameraObject->AddComponent<Engine::Camera>();
        cameraObject->AddComponent<Core::Hooks::HookCamera>();
    }

    Engine::ScriptedInputSource& Script() { return *input->GetScript(); }

    // A motor of type T standing at `position` and facing `forward`.
    template <class T>
    T* MakeMotor(const char* name, Engine::Vector3 position, Engine::Vector3 forward = {0, 0, 1})
    {
        Engine::GameObject* object = Create(name);
        // The pose is set before the components are added, so they find the object already in
        // place.
        object->GetTransform().SetPositionAndRotation(position, Engine::Quaternion::LookRotation(forward));
        T* type = object->AddComponent<T>();
        object->AddComponent<CameraMotor>();
        return type;
    }
    // Relies on MakeMotor putting the type and its motor on the same object.
    static CameraMotor* MotorOf(ICameraMotorType* type) { return type->GetComponent<CameraMotor>(); }

    // The controller following `first` from its first frame on.
    CameraController* MakeController(ICameraMotorType* first)
    {
        // Call once per test: a second call would add another controller to the same camera object
        // and leave the first one running unreferenced.
        controller = cameraObject->AddComponent<CameraController>();
        controller->currentCameraMotor = Engine::Ref<CameraMotor>(MotorOf(first));
        return controller;
    }

    Engine::Vector3 CameraPosition() const { return cameraObject->GetTransform().GetPosition(); }
    Engine::Vector3 CameraForward() const { return cameraObject->GetTransform().Forward(); }

    // The tolerance applies per axis, so at 1e-3 two vectors may lie up to about 1.7e-3 apart.
    static void ExpectNear(const Engine::Vector3& actual, const Engine::Vector3& expected,
                           float tolerance = 1e-3f)
    {
        EXPECT_NEAR(actual.x, expected.x, tolerance);
        EXPECT_NEAR(actual.y, expected.y, tolerance);
        EXPECT_NEAR(actual.z, expected.z, tolerance);
    }
    static bool IsFinite(const Engine::Vector3& v)
    {
        return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
    }

    // Plain pointers into the world, filled in during set-up; the fixture deletes none of them.
    Engine::InputSystem* input = nullptr;
    Engine::GameObject* player = nullptr;
    Engine::GameObject* cameraObject = nullptr;
    Engine::Camera* camera = nullptr;
    CameraController* controller = nullptr;
};

} // namespace Loomwork::Camera::Testing
