/*
 * Drives a video player through action lists loaded from JSON scenes and follows it by its state
 * and by the clip frame it shows. SetUp writes the clip and the scene, loads it, and keeps the
 * player and its three lists, which the tests run by index. The last test loads a second scene in
 * which the player's own finished hook and a button do the driving. The tests also check that the
 * error log stays empty.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/UITypes.h"
#include "engine/video/VideoPlayer.h"
#include "loomwork/core/actions/ActionVideoPlay.h"
#include "loomwork/core/actions/IActionsList.h"
#include "tests/loomwork/core/CoreContentFixture.h"
#include "tests/tools/GeneratedContent.h"

namespace Loomwork::Core::Testing
{
namespace
{

// A scene of a screen playing the generated colour cycle (ten frames at 10 a second) and three
// lists that play, pause and stop it, as a designer writes them.
class VideoActionsTest : public CoreContentFixture
{
protected:
    // The clip and the scene have to be written before LoadScene asks for them. A failed ASSERT
    // here makes GoogleTest skip the test body, so tests can use the pointers without checking
    // them.
    void SetUp() override
    {
        CoreContentFixture::SetUp();
        const std::vector<std::uint8_t> clip =
            Engine::Testing::ReadBytes(Engine::Testing::CommittedContent() / "Video/ColourCycle.webm");
        // Built from a pair of iterators, the string keeps the zero bytes of the binary clip; a C
        // string would end at the first one.
        Write("Video/ColourCycle.webm", std::string(clip.begin(), clip.end()));
        // The play action leaves out its option, while 1 pauses and 2 stops. With playOnAwake off,
        // the player is still stopped when a test begins.
        WriteDemo(R"([
          {"id": "screen", "name": "Screen", "components": [
            {"type": "Engine.VideoPlayer", "id": "player", "video": "Video/ColourCycle", "playOnAwake": false}]},
          {"id": "remote", "name": "Remote", "components": [
            {"type": "Loomwork.Core.ActionVideoPlay", "id": "play", "videoPlayer": {"ref": "player"}},
            {"type": "Loomwork.Core.ActionVideoPlay", "id": "pause", "videoPlayer": {"ref": "player"},
             "option": 1},
            {"type": "Loomwork.Core.ActionVideoPlay", "id": "stop", "videoPlayer": {"ref": "player"},
             "option": 2},
            {"type": "Loomwork.Core.IActionsList", "id": "playList", "actions": [{"ref": "play"}]},
            {"type": "Loomwork.Core.IActionsList", "id": "pauseList", "actions": [{"ref": "pause"}]},
            {"type": "Loomwork.Core.IActionsList", "id": "stopList", "actions": [{"ref": "stop"}]}]}
        ])");
        scene = GetWorld().GetSceneManager().LoadScene("Demo");
        ASSERT_NE(scene, nullptr) << (CapturedLog().Entries().empty() ? ""
                                                                      : CapturedLog().Entries().front().line);
        player = scene->GetRootGameObjects()[0]->GetComponent<Engine::VideoPlayer>();
        ASSERT_NE(player, nullptr);
        // The order in the JSON becomes the index that Run takes, so moving a list in the scene
        // changes what Run(0) does.
        for (auto* list : scene->GetRootGameObjects()[1]->GetComponents<IActionsList>())
            lists.push_back(list);
        ASSERT_EQ(lists.size(), 3u);
    }

    // Runs the play (0), pause (1) or stop (2) list; whether it finished within the frame.
    bool Run(int which)
    {
        bool done = false;
        lists[which]->Execute(
            IAction::Target(), [&done] { done = true; }, Parameters::None());
        return done;
    }

    // The clip frame on show, counted from 0: a timestamp of 0.3 s gives 3. Rounding keeps a value
    // such as 0.29999 from being cut down to 2.
    int Shown() const { return static_cast<int>(std::lround(player->ShownTimestamp() * 10.0)); }

    Engine::Scene* scene = nullptr;
    Engine::VideoPlayer* player = nullptr;
    std::vector<IActionsList*> lists;
};

TEST_F(VideoActionsTest, PlaysPausesAndStopsThePlayer)
{
    EXPECT_EQ(player->GetState(), Engine::VideoPlayState::Stopped);
    EXPECT_TRUE(Run(0)) << "the action is instant";
    EXPECT_TRUE(player->IsPlaying());
    // With sixty steps a second, 20 steps are 0.33 s, which falls in clip frame 3.
    Step(20);
    EXPECT_EQ(Shown(), 3);

    EXPECT_TRUE(Run(1));
    EXPECT_TRUE(player->IsPaused());
    // Half a second would move a running clip on by five frames.
    Step(30);
    EXPECT_EQ(Shown(), 3);

    EXPECT_TRUE(Run(0));
    // 0.33 s plus 0.2 s is 0.53 s, clip frame 5; starting over would show frame 2.
    Step(12);
    EXPECT_EQ(Shown(), 5) << "play after pause goes on from where it was";

    EXPECT_TRUE(Run(2));
    EXPECT_EQ(player->GetState(), Engine::VideoPlayState::Stopped);
    // Stopping goes back to the first clip frame at once, with no step in between.
    EXPECT_EQ(Shown(), 0);
    EXPECT_TRUE(Run(0));
    // Seven steps are 0.12 s, clip frame 1. Going on from 0.53 s would show frame 6.
    Step(7);
    EXPECT_EQ(Shown(), 1) << "play after stop starts from the beginning";
    EXPECT_EQ(CapturedLog().Count(Engine::LogLevel::Error), 0u);
}

// Without a player (never set, or destroyed) the action does nothing and the list goes on.
TEST_F(VideoActionsTest, MissingPlayerDoesNothingAndSucceeds)
{
    auto* unset = Create("Unset")->AddComponent<ActionVideoPlay>();
    RecordingAction* after = Recording("after");
    IActionsList* list = MakeList({unset, after});
    bool done = false;
    list->Execute(
        IAction::Target(), [&done] { done = true; }, Parameters::None());
    EXPECT_TRUE(done);
    EXPECT_EQ(journal, (Journal{"after"}));

    // From here on the fixture's player pointer is dangling. The lists sit on the other root
    // object, so they can still run, and each of the three options meets a missing player.
    Engine::GameObject::DestroyImmediate(&player->GetGameObject());
    for (int which : {0, 1, 2})
        EXPECT_TRUE(Run(which));
    EXPECT_EQ(CapturedLog().Count(Engine::LogLevel::Error), 0u);
}

// Wired in content: the player's finished hook runs a list whose action plays it again, and a
// button's click pauses it through the player's bindable method.
TEST_F(VideoActionsTest, FinishedHookAndButtonDriveThePlayer)
{
    // The scene below holds a button, whose type has to be known before the scene is loaded.
    Engine::RegisterUITypes();
    // Replaces the scene that SetUp wrote under the same name. The references form a loop: the
    // player's hook calls "again", which runs "list", whose "play" action starts the same player.
    WriteDemo(R"([
      {"id": "screen", "name": "Screen", "components": [
        {"type": "Engine.VideoPlayer", "id": "player", "video": "Video/ColourCycle",
         "onFinished": [{"target": {"ref": "again"}, "method": "Execute"}]}]},
      {"id": "replay", "name": "Replay", "components": [
        {"type": "Loomwork.Core.ActionVideoPlay", "id": "play", "videoPlayer": {"ref": "player"}},
        {"type": "Loomwork.Core.IActionsList", "id": "list", "actions": [{"ref": "play"}]},
        {"type": "Loomwork.Core.Actions", "id": "again", "actionsList": {"ref": "list"}}]},
      {"id": "button", "name": "Pause Button", "rectTransform": {}, "components": [
        {"type": "Engine.Button", "id": "pauseButton",
         "onClick": [{"target": {"ref": "player"}, "method": "Pause"}]}]}
    ])");
    Engine::Scene* replayed = GetWorld().GetSceneManager().LoadScene("Demo");
    ASSERT_NE(replayed, nullptr) << (CapturedLog().Entries().empty() ? ""
                                                                     : CapturedLog().Entries().back().line);
    Step(1);
    auto* screen = replayed->GetRootGameObjects()[0]->GetComponent<Engine::VideoPlayer>();
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(screen->IsPlaying()) << "played on awake";
    int finished = 0;
    screen->onFinished.AddListener([&finished] { ++finished; });
    // Ten frames at 10 a second last one second, so a limit of two leaves room without hiding a
    // clip that never finishes.
    ASSERT_TRUE(StepUntil([&finished] { return finished == 1; }, 2.0));
    EXPECT_TRUE(screen->IsPlaying()) << "the hook played it again at once";
    // Time is exactly 0 because the replay began in the step that finished the clip and has not
    // advanced since.
    EXPECT_EQ(screen->GetTime(), 0.0);
    EXPECT_EQ(static_cast<int>(std::lround(screen->ShownTimestamp() * 10.0)), 0);
    // Invokes the click event directly, so the wiring is tested without any pointer input.
    replayed->GetRootGameObjects()[2]->GetComponent<Engine::Button>()->onClick.Invoke();
    EXPECT_TRUE(screen->IsPaused());
    EXPECT_EQ(CapturedLog().Count(Engine::LogLevel::Error), 0u);
}

} // namespace
} // namespace Loomwork::Core::Testing
