/*
 * Checks the action that stores what lies under the mouse and the action that changes the
 * pointer's image, lock and visibility. The mouse is moved through a scripted input source, and a
 * Step hands the new position to the input system before an action reads it. The pointer is read
 * back through the static Engine::Cursor, while its image comes from a PNG that WritePointerImage
 * puts into a content folder. One test repeats the pointer changes with SDL's offscreen video
 * driver running.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <string>
#include <variant>

#include "engine/assets/ImageData.h"
#include "engine/assets/ImageLoader.h"
#include "engine/graphics/Cursor.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInputSource.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "loomwork/core/actions/ActionAnimation.h"
#include "loomwork/core/actions/ActionCursor.h"
#include "loomwork/core/hooks/HookCamera.h"
#include "tests/loomwork/core/BuiltinActionsSupport.h"
#include "tests/support/ContentFolder.h"

namespace Loomwork::Core::Testing
{
namespace
{

// A main camera at the origin looking along +z over an 800 × 600 screen, and a ball 5 m ahead.
class PointerActionsTest : public BuiltinActionsFixture
{
protected:
    void AddSystems(Engine::World& world) override
    {
        world.AddSystem<Engine::PhysicsSystem>();
        // The pointer is kept so that SetUp and the tests can reach the scripted input source.
        input = &world.AddSystem<Engine::InputSystem>();
    }
    void SetUp() override
    {
        // Has to come first, since the next line already uses the input system that AddSystems put
        // into the world.
        BuiltinActionsFixture::SetUp();
        input->GetScript()->SetScreenSize(800.0f, 600.0f);
        Engine::GameObject* eye = Create("Main Camera");
        eye->AddComponent<Engine::Camera>();
        eye->AddComponent<Hooks::HookCamera>();
        ball = Create("Ball");
        ball->GetTransform().SetPosition({0.0f, 0.0f, 5.0f});
        ball->AddComponent<Engine::SphereCollider>()->radius = 1.0f;
        Step();
    }

    Engine::InputSystem* input = nullptr;
    Engine::GameObject* ball = nullptr;
};

TEST_F(PointerActionsTest, StoreRaycastMouseWritesTheHitOrNothing)
{
    Engine::GameObject* picker = WithLocalObject("Picker", "picked");
    auto* store = Make<ActionStoreRaycastMouse>();
    store->storeGameObject = InvokerLocal("picked");
    store->storePoint = InvokerLocal("picked");
    // storePoint starts as a copy of the same kind of local reference and is then given a name of
    // its own, so that the point is not written over the picked object.
    store->storePoint.local.name = "point";

    // A corner of the screen, where the ray passes the ball by. The later position (400, 300) is
    // the exact middle of 800 by 600, so that ray runs along +z into the ball.
    input->GetScript()->MoveMouse({10.0f, 10.0f});
    Step();
    Run({store}, picker);
    EXPECT_EQ(LocalObject(picker, "picked"), nullptr) << "a miss writes nothing";

    input->GetScript()->MoveMouse({400.0f, 300.0f});
    Step();
    Run({store}, picker);
    EXPECT_EQ(LocalObject(picker, "picked"), ball);
}

// Writes a white 16 × 16 pointer image as "UI/Pointer" into the content folder.
void WritePointerImage(const Engine::Testing::ContentFolder& content)
{
    Engine::ImageData pointer;
    pointer.width = pointer.height = 16;
    // Four bytes for each pixel, 16 * 16 * 4 = 1024 in all, and all of them 255: opaque white.
    pointer.pixels.assign(16 * 16 * 4, 255);
    std::string error;
    std::filesystem::create_directories(content.Directory() / "UI");
    // An ASSERT that fails returns from this helper alone, and it compiles here because the helper
    // returns void. The calling test goes on with the failure recorded.
    ASSERT_TRUE(
        Engine::ImageLoader::WritePng((content.Directory() / "UI" / "Pointer.png").string(), pointer, error))
        << error;
}

TEST_F(PointerActionsTest, CursorChangesOnlyWhatItsFlagsSay)
{
    Engine::Testing::ContentFolder content(GetWorld());
    WritePointerImage(content);

    auto* cursor = Make<ActionCursor>();
    // Of the three flags only this one is set. The lock mode and the texture below get values as
    // well, and these must have no effect until their own flags are on.
    cursor->changeVisibility = true;
    cursor->isVisible = false;
    cursor->cursorLockMode = Engine::CursorLockMode::Locked;
    cursor->texture = Variables::Texture2DProperty(Variables::TextureReference{"UI/Pointer"});
    Run({cursor});
    EXPECT_FALSE(Engine::Cursor::IsVisible());
    EXPECT_EQ(Engine::Cursor::GetLockState(), Engine::CursorLockMode::None) << "the lock was not to change";
    EXPECT_EQ(Engine::Cursor::GetImage(), "");

    cursor->changeCursorLock = cursor->changeTexture = true;
    // The image is 16 pixels high, so its rows run from 0 to 15: a hotspot y of 40 is brought down
    // to 15, while x = 4 is inside and stays.
    cursor->hotspot = {4.0f, 40.0f};
    Run({cursor});
    EXPECT_EQ(Engine::Cursor::GetLockState(), Engine::CursorLockMode::Locked);
    EXPECT_EQ(Engine::Cursor::GetImage(), "UI/Pointer");
    EXPECT_EQ(Engine::Cursor::GetHotspot(), Engine::Vector2(4.0f, 15.0f)) << "kept inside the image";

    // A missing image keeps the pointer there is.
    cursor->texture = Variables::Texture2DProperty(Variables::TextureReference{"UI/Missing"});
    // The texture flag is still on, so the action does try to load the missing image. The list
    // must go on all the same.
    Run({cursor, Recording("after")});
    EXPECT_EQ(Engine::Cursor::GetImage(), "UI/Pointer");
    EXPECT_THAT(journal, ::testing::ElementsAre("after"));
}

// Frames drawn offscreen have SDL's video running but no system pointer: the pointer's state is
// still kept and nothing is reported as failing.
TEST_F(PointerActionsTest, AnOffscreenWindowKeepsThePointerStateWithoutASystemPointer)
{
    // SDL picks its video driver when video starts, so the hint has to be set before the next
    // line.
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    // Gives the video subsystem back on leaving the test, also when an ASSERT returns early. It is
    // declared before the content folder and is therefore destroyed after it.
    struct VideoHeld
    {
        ~VideoHeld() { SDL_QuitSubSystem(SDL_INIT_VIDEO); }
    } held;
    Engine::Testing::ContentFolder content(GetWorld());
    WritePointerImage(content);

    auto* cursor = Make<ActionCursor>();
    // All three flags are on, so image, lock and visibility are each changed and then checked
    // below.
    cursor->changeTexture = cursor->changeCursorLock = cursor->changeVisibility = true;
    cursor->texture = Variables::Texture2DProperty(Variables::TextureReference{"UI/Pointer"});
    cursor->cursorLockMode = Engine::CursorLockMode::Confined;
    cursor->isVisible = false;
    Run({cursor});
    EXPECT_EQ(Engine::Cursor::GetImage(), "UI/Pointer");
    EXPECT_EQ(Engine::Cursor::GetLockState(), Engine::CursorLockMode::Confined);
    EXPECT_FALSE(Engine::Cursor::IsVisible());
}

} // namespace
} // namespace Loomwork::Core::Testing
