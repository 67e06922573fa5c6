#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <memory>

#include "engine/content/ContentRoot.h"
#include "engine/content/Resources.h"
#include "engine/input/InputSystem.h"
#include "engine/input/KeyCode.h"
#include "engine/input/ScriptedInputSource.h"
#include "engine/log/Log.h"
#include "engine/math/RandomStream.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTypes.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/UISystem.h"
#include "engine/ui/UITypes.h"
#include "engine/world/World.h"
#include "loomwork/camera/CameraController.h"
#include "loomwork/camera/CameraMotor.h"
#include "loomwork/camera/CameraMotorTypeAdventure.h"
#include "loomwork/camera/CameraTypes.h"
#include "loomwork/characters/CharactersTypes.h"
#include "loomwork/characters/PlayerCharacter.h"
#include "loomwork/characters/TouchStickManager.h"
#include "loomwork/core/CoreTypes.h"
#include "loomwork/core/hooks/HookCamera.h"
#include "loomwork/core/hooks/HookPlayer.h"
#include "loomwork/core/triggers/Trigger.h"

namespace
{

using namespace Engine;
using Loomwork::Camera::CameraController;
using Loomwork::Camera::CameraMotor;
using Loomwork::Camera::CameraMotorTypeAdventure;

constexpr int COLLIDERS = 1000;

// A hero walking a circle among 1,000 static boxes (a 60 x 60 m yard, a box every two metres or
// so, up to 3 m tall), followed by the adventure camera with wall avoidance on: most frames the
// camera's sweep meets a few boxes.
struct Yard
{
    Yard() : scope(world)
    {
        Log::SetConsoleEnabled(false);
        Loomwork::Core::RegisterCoreTypes();
        Loomwork::Camera::RegisterCameraTypes();
        world.SetFrameDelta(1.0F / 60.0F);
        world.AddSystem<InputSystem>();
        world.AddSystem<PhysicsSystem>();
        RandomStream random(7);
        for (int i = 0; i < COLLIDERS; ++i)
        {
            GameObject* box = world.CreateGameObject("Box");
            box->GetTransform().SetPosition({random.Range(-30.0F, 30.0F), 0.0F, random.Range(-30.0F, 30.0F)});
            box->AddComponent<BoxCollider>()->size = {random.Range(0.5F, 2.0F), random.Range(1.0F, 6.0F),
                                                      random.Range(0.5F, 2.0F)};
        }
        hero = world.CreateGameObject("Hero");
        hero->AddComponent<Loomwork::Core::Hooks::HookPlayer>();
        GameObject* eye = world.CreateGameObject("Main Camera");
        eye->SetTag(Camera::MAIN_CAMERA_TAG);
        eye->AddComponent<Camera>();
        eye->AddComponent<Loomwork::Core::Hooks::HookCamera>();
        GameObject* rig = world.CreateGameObject("Hero Camera");
        adventure = rig->AddComponent<CameraMotorTypeAdventure>();
        rig->AddComponent<CameraMotor>();
        controller = eye->AddComponent<CameraController>();
        controller->currentCameraMotor = Ref<CameraMotor>(rig->GetComponent<CameraMotor>());
        for (int frame = 0; frame < 10; ++frame)
            world.Step();
    }

    // The hero a little further round its circle of 12 m, facing along it.
    void WalkHero()
    {
        angle += 0.01F;
        hero->GetTransform().SetPositionAndRotation({12.0F * std::cos(angle), 0.0F, 12.0F * std::sin(angle)},
                                                    Quaternion::Euler(0.0F, -angle * 57.29578F, 0.0F));
    }

