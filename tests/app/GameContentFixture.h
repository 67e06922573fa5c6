/*
 * Gives each test a temporary content directory and a headless world, with helpers to fill the one
 * and drive the other. A test that plays a scene calls Write for its files, then UseContent, then
 * Load, and works on the result with Find and Click. The content root is static state in
 * Resources, so TearDown resets it for the tests that follow.
 */
#pragma once

#include "app/Application.h"
#include "engine/content/Resources.h"
#include "engine/content/SceneContent.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInputSource.h"
#include "engine/scene/Scene.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"
#include "tests/support/WorldFixture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

namespace Quillmark::Testing
{

// Content with every type the game registers, played in a headless world with input and UI on an
// 800 x 600 screen.
class GameContentTest : public Engine::Testing::WorldFixture
{
protected:
    void AddSystems(Engine::World& world) override
    {
        input = &world.AddSystem<Engine::InputSystem>();
        world.AddSystem<Engine::UISystem>();
    }
    void SetUp() override
    {
        // Must come first: the world is set up here through AddSystems, which sets the input
        // pointer used below.
        WorldFixture::SetUp();
        RegisterGameTypes();
        input->GetScript()->SetScreenSize(800, 600);
        // mkdtemp replaces the X characters in place, so it needs a writable string, and
        // afterwards pattern holds the real path.
        std::string pattern = (std::filesystem::temp_directory_path() / "quillmark-ui-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        directory = pattern;
    }
    void TearDown() override
    {
        // The world goes first, then the root stops naming the directory, and only then are the
        // files deleted.
        WorldFixture::TearDown();
        Engine::Resources::SetContentRoot(Engine::ContentRoot());
        std::filesystem::remove_all(directory);
    }

    // Call before Load, which finds scenes by name through the provider installed here.
    void UseContent(const std::filesystem::path& contentDirectory)
    {
        Engine::Resources::SetContentRoot(Engine::ContentRoot(contentDirectory, "content"));
        Engine::SceneContent::InstallSceneProvider(GetWorld());
    }
    void Write(const std::string& relative, const std::string& text)
    {
        std::filesystem::create_directories((directory / relative).parent_path());
        // Opening truncates, so a second Write to the same path replaces the file. The temporary
        // stream closes at the end of the statement, so the text is on file for whatever reads it
        // next.
        std::ofstream(directory / relative, std::ios::binary) << text;
    }
    Engine::Scene* Load(const std::string& name)
    {
        Engine::Scene* scene = GetWorld().GetSceneManager().LoadScene(name);
        // An ASSERT cannot be used in a function that returns a value, so the test goes on and the
        // caller has to check for null. The message shows the first captured log line.
        EXPECT_NE(scene, nullptr) << (CapturedLog().Entries().empty() ? ""
                                                                      : CapturedLog().Entries().front().line);
        return scene;
    }
    // Splits the path at its first slash: "HUD/Greet Button" looks for the root HUD and then for
    // "Greet Button" below it. The first root with a matching name decides, even if the rest is
    // not found there. Gives null when nothing matches.
    Engine::GameObject* Find(Engine::Scene& scene, std::string_view path)
    {
        const std::string_view rootName = path.substr(0, path.find('/'));
        for (Engine::GameObject* object : scene.GetRootGameObjects())
        {
            if (object->GetName() != rootName)
            {
                continue;
            }
            if (rootName.size() == path.size())
            {
                return object;
            }
            Engine::Transform* found = object->GetTransform().Find(path.substr(rootName.size() + 1));
            return found != nullptr ? &found->GetGameObject() : nullptr;
        }
        return nullptr;
    }
    // A left click on a UI object, one frame down and one up: in its middle, or at the given
    // fraction of its width and height from the lower left.
    void Click(Engine::GameObject& object, Engine::Vector2 at = {0.5f, 0.5f})
    {
        // The object must have a RectTransform, as the cast is unchecked. Corners 0 and 2 are
        // opposite: from (100, 50) to (300, 90) the default fraction gives (200, 70).
        const auto corners = static_cast<Engine::RectTransform&>(object.GetTransform()).GetWorldCorners();
        const Engine::Vector2 point(corners[0].x + (corners[2].x - corners[0].x) * at.x,
                                    corners[0].y + (corners[2].y - corners[0].y) * at.y);
        Engine::ScriptedInputSource& script = *input->GetScript();
        script.MoveMouse(point);
        script.PressMouseButton(0);
        // This frame sees the button down; without it press and release would fall into the same
        // frame.
        Step();
        script.ReleaseMouseButton(0);
        Step();
    }

    Engine::InputSystem* input = nullptr;
    std::filesystem::path directory;
};

// The game's own content folder in the source tree.
inline std::filesystem::path ShippedContent()
{
    const char* source = std::getenv("QUILLMARK_SOURCE_DIR");
    return std::filesystem::path(source != nullptr ? source : ".") / "content";
}

} // namespace Quillmark::Testing
