/*
 * Plays small scenes, written as JSON into the fixture's directory, to check that buttons, action
 * lists, timelines and texts work together when only content wires them up. The first two tests
 * write their files, point the content root at them and then load the scene by name. After that
 * they click and advance game time, and read the progress from a text that the lists' events
 * overwrite. The last test uses the shipped content instead and looks only for reported problems,
 * errors and warnings.
 */
#include "tests/app/GameContentFixture.h"

#include "engine/content/ContentCheck.h"
#include "engine/ui/Text.h"
#include "loomwork/core/actions/Actions.h"
#include "loomwork/core/actions/ButtonActions.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace Quillmark
{
namespace
{

using Testing::GameContentTest;

// The label tells the phases apart: Idle as loaded, Running from onExecute and Done from onFinish,
// so each text proves that one particular event reached its target.
TEST_F(GameContentTest, AButtonBoundInContentRunsItsActionsListWhenClicked)
{
    Write("content/scenes.json", R"({"scenes": ["Menu"]})");
    // References go by id and may point forward: the button names run, which a later object
    // declares. The click calls ExecuteWithTarget on run, run plays list, and list holds the
    // single wait of 0.5 s.
    Write("content/scenes/Menu.scene.json", R"({"objects": [
      {"name": "Canvas", "rectTransform": {},
       "components": [{"type": "Engine.Canvas"}, {"type": "Engine.GraphicRaycaster"}],
       "children": [
        {"name": "Start",
         "rectTransform": {"anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0],
                           "anchoredPosition": [100, 100], "sizeDelta": [200, 80]},
         "components": [{"type": "Engine.Image"},
                        {"type": "Loomwork.Core.ButtonActions", "actions": {"ref": "run"},
                         "onClick": [{"target": {"ref": "run"}, "method": "ExecuteWithTarget"}]}]},
        {"name": "Label", "rectTransform": {"anchorMin": [0, 1], "anchorMax": [1, 1], "sizeDelta": [0, 40]},
         "components": [{"type": "Engine.Text", "id": "label", "text": "Idle", "raycastTarget": false}]}]},
      {"name": "Start Actions", "components": [
        {"type": "Loomwork.Core.ActionWait", "id": "wait", "waitTime": 0.5},
        {"type": "Loomwork.Core.IActionsList", "id": "list", "actions": [{"ref": "wait"}]},
        {"type": "Loomwork.Core.Actions", "id": "run", "actionsList": {"ref": "list"},
         "onExecute": [{"target": {"ref": "label"}, "method": "SetText", "arg": "Running"}],
         "onFinish": [{"target": {"ref": "label"}, "method": "SetText", "arg": "Done"}]}]}
    ]})");
    // The root has to be set before Load, which finds the scene by its name in that content.
    UseContent(directory / "content");
    Engine::Scene* scene = Load("Menu");
    ASSERT_NE(scene, nullptr);
    Step();
    Engine::GameObject* start = Find(*scene, "Canvas/Start");
    auto* label = Find(*scene, "Canvas/Label")->GetComponent<Engine::Text>();
    auto* run = Find(*scene, "Start Actions")->GetComponent<Loomwork::Core::Actions>();
    ASSERT_NE(start->GetComponent<Loomwork::Core::ButtonActions>(), nullptr);
    // Comparing pointers shows that the reference resolved to the very component on the other
    // object, not merely to one of the same type.
    EXPECT_EQ(start->GetComponent<Loomwork::Core::ButtonActions>()->actions.Get(), run);

    // No time is advanced between the click and the two checks, so the list must still be inside
    // its half second and onExecute must already have set the text.
    Click(*start);
    EXPECT_TRUE(run->GetActionsList()->isExecuting);
    EXPECT_EQ(label->GetText(), "Running");

    // The wait is 0.5 s; the extra 0.1 s leaves room for the frames in which the click and the end
    // of the list are handled.
    Advance(0.6);
    EXPECT_FALSE(run->GetActionsList()->isExecuting);
    EXPECT_EQ(label->GetText(), "Done") << "the list waited its half second and finished";
}

