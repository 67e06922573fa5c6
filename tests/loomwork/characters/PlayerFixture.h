#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/content/ContentRoot.h"
#include "engine/content/Resources.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInputSource.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTypes.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"
#include "engine/ui/UITypes.h"
#include "loomwork/characters/CharactersTypes.h"
#include "loomwork/characters/PlayerCharacter.h"
#include "loomwork/characters/TouchStick.h"
#include "loomwork/characters/TouchStickManager.h"
#include "loomwork/core/CoreTypes.h"
#include "loomwork/core/hooks/HookCamera.h"
#include "tests/engine/content/TempDirectory.h"
#include "tests/engine/physics/PhysicsTestSupport.h"

namespace Loomwork::Characters::Testing
{

// A headless world with physics, input and UI on a 1000 x 500 screen, the shipped content (so the
// touch stick comes from its real template), a floor and a main camera behind the origin looking
// along +z.
class PlayerFixture : public Engine::Testing::PhysicsFixture
{
protected:
    static constexpr float SCREEN_WIDTH = 1000.0F;
    static constexpr float SCREEN_HEIGHT = 500.0F;

    void AddSystems(Engine::World& world) override
    {
        PhysicsFixture::AddSystems(world);
        input = &world.AddSystem<Engine::InputSystem>();
        world.AddSystem<Engine::UISystem>();
    }
    void SetUp() override
    {
        PhysicsFixture::SetUp();
        Populate();
    }
    // A fresh world set up as at the start, for tests that run one world per case.
    void Restart()
    {
        RecreateWorld();
        Populate();
    }
    void Populate()
    {
        Engine::RegisterRenderTypes();
        Engine::RegisterUITypes();
        Core::RegisterCoreTypes();
        RegisterCharactersTypes();
        Engine::Resources::SetContentRoot(Engine::ContentRoot(ShippedContent(), "content"));
        Script().SetScreenSize(SCREEN_WIDTH, SCREEN_HEIGHT);
        Ground();
        cameraObject = Create("Main Camera");
        cameraObject->SetTag(Engine::Camera::MAIN_CAMERA_TAG);
        cameraObject->AddComponent<Engine::Camera>();
        cameraObject->AddComponent<Core::Hooks::HookCamera>();
        TurnCamera(0.0F, 0.0F);
    }
    void TearDown() override
    {
        PhysicsFixture::TearDown();
        Engine::Resources::SetContentRoot(Engine::ContentRoot());
    }

    static std::filesystem::path ShippedContent()
    {
        const char* source = std::getenv("QUILLMARK_SOURCE_DIR");
        return std::filesystem::path(source != nullptr ? source : ".") / "content";
    }
    // A content folder with the shipped touch stick (template and sprites) and these general
    // settings (the fields of a DatabaseGeneral asset).
    void UseGeneralSettings(const std::string& fields)
    {
        namespace fs = std::filesystem;
        for (const char* file :
             {"Loomwork/Input/TouchStick.object.json", "Art/UI/StickBase.asset.json", "Art/UI/StickBase.png",
              "Art/UI/StickKnob.asset.json", "Art/UI/StickKnob.png"})
        {
            fs::create_directories((folder.Path() / file).parent_path());
            fs::copy_file(ShippedContent() / file, folder.Path() / file,
                          fs::copy_options::overwrite_existing);
        }
        fs::create_directories(folder.Path() / "Loomwork/Databases");
        std::ofstream(folder.Path() / "Loomwork/Databases/DatabaseGeneral.asset.json")
            << R"({"type": "Loomwork.Core.DatabaseGeneral", )" << fields << "}";
        Engine::Resources::SetContentRoot(Engine::ContentRoot(folder.Path(), "content"));
    }

    Engine::ScriptedInputSource& Script() { return *input->GetScript(); }

    // The camera ten metres back from the origin, turned by yaw (to the right) and pitch (down).
    void TurnCamera(float yawDegrees, float pitchDegrees)
    {
        const Engine::Quaternion turn = Engine::Quaternion::Euler(pitchDegrees, yawDegrees, 0.0F);
        cameraObject->GetTransform().SetPositionAndRotation(turn * Engine::Vector3(0, 0, -10), turn);
    }

    // A player standing on the floor at `feet`, settled there.
    PlayerCharacter* MakePlayer(const Engine::Vector3& feet = {0, 0, 0})
    {
        Engine::CharacterController* capsule = ControllerAt("Player", feet);
        player = capsule->GetGameObject().AddComponent<PlayerCharacter>();
        Advance(0.3);
        return player;
    }
    Engine::Vector3 PlayerPosition() const { return player->GetGameObject().GetTransform().GetPosition(); }

    static TouchStick* Stick()
    {
        TouchStickManager* manager = TouchStickManager::Instance();
        return manager != nullptr ? manager->touchStick.Get() : nullptr;
    }
    static Engine::RectTransform& BaseRect() { return *Stick()->jsContainer.Get()->GetRectTransform(); }
    static Engine::RectTransform& KnobRect() { return *Stick()->joystick.Get()->GetRectTransform(); }
    // Where the base's centre is on the screen (an overlay canvas: world units are pixels).
    static Engine::Vector2 BaseOnScreen()
    {
        const auto corners = BaseRect().GetWorldCorners();
        return {(corners[0].x + corners[2].x) * 0.5F, (corners[0].y + corners[2].y) * 0.5F};
    }
    static float BaseHalfWidthOnScreen()
    {
        const auto corners = BaseRect().GetWorldCorners();
        return (corners[2].x - corners[0].x) * 0.5F;
    }

    static void ExpectNear(const Engine::Vector2& actual, const Engine::Vector2& expected,
                           float tolerance = 1e-3F)
    {
        EXPECT_NEAR(actual.x, expected.x, tolerance);
        EXPECT_NEAR(actual.y, expected.y, tolerance);
    }
    static void ExpectNear(const Engine::Vector3& actual, const Engine::Vector3& expected,
                           float tolerance = 1e-3F)
    {
        EXPECT_NEAR(actual.x, expected.x, tolerance);
        EXPECT_NEAR(actual.y, expected.y, tolerance);
        EXPECT_NEAR(actual.z, expected.z, tolerance);
    }

    Engine::Testing::TempDirectory folder;
    Engine::InputSystem* input = nullptr;
    Engine::GameObject* cameraObject = nullptr;
    PlayerCharacter* player = nullptr;
};

} // namespace Loomwork::Characters::Testing
