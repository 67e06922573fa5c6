/*
 * Drives input end to end: events scripted into the world's InputSystem are applied by World::Step
 * and read back through the static Input and Screen calls. One test has a component record what it
 * sees in each frame; the other destroys the world and checks that the static calls then return
 * defaults.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/input/Screen.h"
#include "engine/scene/Component.h"
#include "engine/world/World.h"

namespace Engine
{
namespace
{

// Records what a component sees of the space bar in its frame callback.
class KeyWatcher : public Component
{
    ENGINE_COMPONENT(KeyWatcher, Component)

public:
    void OnFrame() override
    {
        downs.push_back(Input::GetKeyDown(KeyCode::Space));
        // 32 must name the same key as KeyCode::Space, so this also covers reading a key by its
        // plain number.
        ups.push_back(Input::GetKeyUp(32));
        touches.push_back(Input::TouchCount());
    }
    std::vector<bool> downs;
    std::vector<bool> ups;
    std::vector<int> touches;
};

TEST(InputSystem, FrameCallbacksSeeTheEdgesOfTheirFrame)
{
    World world;
    InputSystem& input = world.AddSystem<InputSystem>();
    ScriptedInputSource* script = input.GetScript();
    ASSERT_NE(script, nullptr);
    auto* watcher = world.CreateGameObject("Watcher")->AddComponent<KeyWatcher>();

    // One tap spans two frames: down is true in the first and up in the second, so neither edge is
    // lost.
    script->TapKey(KeyCode::Space);
    script->TouchDown(0, {10, 10});
    world.Step();
    world.Step();
    // The lifted finger still counts in the third frame and is gone in the fourth.
    script->TouchUp(0, {10, 10});
    world.Step();
    world.Step();

    EXPECT_EQ(watcher->downs, (std::vector<bool>{true, false, false, false}));
    EXPECT_EQ(watcher->ups, (std::vector<bool>{false, true, false, false}));
    EXPECT_EQ(watcher->touches, (std::vector<int>{1, 1, 1, 0}));
}

TEST(InputSystem, InputReadsNothingWithoutAWorld)
{
    {
        World world;
        InputSystem& input = world.AddSystem<InputSystem>();
        input.GetScript()->PressKey(KeyCode::A);
        input.GetScript()->SetScreenSize(640, 480);
        world.Step();
        EXPECT_TRUE(Input::GetKey(KeyCode::A));
        EXPECT_EQ(Screen::Size(), Vector2(640, 480));
    }
    EXPECT_FALSE(Input::GetKey(KeyCode::A));
    EXPECT_EQ(Input::TouchCount(), 0);
    EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), 0.0f);
    EXPECT_EQ(Screen::Width(), InputState::DEFAULT_SCREEN_WIDTH);
}

} // namespace
} // namespace Engine