// A timeline starts a list a quarter second in; the list's end shows a button whose own list runs
// when it is clicked.
TEST_F(GameContentTest, ATimelineStartsAListThatShowsAButtonWhoseListRunsOnClick)
{
    Write("content/scenes.json", R"({"scenes": ["Intro"]})");
    // The clip says when a list starts but not which one. The list comes from the director's
    // bindings in the scene, where the one entry, intro, belongs to this one track.
    Write("content/Intro.asset.json", R"({"type": "Engine.TimelineAsset", "tracks": [
      {"type": "Loomwork.Playables.ActionsTrack", "name": "Intro",
       "clips": [{"start": 0.25, "duration": 1, "asset": {"type": "Loomwork.Playables.ActionsAsset"}}]}]})");
    // Play is stored inactive, and only the SetActive event in intro's onFinish shows it. The
    // status text goes from Loading to Ready when intro ends, and to Go! when the list behind the
    // button ends.
    Write("content/scenes/Intro.scene.json", R"({"objects": [
      {"name": "HUD", "rectTransform": {},
       "components": [{"type": "Engine.Canvas"}, {"type": "Engine.GraphicRaycaster"}],
       "children": [
        {"id": "play", "name": "Play", "active": false,
         "rectTransform": {"anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0],
                           "anchoredPosition": [100, 100], "sizeDelta": [200, 80]},
         "components": [{"type": "Engine.Image"},
                        {"type": "Loomwork.Core.ButtonActions", "onClick": [{"target": {"ref": "go"}, "method": "Execute"}]}]},
        {"name": "Status", "rectTransform": {"anchorMin": [0, 1], "anchorMax": [1, 1], "sizeDelta": [0, 40]},
         "components": [{"type": "Engine.Text", "id": "status", "text": "Loading", "raycastTarget": false}]}]},
      {"name": "Intro", "components": [
        {"type": "Loomwork.Core.ActionWait", "id": "introWait", "waitTime": 1},
        {"type": "Loomwork.Core.IActionsList", "id": "introList", "actions": [{"ref": "introWait"}]},
        {"type": "Loomwork.Core.Actions", "id": "intro", "actionsList": {"ref": "introList"},
         "onFinish": [{"target": {"ref": "status"}, "method": "SetText", "arg": "Ready"},
                      {"target": {"ref": "play"}, "method": "SetActive", "arg": true}]},
        {"type": "Engine.TimelineDirector", "timeline": {"asset": "Intro"}, "bindings": [{"ref": "intro"}]}]},
      {"name": "Go", "components": [
        {"type": "Loomwork.Core.ActionWait", "id": "goWait", "waitTime": 0.5},
        {"type": "Loomwork.Core.IActionsList", "id": "goList", "actions": [{"ref": "goWait"}]},
        {"type": "Loomwork.Core.Actions", "id": "go", "actionsList": {"ref": "goList"},
         "onFinish": [{"target": {"ref": "status"}, "method": "SetText", "arg": "Go!"}]}]}
    ]})");
    UseContent(directory / "content");
    Engine::Scene* scene = Load("Intro");
    ASSERT_NE(scene, nullptr);
    Engine::GameObject* button = Find(*scene, "HUD/Play");
    auto* status = Find(*scene, "HUD/Status")->GetComponent<Engine::Text>();
    // Finding the button also shows that the path lookup reaches inactive objects.
    ASSERT_NE(button, nullptr);
    EXPECT_FALSE(button->IsActiveSelf());

    // The list starts at 0.25 s and waits 1 s, so it ends at about 1.25 s; at 1.0 s the text must
    // be unchanged.
    Advance(1.0);
    EXPECT_EQ(status->GetText(), "Loading") << "the list started a quarter second in and waits a second";
    // This brings the total to 1.5 s, past the end at 1.25 s.
    Advance(0.5);
    EXPECT_EQ(status->GetText(), "Ready");
    // An assertion, because a click on a button that is still hidden would tell nothing about its
    // list.
    ASSERT_TRUE(button->IsActiveSelf());

    Click(*button);
    Advance(0.6);
    EXPECT_EQ(status->GetText(), "Go!");
    EXPECT_EQ(CapturedLog().Count(Engine::LogLevel::Error), 0u);
    EXPECT_EQ(CapturedLog().Count(Engine::LogLevel::Warning), 0u);
}

// The one test of the shipped game itself: it passes the content check without a problem, and its
// first scene loads and plays a few seconds without an error or a warning. What the scenes contain
// is the designers' to change.
TEST_F(GameContentTest, TheShippedContentPassesTheCheckAndItsFirstScenePlaysCleanly)
{
    const std::filesystem::path shipped = Testing::ShippedContent();
    Engine::ContentRoot root(shipped, "content");
    std::vector<std::string> problems;
    // The problems are collected as text so that a failing matcher prints all of them at once
    // instead of only their number.
    for (const Engine::ContentError& problem : Engine::ContentCheck::Run(root))
    {
        problems.push_back(problem.ToString());
    }
    EXPECT_THAT(problems, ::testing::IsEmpty());

    Engine::ContentErrors listProblems;
    std::vector<std::string> scenes = Engine::SceneContent::ReadSceneList(root, listProblems);
    // Stops here on an empty list, since front() below needs at least one scene.
    ASSERT_FALSE(scenes.empty());
    UseContent(shipped);
    ASSERT_NE(Load(scenes.front()), nullptr);
    // Loading alone would not show errors that are logged only while frames run, so the scene
    // plays for three seconds before the log is counted.
    Advance(3.0);
    EXPECT_EQ(CapturedLog().Count(Engine::LogLevel::Error), 0u);
    EXPECT_EQ(CapturedLog().Count(Engine::LogLevel::Warning), 0u);
}

} // namespace
} // namespace Quillmark