    World world;
    World::Scope scope;
    GameObject* hero = nullptr;
    CameraMotorTypeAdventure* adventure = nullptr;
    CameraController* controller = nullptr;
    float angle = 0.0F;
};

// One frame of the camera: the motor's own update (orbit input, swing-back, follow, zoom), its
// wall sweep against the yard, and the controller placing the camera.
void BM_AdventureCameraFrameAmong1000Colliders(benchmark::State& state)
{
    Yard yard;
    double constrained = 0;
    long frames = 0;
    for (auto _ : state)
    {
        yard.WalkHero();
        yard.adventure->UpdateMotor();
        yard.adventure->OnPhysicsStep();
        yard.controller->OnAfterFrame();
        constrained += yard.adventure->wallConstrainZoom < yard.adventure->zoomLimits.y ? 1 : 0;
        ++frames;
    }
    state.counters["walled_frames"] = constrained / static_cast<double>(frames);
}
BENCHMARK(BM_AdventureCameraFrameAmong1000Colliders);

// The player's input step alone (stick or keys read, smoothed, turned by the camera's heading,
// handed to the motor): its own frame call is timed inside an ordinary world frame in which a
// thumb keeps moving on the stick, and the character's motor step is left out.
class TimedPlayer : public Loomwork::Characters::PlayerCharacter
{
    ENGINE_COMPONENT(TimedPlayer, Loomwork::Characters::PlayerCharacter)

public:
    void OnFrame() override
    {
        const auto start = std::chrono::steady_clock::now();
        UpdatePlayerCharacter();
        elapsed = std::chrono::steady_clock::now() - start;
    }
    std::chrono::duration<double> elapsed{};
};

void PlayerInput(benchmark::State& state, Loomwork::Core::Trigger::Platforms platform)
{
    World world;
    World::Scope scope(world);
    Log::SetConsoleEnabled(false);
    RegisterRenderTypes();
    RegisterUITypes();
    Loomwork::Core::RegisterCoreTypes();
    Loomwork::Characters::RegisterCharactersTypes();
    Resources::SetContentRoot(
        ContentRoot(std::filesystem::path(QUILLMARK_SOURCE_DIR) / "content", "content"));
    Loomwork::Core::Trigger::SetRunningPlatform(platform);
    world.SetFrameDelta(1.0F / 60.0F);
    auto& input = world.AddSystem<InputSystem>();
    world.AddSystem<PhysicsSystem>();
    world.AddSystem<UISystem>();
    ScriptedInputSource& script = *input.GetScript();
    script.SetScreenSize(1080.0F, 1920.0F);
    GameObject* eye = world.CreateGameObject("Main Camera");
    eye->SetTag(Camera::MAIN_CAMERA_TAG);
    eye->AddComponent<Camera>();
    eye->AddComponent<Loomwork::Core::Hooks::HookCamera>();
    eye->GetTransform().SetRotation(Quaternion::Euler(30.0F, 40.0F, 0.0F));
    GameObject* hero = world.CreateGameObject("Hero");
    hero->AddComponent<CharacterController>()->center = {0, 1, 0};
    auto* player = hero->AddComponent<TimedPlayer>();
    world.Step();
    script.TouchDown(0, {270.0F, 500.0F});
    script.PressKey(KeyCode::UpArrow);
    world.Step();
    double seconds = 0;
    float phase = 0.0F;
    for (auto _ : state)
    {
        phase += 0.05F;
        script.TouchMove(0, {270.0F + 100.0F * std::cos(phase), 500.0F + 100.0F * std::sin(phase)});
        world.Step();
        state.SetIterationTime(player->elapsed.count());
        seconds += player->elapsed.count();
    }
    benchmark::DoNotOptimize(seconds);
    // Whether the stick was made (the phone) and how hard the hero is pushed: the path is real.
    state.counters["stick_made"] =
        world.FindObjectOfType<Loomwork::Characters::TouchStickManager>() != nullptr ? 1 : 0;
    state.counters["push"] = player->direction.Magnitude();
    Resources::SetContentRoot(ContentRoot());
}

void BM_PlayerInputFromTheTouchStick(benchmark::State& state)
{
    PlayerInput(state, Loomwork::Core::Trigger::Platforms::Mobile);
}
BENCHMARK(BM_PlayerInputFromTheTouchStick)->UseManualTime();

void BM_PlayerInputFromTheKeys(benchmark::State& state)
{
    PlayerInput(state, Loomwork::Core::Trigger::Platforms::Desktop);
}
BENCHMARK(BM_PlayerInputFromTheKeys)->UseManualTime();

} // namespace
