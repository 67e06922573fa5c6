/*
 * Runs the scene, link, time scale, quit and debug actions in lists and checks what they leave in
 * the world, the captured log and the time manager. Most lists end in a Recording action, whose
 * entry in the journal tells when the list got past the action under test: an empty journal right
 * after Run means it is waiting. The scene tests load real files from a content folder and use
 * Step to give loads and unloads their frames. The time scale and the switch for breaks are shared
 * state, so the order of writes and checks matters there.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "engine/graphics/OpenUrl.h"
#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/time/Time.h"
#include "loomwork/core/actions/ActionDebug.h"
#include "loomwork/core/actions/ActionLoadScene.h"
#include "loomwork/core/actions/ActionOpenURL.h"
#include "loomwork/core/actions/ActionTimescale.h"
#include "loomwork/core/services/TimeManager.h"
#include "tests/loomwork/core/BuiltinActionsSupport.h"
#include "tests/support/ContentFolder.h"

namespace Loomwork::Core::Testing
{
namespace
{

using ::testing::ElementsAre;

// Scene actions over a content folder listing "Arena" (one object, "Gate") and "Cellar"; a file
// that scenes.json does not list sits next to them.
class SceneActionsTest : public BuiltinActionsFixture
{
protected:
    void SetUp() override
    {
        BuiltinActionsFixture::SetUp();
        // The folder is tied to the fixture's world, so it is made after the base set-up and
        // released before the base tear-down.
        content = std::make_unique<Engine::Testing::ContentFolder>(GetWorld());
        content->Write("scenes.json", R"({"scenes": ["Arena", "Cellar"]})");
        content->Write("scenes/Arena.scene.json", R"({"objects": [{"name": "Gate"}]})");
        content->Write("scenes/Cellar.scene.json", R"({"objects": [{"name": "Barrel"}]})");
        // The file is there but its name is not in scenes.json, so a lookup by file instead of by
        // list would bring in Treasure.
        content->Write("scenes/Secret.scene.json", R"({"objects": [{"name": "Treasure"}]})");
    }
    void TearDown() override
    {
        content.reset();
        BuiltinActionsFixture::TearDown();
    }

    ActionLoadScene* Load(const std::string& name, Engine::LoadSceneMode mode, bool async)
    {
        auto* load = Make<ActionLoadScene>();
        load->sceneName = Variables::StringProperty(name);
        load->mode = mode;
        load->async = async;
        // The list lives through single loads, as a manager's list would.
        GetWorld().GetSceneManager().MarkSurviveSceneLoads(&load->GetGameObject());
        return load;
    }

    // A single load clears away the objects of the scene it replaces. A list that has to go on
    // after such a load needs an object marked to survive it.
    Engine::GameObject* Survivor(const std::string& name)
    {
        Engine::GameObject* object = Create(name);
        GetWorld().GetSceneManager().MarkSurviveSceneLoads(object);
        return object;
    }
    // Marks the object of an action made by another helper and hands the action back with its own
    // type, so the call fits inside a list's braces.
    template <class T> T* Kept(T* action)
    {
        GetWorld().GetSceneManager().MarkSurviveSceneLoads(&action->GetGameObject());
        return action;
    }

    std::unique_ptr<Engine::Testing::ContentFolder> content;
};

// Both forms really build the listed scene from its file; the list waits for the load and then
// goes on.
TEST_F(SceneActionsTest, LoadsAListedSceneAtOnceOrAsynchronouslyAndWaits)
{
    for (const bool async : {false, true})
    {
        SCOPED_TRACE(async ? "async" : "at once");
        journal.clear();
        // Run makes a list object that is not marked, so this test builds the list itself. The
        // list, the load action and the recording action sit on three objects, and all three must
        // outlive the load.
        Engine::GameObject* list = Survivor("List");
        MakeList({Load("Arena", Engine::LoadSceneMode::Single, async), Kept(Recording("after"))}, list)
            ->Execute(
                IAction::Target(), [] {}, Parameters::None());
        // This holds for both passes: even the load that is not asynchronous keeps the list
        // waiting past the call.
        EXPECT_THAT(journal, ElementsAre()) << "the load takes a frame";
        // Stops at the first frame in which the list has gone on. After three frames it gives up,
        // so a load that never ends fails the checks below and does not hang the test.
        for (int frame = 0; frame < 3 && journal.empty(); ++frame)
            Step();
        Engine::SceneManager& scenes = GetWorld().GetSceneManager();
        ASSERT_NE(scenes.GetSceneByName("Arena"), nullptr);
        EXPECT_EQ(scenes.GetActiveScene()->GetName(), "Arena");
        EXPECT_NE(GetWorld().FindGameObject("Gate"), nullptr);
        EXPECT_THAT(journal, ElementsAre("after"));
    }
}

TEST_F(SceneActionsTest, AddsAScene)
{
    Engine::GameObject* keeper = Create("Keeper");
    // Run's unmarked list object is enough here, because an additive load removes nothing.
    Run({Load("Cellar", Engine::LoadSceneMode::Additive, true), Recording("after")});
    Step(2);
    EXPECT_NE(GetWorld().GetSceneManager().GetSceneByName("Cellar"), nullptr);
    EXPECT_NE(GetWorld().FindGameObject("Barrel"), nullptr);
    // A Ref turns false once its object is destroyed, so this checks that Keeper is alive without
    // reading through the raw pointer.
    EXPECT_TRUE(static_cast<bool>(Engine::Ref<Engine::GameObject>(keeper)))
        << "an added scene keeps the others";
    EXPECT_THAT(journal, ElementsAre("after"));
}

// A scene name may come from a variable a player typed: it is only ever looked up among the listed
// names, so unlisted files, paths and path tricks load nothing, and the list goes on at once.
TEST_F(SceneActionsTest, NamesThatAreNotListedScenesLoadNothingWithAnError)
{
    // "arena" differs from the listed "Arena" only in case, so the lookup is exact. The type is
    // spelled out as std::string because the name is joined into the expected message below.
    for (const std::string name : {"Secret", "scenes/Arena", "../content/scenes/Arena", "Arena.scene.json",
                                   "/etc/passwd", "", "arena"})
    {
        SCOPED_TRACE(name);
        journal.clear();
        Engine::Scene* before = GetWorld().GetSceneManager().GetActiveScene();
        // Asks for a single asynchronous load, the form that would show most if it started: the
        // list would wait and the active scene would be replaced.
        Run({Load(name, Engine::LoadSceneMode::Single, true), Recording("after")});
        EXPECT_THAT(journal, ElementsAre("after")) << "nothing to wait for";
        // Two frames give a load that had started after all the time to show up in the checks that
        // follow.
        Step(2);
        EXPECT_EQ(GetWorld().GetSceneManager().GetActiveScene(), before);
        EXPECT_EQ(GetWorld().GetSceneManager().GetSceneCount(), 1u);
        EXPECT_TRUE(CapturedLog().Contains(Engine::LogLevel::Error, "no scene named \"" + name + "\""));
    }
    EXPECT_EQ(GetWorld().FindGameObject("Treasure"), nullptr);
    EXPECT_EQ(GetWorld().FindGameObject("Gate"), nullptr);
}

// The list waits while the scene goes away. With no such scene loaded there is nothing to wait
// for, so a second run of the same action warns and moves on within the call.
TEST_F(SceneActionsTest, UnloadsALoadedSceneAndWaitsForIt)
{
    // Loaded through the manager directly, which has the scene's objects in place on return, with
    // no Step needed.
    GetWorld().GetSceneManager().LoadScene("Cellar", Engine::LoadSceneMode::Additive);
    ASSERT_NE(GetWorld().FindGameObject("Barrel"), nullptr);
    auto* unload = Make<ActionUnloadSceneAsync>();
    unload->sceneName = Variables::StringProperty(std::string("Cellar"));
    Run({unload, Recording("after")});
    EXPECT_THAT(journal, ElementsAre());
    Step(3);
    EXPECT_EQ(GetWorld().GetSceneManager().GetSceneByName("Cellar"), nullptr);
    EXPECT_EQ(GetWorld().FindGameObject("Barrel"), nullptr);
    EXPECT_THAT(journal, ElementsAre("after"));

    journal.clear();
    Run({unload, Recording("again")});
    EXPECT_THAT(journal, ElementsAre("again"));
    EXPECT_TRUE(CapturedLog().Contains(Engine::LogLevel::Warning, "no loaded scene is named \"Cellar\""));
}

class OpenUrlTest : public BuiltinActionsFixture
{
protected:
    // Each call adds one "after" to the journal if the list goes on, so two calls without a clear
    // between them leave two entries.
    void Open(const std::string& address)
    {
        auto* open = Make<ActionOpenURL>();
        open->link = Variables::StringProperty(address);
        Run({open, Recording("after")});
    }
};

// A plain TEST, since the check is a function of the text alone and needs no world.
TEST(WebAddressTest, OnlyHttpAndHttpsAddressesWithAHostPass)
{
    struct Case
    {
        const char* address;
        bool passes;
    };
    for (const Case& c :
         {Case{"https://example.org/help?page=2", true}, Case{"HTTP://example.org", true},
          Case{"http://localhost:8080/", true}, Case{"file:///etc/passwd", false},
          Case{"javascript:alert(1)", false}, Case{"ftp://example.org", false}, Case{"https://", false},
          Case{"https:///path", false}, Case{"/usr/bin/xterm", false}, Case{"https://example.org/a b", false},
          Case{"https://example.org/\n--x", false}, Case{"  https://example.org", false}, Case{"", false}})
    {
        SCOPED_TRACE(c.address);
        EXPECT_EQ(Engine::Platform::IsWebAddress(c.address), c.passes);
    }
}

// Headless, a good address is only logged; a bad one is refused with a warning (its control
// characters shown as '?', so it cannot forge lines), and the list goes on either way.
TEST_F(OpenUrlTest, HeadlessLogsTheAddressAndRefusesOtherSchemes)
{
    Open("https://example.org/news");
    EXPECT_TRUE(CapturedLog().Contains(Engine::LogLevel::Info, "would open \"https://example.org/news\""));
    EXPECT_THAT(journal, ElementsAre("after"));

    journal.clear();
    Open("file:///home/player/.ssh/id_rsa");
    EXPECT_TRUE(
        CapturedLog().Contains(Engine::LogLevel::Warning,
                               "refused to open \"file:///home/player/.ssh/id_rsa\": only http and https"));
    Open("javascript:x\nERROR forged");
    // The line break comes out as a single '?', which keeps the whole refusal on one line of the
    // log.
    EXPECT_TRUE(CapturedLog().Contains("\"javascript:x?ERROR forged\""));
    EXPECT_THAT(journal, ElementsAre("after", "after"));
}

class TimeActionsTest : public BuiltinActionsFixture
{
};

TEST_F(TimeActionsTest, TimescaleSetsTheDefaultLayerAndQuitAsksTheWorld)
{
    auto* slow = Make<ActionTimescale>();
    slow->timeScale = Variables::NumberProperty(0.25f);
    // Quit only leaves a request with the world, so the list still reaches the recording action
    // after it.
    Run({slow, Make<ActionQuit>(), Recording("after")});
    // The entry holds the scale the layer is heading for, while CurrentScale gives the one in
    // force. Both are 0.25 with no Step in between, so the change takes effect at once.
    EXPECT_FLOAT_EQ(TimeManager::Instance()->timeScales.at(TimeManager::LAYER_DEFAULT).to, 0.25f);
    EXPECT_FLOAT_EQ(TimeManager::Instance()->CurrentScale(), 0.25f);
    EXPECT_TRUE(GetWorld().IsQuitRequested());
    EXPECT_THAT(journal, ElementsAre("after"));

    slow->timeScale = Variables::NumberProperty(-1.0f);
    Run({slow});
    EXPECT_FLOAT_EQ(TimeManager::Instance()->CurrentScale(), 0.25f) << "a negative scale is refused";
}

TEST_F(TimeActionsTest, DebugActionsLogAndPauseOnlyWhenBreaksAreOn)
{
    auto* warn = Make<ActionDebugMessage>();
    warn->logType = ActionDebugMessage::LogType::WARNING;
    warn->message = Variables::StringProperty(std::string("door is stuck"));
    auto* name = Make<ActionDebugName>();
    Engine::GameObject* hero = Create("Hero");
    auto* breakpoint = Make<ActionDebugBreak>();
    // Hero is passed as the invoker and the name action is given no target, so finding "Hero" in
    // the log shows that it falls back on the invoker.
    Run({warn, name, Make<ActionDebugBeep>(), breakpoint, Recording("after")}, hero);

    const Engine::LogEntry* warning = CapturedLog().Find("door is stuck");
    // Fatal, because the lines below read through the pointer.
    ASSERT_NE(warning, nullptr);
    EXPECT_EQ(warning->level, Engine::LogLevel::Warning);
    // Make names the object of each action "Action", which is where this text comes from.
    EXPECT_EQ(warning->contextName, "Action") << "tagged with the action's object";
    EXPECT_NE(CapturedLog().Find("Hero"), nullptr);
    EXPECT_FLOAT_EQ(TimeManager::Instance()->CurrentScale(), 1.0f) << "breaks are off";
    EXPECT_THAT(journal, ElementsAre("after"));

    // The switch belongs to the class, not to one action, so it would carry over into later tests.
    // It is turned off right after Run, before any check.
    ActionDebugBreak::BREAKS_ON = true;
    Run({breakpoint});
    ActionDebugBreak::BREAKS_ON = false;
    EXPECT_FLOAT_EQ(TimeManager::Instance()->CurrentScale(), 0.0f);
    const double gameTime = Engine::Time::GameTime();
    // Frames go on at scale 0, but game time gains nothing from them.
    Step(5);
    EXPECT_DOUBLE_EQ(Engine::Time::GameTime(), gameTime) << "the game stands still";
    // The break holds its zero on a time layer of its own. Setting that layer to 1 lets the game
    // run again without touching the default layer.
    TimeManager::Instance()->SetTimeScale(1.0f, TimeManager::LAYER_DEBUG_PAUSE);
    Step();
    EXPECT_GT(Engine::Time::GameTime(), gameTime);
}

} // namespace
} // namespace Loomwork::Core::Testing
