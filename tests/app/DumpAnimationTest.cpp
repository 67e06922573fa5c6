/*
 * Runs the whole application in process with --dump-animation and checks its output and exit
 * status. SetUp writes a one-scene game in which Hero has a child Model with an animator, and Rock
 * has none. Run starts the application on that content and captures both streams, which the tests
 * then read.
 */
#include "app/Application.h"
#include "engine/log/Log.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace Quillmark
{
namespace
{

using ::testing::HasSubstr;

// A scene with a character whose model plays a small controller, for printing its animation.
class DumpAnimationTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Saved before the assertion below can leave SetUp, so TearDown restores the real setting
        // in that case too.
        consoleWasEnabled = Engine::Log::IsConsoleEnabled();
        Engine::Log::SetConsoleEnabled(false);
        std::string pattern = (std::filesystem::temp_directory_path() / "quillmark-dump-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        directory = pattern;
        Write("scenes.json", R"({"scenes": ["Stage"]})");
        Write("scenes/Stage.scene.json", R"({"objects": [{"id": "hero", "name": "Hero", "children": [
            {"id": "model", "name": "Model", "components": [
                {"type": "Engine.Animator", "controller": {"asset": "Animations/Hero"}}],
             "children": [{"id": "hips", "name": "Hips"}]}]}, {"id": "rock", "name": "Rock"}]})");
        Write("Animations/Hero.asset.json", R"({"type": "Engine.AnimatorController", "layers": [
            {"name": "Base", "states": [{"name": "Idle", "clip": {"asset": "Animations/Idle"}}]}]})");
        // Each key takes three numbers, so the hips go from height 1 at time 0 to 1.2 at time 1.
        // The track finds its bone by name, which has to match the Hips object under Model.
        Write("Animations/Idle.asset.json", R"({"type": "Engine.AnimationClip", "loop": true, "tracks": [
            {"bone": "Hips", "position": {"times": [0, 1], "values": [0, 1, 0, 0, 1.2, 0]}}]})");
    }
    void TearDown() override
    {
        std::filesystem::remove_all(directory);
        Engine::Log::SetConsoleEnabled(consoleWasEnabled);
    }

    void Write(const std::string& relative, const std::string& text)
    {
        std::filesystem::create_directories((directory / relative).parent_path());
        std::ofstream(directory / relative) << text;
    }
    // Both streams are emptied first, since one test runs twice and compares the complete error
    // text. The preferences file lies in the temporary directory and is removed with it.
    int Run(const std::string& object)
    {
        out.str("");
        err.str("");
        return RunApplication({"--headless", "--frames", "30", "--content", directory.string(), "--prefs",
                               (directory / "prefs.sqlite3").string(), "--dump-animation", object},
                              out, err);
    }

    std::filesystem::path directory;
    std::ostringstream out;
    std::ostringstream err;
    bool consoleWasEnabled = true;
};

TEST_F(DumpAnimationTest, PrintsTheModelsAnimatorControllerAndStates)
{
    // The animator is on the child, so asking for Hero shows that the search goes below the named
    // object. The 30 frames take the clip, whose last key is at time 1, to its half: 0.5.
    ASSERT_EQ(Run("Hero"), EXIT_OK) << err.str();
    EXPECT_THAT(out.str(), HasSubstr("animator on Model (1 bones)"));
    EXPECT_THAT(out.str(), HasSubstr("controller Hero"));
    EXPECT_THAT(out.str(), HasSubstr("layer 0 Base weight 1"));
    EXPECT_THAT(out.str(), HasSubstr("state Idle normalized time 0.5"));
}

TEST_F(DumpAnimationTest, ObjectsMissingOrWithoutAnimatorGiveOneLineAndStatusTwo)
{
    EXPECT_EQ(Run("Nobody"), EXIT_BAD_INPUT);
    EXPECT_EQ(err.str(), "quillmark: --dump-animation: no active object named 'Nobody'\n");
    EXPECT_EQ(Run("Rock"), EXIT_BAD_INPUT);
    EXPECT_EQ(err.str(), "quillmark: --dump-animation: object 'Rock' has no animator\n");
}

} // namespace
} // namespace Quillmark
