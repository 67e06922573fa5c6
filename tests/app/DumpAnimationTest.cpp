/*
 * Runs the program headless with --dump-animation on a small scene and checks the printed text and
 * the exit status. SetUp writes the content, Run plays 30 frames of it for a named object, and the
 * tests read what the program left in out and err.
 */
#include "tests/app/ProgramFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace Quillmark
{
namespace
{

using ::testing::HasSubstr;

// A scene with a character whose model plays a small controller, for printing its animation.
class DumpAnimationTest : public Testing::ProgramFixture
{
protected:
    void SetUp() override
    {
        ProgramFixture::SetUp();
        Write("scenes.json", R"({"scenes": ["Stage"]})");
        Write("scenes/Stage.scene.json", R"({"objects": [{"id": "hero", "name": "Hero", "children": [
            {"id": "model", "name": "Model", "components": [
                {"type": "Engine.Animator", "controller": {"asset": "Animations/Hero"}}],
             "children": [{"id": "hips", "name": "Hips"}]}]}, {"id": "rock", "name": "Rock"}]})");
        Write("Animations/Hero.asset.json", R"({"type": "Engine.AnimatorController", "layers": [
            {"name": "Base", "states": [{"name": "Idle", "clip": {"asset": "Animations/Idle"}}]}]})");
        // The keys at 0 and 1 make the clip one second long, which the normalized time expected
        // below depends on.
        Write("Animations/Idle.asset.json", R"({"type": "Engine.AnimationClip", "loop": true, "tracks": [
            {"bone": "Hips", "position": {"times": [0, 1], "values": [0, 1, 0, 0, 1.2, 0]}}]})");
    }
    int Run(const std::string& object)
    {
        // The qualification is needed because this Run hides the base class's overload.
        return ProgramFixture::Run({"--headless", "--frames", "30", "--content", directory.string(),
                                    "--prefs", Path("prefs.sqlite3"), "--dump-animation", object});
    }
};

TEST_F(DumpAnimationTest, PrintsTheModelsAnimatorControllerAndStates)
{
    ASSERT_EQ(Run("Hero"), EXIT_OK) << err.str();
    // The animator sits on the child Model although Hero is asked for, and its one bone is Hips.
    EXPECT_THAT(out.str(), HasSubstr("animator on Model (1 bones)"));
    EXPECT_THAT(out.str(), HasSubstr("controller Hero"));
    EXPECT_THAT(out.str(), HasSubstr("layer 0 Base weight 1"));
    // 30 frames at 60 a second are 0.5 seconds, half of the one-second clip.
    EXPECT_THAT(out.str(), HasSubstr("state Idle normalized time 0.5"));
}

TEST_F(DumpAnimationTest, ObjectsMissingOrWithoutAnimatorGiveOneLineAndStatusTwo)
{
    EXPECT_EQ(Run("Nobody"), EXIT_BAD_INPUT);
    EXPECT_EQ(err.str(), "quillmark: --dump-animation: no active object named 'Nobody'\n");
    EXPECT_EQ(Run("Rock"), EXIT_BAD_INPUT);
    // Matching the whole text relies on err holding the output of the latest run alone.
    EXPECT_EQ(err.str(), "quillmark: --dump-animation: object 'Rock' has no animator\n");
}

} // namespace
} // namespace Quillmark
