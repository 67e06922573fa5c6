/*
 * Runs the whole program inside the test process by handing argument lists to RunApplication, then
 * checks the exit status, the two output streams and the files left on disk. ApplicationTest gives
 * a test its own temporary folder with a small game in it, and ToolsTest adds a second content
 * folder with deliberate mistakes. A test writes its files, calls Run and then looks at out and
 * err. Those hold the latest run alone, so checks on one run have to come before the next.
 */
#include "app/Application.h"
#include "app/CommandLine.h"
#include "engine/analytics/AnalyticsInstallId.h"
#include "engine/analytics/AnalyticsOutbox.h"
#include "engine/assets/ImageLoader.h"
#include "engine/log/Log.h"
#include "engine/prefs/SqlitePreferenceStore.h"
#include "engine/reflection/Json.h"
#include "loomwork/core/actions/ActionDebug.h"
#include "tests/app/ProgramFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>

namespace Quillmark
{
namespace
{

using ::testing::HasSubstr;
using Testing::NoDisplay;

// Googletest makes a new fixture object for each test, so the folder and the streams are not
// shared between tests. The console setting belongs to the process, which is why it is kept here
// and put back.
class ApplicationTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The setting is read before it is switched off, so that TearDown can restore what the
        // test found.
        consoleWasEnabled = Engine::Log::IsConsoleEnabled();
        Engine::Log::SetConsoleEnabled(false);
        // mkdtemp overwrites the six X characters in place with a unique ending and creates the
        // folder, so it needs a writable string and not a literal.
        std::string pattern = (std::filesystem::temp_directory_path() / "quillmark-app-XXXXXX").string();
        // A failed ASSERT leaves SetUp at once. Googletest then skips the test body but still
        // calls TearDown.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        directory = pattern;
        WriteGame();
    }
    void TearDown() override
    {
        std::filesystem::remove_all(directory);
        Engine::Log::SetConsoleEnabled(consoleWasEnabled);
    }

    // A small game of the tests' own in game/, so a designer's change to the shipped content never
    // breaks them: one scene, Demo, with a camera, a white title near the top and a list that waits
    // and rewrites it.
    void WriteGame()
    {
        Write("game/scenes.json", R"({"scenes": ["Demo"]})");
        Write("game/Loomwork/provider.loomwork.default.asset.json",
              R"({"type": "Loomwork.Core.DataProviderDefault", "title": "Preference store"})");
        // The "ref" entries name ids within this scene: the list points at "wait" and onFinish at
        // "statusText". Renaming an id means changing its references too.
        Write("game/scenes/Demo.scene.json", R"({"objects": [
          {"id": "camera", "name": "Main Camera", "tag": "MainCamera", "transform": {"position": [0, 2, -6]},
           "components": [{"type": "Engine.Camera"}]},
          {"id": "hud", "name": "HUD", "rectTransform": {},
           "components": [{"type": "Engine.Canvas"}, {"type": "Engine.CanvasScaler"}],
           "children": [{"id": "status", "name": "Status",
                         "rectTransform": {"anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1],
                                           "anchoredPosition": [0, -10], "sizeDelta": [0, 60]},
                         "components": [{"type": "Engine.Text", "id": "statusText", "text": "Quillmark",
                                         "fontSize": 40, "alignment": 4}]}]},
          {"id": "intro", "name": "Intro", "components": [
            {"type": "Loomwork.Core.ActionWait", "id": "wait", "waitTime": 0.1},
            {"type": "Loomwork.Core.IActionsList", "id": "list", "actions": [{"ref": "wait"}]},
            {"type": "Loomwork.Core.Actions", "actionsList": {"ref": "list"},
             "onFinish": [{"target": {"ref": "statusText"}, "method": "SetText", "arg": "Ready"}]}]}
        ]})");
    }
    std::string GameContent() const { return (directory / "game").string(); }

    // Empties both streams and runs the program in this process. The environment, the working
    // directory and static switches therefore carry over from one run to the next unless something
    // puts them back.
    int Run(std::vector<std::string> arguments)
    {
        out.str("");
        err.str("");
        return RunApplication(arguments, out, err);
    }
    // Nothing in SetUp creates this file. Runs within one test that name it share it, so a later
    // run finds what an earlier one stored.
    std::string Prefs() const { return (directory / "prefs.sqlite3").string(); }
    // Makes the parent folders first, since an output stream does not create them. An existing
    // file is replaced, so a test can write the same name again, and the temporary stream closes
    // at the end of the statement, before any run reads the file.
    void Write(const std::string& relative, const std::string& text)
    {
        std::filesystem::create_directories((directory / relative).parent_path());
        std::ofstream(directory / relative) << text;
    }
    // Exactly one line on the error stream.
    std::string ErrorLine() const
    {
        std::string text = err.str();
        // EXPECT does not stop the helper, so a caller still gets the first line to compare. When
        // there is no line break, find returns npos and the whole text comes back.
        EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 1) << text;
        return text.substr(0, text.find('\n'));
    }

    std::filesystem::path directory;
    std::ostringstream out;
    std::ostringstream err;
    bool consoleWasEnabled = true;
};

TEST_F(ApplicationTest, PlaysTheDemoHeadlessForTheAskedFramesAndSavesTheStore)
{
    EXPECT_EQ(
        Run({"--headless", "--frames", "12", "--seed", "7", "--prefs", Prefs(), "--content", GameContent()}),
        EXIT_OK)
        << err.str();
    EXPECT_EQ(err.str(), "");
    EXPECT_THAT(out.str(), HasSubstr("12 frames of scene Demo"));
    EXPECT_TRUE(std::filesystem::exists(Prefs())); // the store was opened and committed
    // That the file exists does not show that it is usable. Opening it again does, and the error
    // text explains a failure.
    auto reopened = Engine::SqlitePreferenceStore::Open(Prefs());
    EXPECT_TRUE(reopened.store) << reopened.error;
}

TEST_F(ApplicationTest, WithoutADisplayItSaysSoAndRunsHeadlessStoppingByItself)
{
    NoDisplay noDisplay;
    // Half a second in steps of 0.1 makes the 5 frames expected below.
    EXPECT_EQ(Run({"--seconds", "0.5", "--dt", "0.1", "--prefs", Prefs(), "--content", GameContent()}),
              EXIT_OK);
    EXPECT_THAT(out.str(), HasSubstr("no display, so the game runs headless"));
    EXPECT_THAT(out.str(), HasSubstr("5 frames of scene Demo"));
    // Neither --frames nor --seconds is given, yet the run has to end: 10 frames of 0.5 s make the
    // expected 5 s.
    EXPECT_EQ(Run({"--headless", "--prefs", Prefs(), "--dt", "0.5", "--content", GameContent()}), EXIT_OK);
    EXPECT_THAT(out.str(), HasSubstr("10 frames of scene Demo, 5 s of game time"));
}

TEST_F(ApplicationTest, AScreenshotOfTheLastFrameIsDrawnOffscreenWithoutADisplay)
{
    NoDisplay noDisplay;
    const std::string shot = (directory / "shot.png").string();
    // The run goes without --headless, because a screenshot needs drawn frames. ASSERT is used
    // because everything below needs the picture.
    ASSERT_EQ(Run({"--frames", "3", "--window", "270x480", "--screenshot", shot, "--prefs", Prefs(),
                   "--content", GameContent()}),
              EXIT_OK)
        << err.str();
    EXPECT_THAT(out.str(), HasSubstr("3 frames of scene Demo"));
    std::ifstream file(shot, std::ios::binary);
    // The extra parentheses around the first iterator keep the line from being parsed as a
    // function declaration.
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    std::string problem;
    std::optional<Engine::ImageData> image = Engine::ImageLoader::Decode(bytes, problem);
    ASSERT_TRUE(image) << problem;
    // The picture has to have exactly the size asked for with --window, and the pixel arithmetic
    // below relies on that width.
    EXPECT_EQ(image->width, 270);
    EXPECT_EQ(image->height, 480);
    // The title is white text on the camera's blue near the top; the middle is not all one colour.
    int white = 0;
    // Looks at the top 80 rows, 21600 pixels of four bytes each, and tests the first byte of each
    // pixel. The pixel at x 2, y 1 starts at byte (270 + 2) * 4 = 1088. A comparison that holds
    // adds 1 to the count.
    for (int y = 0; y < 80; ++y)
        for (int x = 0; x < 270; ++x)
            white += image->pixels[(static_cast<std::size_t>(y) * 270 + x) * 4] > 200;
    EXPECT_GT(white, 50);
}

TEST_F(ApplicationTest, BadArgumentsGiveOneLineAndStatusTwo)
{
    // One command line and the exact line it must leave on the error stream.
    struct Case
    {
        std::vector<std::string> arguments;
        std::string line;
    };
    // The start of the message is shared by several cases, which add the refused text in quotes.
    // The limit is 10 to the power 15, and one of the cases lies just 1 above it.
    const std::string FRAMES = "quillmark: --frames needs a whole number from 0 to 1000000000000000, not ";
    const std::string SECONDS = "quillmark: --seconds needs a number from 0 to 1000000000, not ";
    const std::string DT = "quillmark: --dt needs a number of seconds from 0.000001 to 1, not ";
    // The vector is a temporary, but a range-based for keeps it alive for the whole loop. Some
    // cases name files such as r.json that the test does not write, and the expected line is still
    // the one about the options.
    for (const Case& c : std::vector<Case>{
             {{"--frams", "3"}, "quillmark: unknown option --frams (see --help)"},
             {{"--frames"}, "quillmark: --frames needs a value"},
             {{"--frames", "-1"}, FRAMES + "'-1'"},
             {{"--frames=ten"}, FRAMES + "'ten'"},
             {{"--frames", "1000000000000001"}, FRAMES + "'1000000000000001'"},
             {{"--seconds", "nan"}, SECONDS + "'nan'"},
             // Bounds too large for the frame count they imply.
             {{"--seconds", "2e15"}, SECONDS + "'2e15'"},
             {{"--seconds", "1e300"}, SECONDS + "'1e300'"},
             {{"--dt", "0"}, DT + "'0'"},
             // Positive as a double, but zero or meaningless as the clock's single-precision step.
             {{"--dt", "1e-300"}, DT + "'1e-300'"},
             {{"--dt", "1e-7"}, DT + "'1e-7'"},
             {{"--dt", "1.5"}, DT + "'1.5'"},
             {{"--seed", "x"}, "quillmark: --seed needs a whole number of at least 0, not 'x'"},
             {{"--log-level", "loud"},
              "quillmark: --log-level needs debug, info, warning, error or off, not 'loud'"},
             {{"--headless=yes"}, "quillmark: --headless takes no value"},
             {{"--platform", "phone"},
              "quillmark: --platform needs Editor, Mobile, tvOS, Desktop, PS4, "
              "XBoxOne, WiiU or Switch, not 'phone'"},
             {{"check", "--platform", "desktop"},
              "quillmark: --platform is not an option of check (see --help)"},
             {{"--window", "10x10"},
              "quillmark: --window needs WIDTHxHEIGHT, each from 64 to 16384, not '10x10'"},
             {{"--window", "wide"},
              "quillmark: --window needs WIDTHxHEIGHT, each from 64 to 16384, not 'wide'"},
             {{"--headless", "--screenshot", "a.png"},
              "quillmark: --screenshot needs drawn frames, which --headless does not make"},
             {{"--frames", "1", "--frames", "2"}, "quillmark: --frames is given twice"},
             {{"demo"}, "quillmark: unexpected argument 'demo' (see --help)"},
             {{"check", "--frames", "3"}, "quillmark: --frames is not an option of check (see --help)"},
             {{"--frames", "3", "check"}, "quillmark: --frames is not an option of check (see --help)"},
             {{"check", "Demo", "Other"}, "quillmark: unexpected argument 'Other' (see --help)"},
             {{"types", "--json"}, "quillmark: --json is not an option of types (see --help)"},
             {{"--json"}, "quillmark: --json is only an option of check (see --help)"},
             {{"--content", "/no/such/folder"},
              "quillmark: the content folder /no/such/folder does not exist"},
             {{"--bot", "fight"}, "quillmark: --bot knows only 'walk', not 'fight'"},
             {{"--replay", "r.json", "--seed", "3"},
              "quillmark: --seed cannot go with --replay, which takes it from the recording"},
             {{"--replay", "r.json", "--bot", "walk"},
              "quillmark: --bot cannot go with --replay, which takes it from the recording"},
             {{"saves", "--record", "r.json"}, "quillmark: --record is not an option of saves (see --help)"},
             {{"--debug-breaks=yes"}, "quillmark: --debug-breaks takes no value"},
             {{"check", "--debug-breaks"},
              "quillmark: --debug-breaks is not an option of check (see --help)"},
         })
    {
        // The expected line is added to the failure message to tell which case went wrong.
        EXPECT_EQ(Run(c.arguments), EXIT_BAD_INPUT) << c.line;
        EXPECT_EQ(ErrorLine(), c.line);
    }
    // Help is a success and is read from the output stream, unlike the refusals above.
    EXPECT_EQ(Run({"--help"}), EXIT_OK);
    EXPECT_THAT(out.str(), HasSubstr("Usage: quillmark"));
    EXPECT_THAT(out.str(), HasSubstr("Exit status:\n  0  success"));
    EXPECT_THAT(out.str(), HasSubstr("  2  bad arguments"));
    EXPECT_THAT(out.str(), HasSubstr("  --debug-breaks      break actions in action lists pause the game"));
    EXPECT_EQ(Run({"--version"}), EXIT_OK);
    // Adjacent string literals are joined when compiling, so QUILLMARK_VERSION has to be a string
    // literal. The comparison is exact and covers the line break.
    EXPECT_EQ(out.str(), "quillmark " QUILLMARK_VERSION "\n");
}

// A scene whose start runs a list with a break in it: only a run with --debug-breaks stops there,
// game time standing still from then on while the frames go on to the end of the run.
TEST_F(ApplicationTest, ABreakInAListPausesTheGameOnlyWithDebugBreaks)
{
    // Replaces the fixture's scene list. Demo stays first, so the runs below have to ask for
    // Breaking with --scene.
    Write("game/scenes.json", R"({"scenes": ["Demo", "Breaking"]})");
    // The references form a chain: the trigger's igniter is onStart, its item names the actions,
    // these name the list, and the list holds the single break.
    Write("game/scenes/Breaking.scene.json", R"({"objects": [
      {"id": "starter", "name": "Starter", "components": [
        {"type": "Loomwork.Core.ActionDebugBreak", "id": "break"},
        {"type": "Loomwork.Core.IActionsList", "id": "steps", "actions": [{"ref": "break"}]},
        {"type": "Loomwork.Core.Actions", "id": "actions", "actionsList": {"ref": "steps"}},
        {"type": "Loomwork.Core.IgniterStart", "id": "onStart", "trigger": {"ref": "trigger"}},
        {"type": "Loomwork.Core.Trigger", "id": "trigger", "igniters": {"keys": [-1], "values": [{"ref": "onStart"}]},
         "items": [{"option": 1, "actions": {"ref": "actions"}}]}]}
    ]})");
    // 10 frames of 0.25 s make the 2.5 s of game time expected when nothing pauses.
    const std::vector<std::string> run = {"--headless", "--frames",  "10",         "--dt",
                                          "0.25",       "--scene",   "Breaking",   "--prefs",
                                          Prefs(),      "--content", GameContent()};
    ASSERT_EQ(Run(run), EXIT_OK) << err.str();
    EXPECT_THAT(out.str(), HasSubstr("10 frames of scene Breaking, 2.5 s of game time"));

    // Copies the same arguments and adds the switch, so a difference in game time comes from the
    // switch.
    std::vector<std::string> breaking = run;
    breaking.push_back("--debug-breaks");
    ASSERT_EQ(Run(breaking), EXIT_OK) << err.str();
    // The list starts with the scene's first frame, whose time is already counted; then it stands.
    EXPECT_THAT(out.str(), HasSubstr("10 frames of scene Breaking, 0.25 s of game time"));

    // The switch is a static, and all runs share one process. If it stayed on, the plain run that
    // follows would stop at 0.25 s as well.
    EXPECT_FALSE(Loomwork::Core::ActionDebugBreak::BREAKS_ON) << "the switch ends with its run";
    ASSERT_EQ(Run(run), EXIT_OK) << err.str();
    EXPECT_THAT(out.str(), HasSubstr("10 frames of scene Breaking, 2.5 s of game time"));
}

TEST_F(ApplicationTest, UnknownScenesAndBadContentGiveOneLineAndStatusTwo)
{
    // Without --content the working directory's content/ is found first, and named "content".
    Write("content/scenes.json", R"({"scenes": ["Demo"]})");
    Write("content/scenes/Demo.scene.json", R"({"objects": []})");
    // The working directory belongs to the whole process. It is put back right after the run and
    // before the checks, so neither they nor TearDown, which deletes this folder, work from inside
    // it.
    std::filesystem::path previous = std::filesystem::current_path();
    std::filesystem::current_path(directory);
    int status = Run({"--scene", "Demi", "--prefs", Prefs()});
    std::filesystem::current_path(previous);
    EXPECT_EQ(status, EXIT_BAD_INPUT);
    EXPECT_EQ(ErrorLine(),
              "quillmark: unknown scene 'Demi' (did you mean Demo?) (content/scenes.json lists: Demo)");

    std::string content = (directory / "content").string();
    Write("content/scenes.json", R"({"scenes": ["Broken"]})");
    // Two components are wrong, but the error stream gets one line: the first problem in full and
    // the second as a count. The position 1:39 counts from 1 and points at the key "type" of the
    // first component, not at its value.
    Write("content/scenes/Broken.scene.json",
          R"({"objects": [{}, {}, {"components": [{"type": "No.Such.Type"}, {"type": 5}]}]})");
    EXPECT_EQ(Run({"--content", content, "--prefs", Prefs(), "--headless"}), EXIT_BAD_INPUT);
    EXPECT_EQ(ErrorLine(), "quillmark: " + content +
                               "/scenes/Broken.scene.json:1:39: /objects/2/components/0/type: unknown "
                               "type No.Such.Type (and 1 more problem; run quillmark check)");

    // A list that is present but empty is refused as well.
    Write("content/scenes.json", R"({"scenes": []})");
    EXPECT_EQ(Run({"--content", content, "--prefs", Prefs()}), EXIT_BAD_INPUT);
    EXPECT_EQ(ErrorLine(), "quillmark: " + content + "/scenes.json lists no scenes");
}

// A store named with --prefs that cannot be used stops the run before it starts, since playing on
// in memory would lose the whole session; at the default location the game plays on in memory and
// says so. Either way the file is left exactly as it was.
TEST_F(ApplicationTest, AnUnusablePreferenceFileIsLeftAloneAndOnlyTheDefaultOneFallsBack)
{
    auto contents = [](const std::filesystem::path& file)
    {
        std::ifstream in(file);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    };
    Write("notes.sqlite3", "my notes");
    std::string notes = (directory / "notes.sqlite3").string();
    std::string content = GameContent();
    // Three ways for a path to be unusable: a file that is not a database, a folder, and a file
    // whose parent folders do not exist.
    for (const std::string& named :
         {notes, directory.string(), (directory / "no/such/folder/p.sqlite3").string()})
    {
        EXPECT_EQ(Run({"--headless", "--frames", "2", "--prefs", named, "--content", content}),
                  EXIT_BAD_INPUT)
            << named;
        // The wording after the path is left open here, as the three cases fail for different
        // reasons.
        EXPECT_THAT(ErrorLine(), HasSubstr("quillmark: Preferences: " + named));
        EXPECT_EQ(out.str(), "") << named; // not a frame was played
    }
    EXPECT_EQ(contents(notes), "my notes");

    // With XDG_DATA_HOME pointing at data/, this path is the default location of the store, which
    // the next run uses because it has no --prefs.
    Write("data/quillmark/preferences.sqlite3", "my notes");
    const char* previous = std::getenv("XDG_DATA_HOME");
    // The text is copied before setenv runs, because the pointer from getenv may no longer be
    // valid once the variable changes. After that, previous is just compared with null.
    std::string kept = previous != nullptr ? previous : "";
    setenv("XDG_DATA_HOME", (directory / "data").c_str(), 1);
    int status = Run({"--headless", "--frames", "2", "--content", content});
    // A variable that was not set is removed again, since being empty is not the same as being
    // unset. This happens before the checks, while the status waits in its own variable.
    previous != nullptr ? setenv("XDG_DATA_HOME", kept.c_str(), 1) : unsetenv("XDG_DATA_HOME");
    EXPECT_EQ(status, EXIT_OK);
    // ErrorLine also checks that the warning about the fallback is a single line, although the run
    // goes on and succeeds.
    EXPECT_THAT(ErrorLine(), HasSubstr("preferences.sqlite3 is not a preference database"));
    EXPECT_THAT(err.str(), HasSubstr("; using an in-memory store, changes will not be kept"));
    EXPECT_THAT(out.str(), HasSubstr("2 frames of scene Demo"));
    EXPECT_EQ(contents(directory / "data/quillmark/preferences.sqlite3"), "my notes");
}

// Reads a file unchanged for comparing it before and after a command. A file that cannot be opened
// gives an empty string and no error.
std::string ReadBytes(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Quitting saves profile 0 (the save manager exists from start-up); the saves listing shows it and
// prints its records without changing the file.
TEST_F(ApplicationTest, QuittingSavesProfileZeroAndTheSavesCommandShowsItWithoutWriting)
{
    ASSERT_EQ(Run({"--headless", "--frames", "2", "--prefs", Prefs(), "--content", GameContent()}), EXIT_OK)
        << err.str();
    // Taken after the playing run has made the store. The same bytes are expected at the end,
    // after three calls of the saves command, the refused one included.
    const std::string before = ReadBytes(Prefs());

    EXPECT_EQ(Run({"saves", "--prefs", Prefs()}), EXIT_OK) << err.str();
    EXPECT_THAT(out.str(), HasSubstr("quillmark saves: " + Prefs() + "\n"));
    // The time of saving differs from run to run, so its shape is matched and not its value. The
    // last part takes eight digits or colons, as in 12:34:56.
    EXPECT_THAT(out.str(), ::testing::ContainsRegex(
                               "profile 0: saved [0-9]{4}-[0-9]{2}-[0-9]{2}T[0-9:]{8}, 2 records\n"));
    EXPECT_THAT(out.str(), ::testing::ContainsRegex("  scenes-data +[0-9]+ bytes\n"));
    EXPECT_THAT(out.str(), ::testing::ContainsRegex("  variables:global +[0-9]+ bytes\n"))
        << "the global variables' manager exists from start-up";

    EXPECT_EQ(Run({"saves", "--show", "0", "--prefs", Prefs()}), EXIT_OK) << err.str();
    // The full text is compared, so the order of the records and the layout of their JSON are
    // fixed by this test too.
    EXPECT_EQ(out.str(),
              "gamedata:00:scenes-data\n{\n  \"mainScene\": \"Demo\",\n  \"additiveScenes\": []\n}\n"
              "gamedata:00:variables:global\n{\n  \"variables\": []\n}\n");

    // Asking for a profile without records is bad input, not an empty listing.
    EXPECT_EQ(Run({"saves", "--show", "4", "--prefs", Prefs()}), EXIT_BAD_INPUT);
    EXPECT_EQ(ErrorLine(), "quillmark: profile 4 has no saved records in " + Prefs());
    EXPECT_EQ(ReadBytes(Prefs()), before);
}

// Playing gives the installation its random analytics id once; the analytics command prints the
// waiting events and their counts without changing the outbox.
TEST_F(ApplicationTest, PlayKeepsOneInstallIdAndTheAnalyticsCommandPrintsTheOutbox)
{
    // Opens the store anew at each call and lets it go on return, so it is not held open while the
    // program runs. It opens for reading, and gives an empty string when that fails.
    auto installId = [&]
    {
        auto store = Engine::SqlitePreferenceStore::OpenForReading(Prefs());
        return store.store ? store.store->GetString(Engine::AnalyticsInstallId::KEY) : std::string();
    };
    ASSERT_EQ(Run({"--headless", "--frames", "1", "--prefs", Prefs(), "--content", GameContent()}), EXIT_OK)
        << err.str();
    const std::string id = installId();
    EXPECT_TRUE(Engine::AnalyticsInstallId::IsWellFormed(id)) << id;
    // A second run on the same store has to find the first id and keep it.
    ASSERT_EQ(Run({"--headless", "--frames", "1", "--prefs", Prefs(), "--content", GameContent()}), EXIT_OK);
    EXPECT_EQ(installId(), id);

    EXPECT_EQ(Run({"analytics", "--prefs", Prefs()}), EXIT_BAD_INPUT);
    // The outbox is looked for beside the store, under a name made from the store's: prefs.sqlite3
    // leads to prefs.analytics.sqlite3.
    EXPECT_THAT(ErrorLine(), HasSubstr("prefs.analytics.sqlite3"));

    const std::filesystem::path outboxPath = directory / "prefs.analytics.sqlite3";
    {
        // The surrounding braces end the outbox's life before the file's bytes are read below, so
        // the copy is taken after the test's own writing is over.
        auto opened = Engine::AnalyticsOutbox::Open(outboxPath);
        ASSERT_TRUE(opened.outbox) << opened.error;
        // Two of the three events share a name, so the number waiting (3) and the counts by name
        // (1 and 2) can be told apart.
        std::vector<Engine::OutboxEvent> events(3);
        events[0].name = "pet_fire_fox_equipped";
        events[1].name = "level_start";
        events[1].parameters = R"({"name":"Meadow"})";
        events[2].name = "pet_fire_fox_equipped";
        ASSERT_TRUE(opened.outbox->Append(events));
    }
    const std::string before = ReadBytes(outboxPath);
    EXPECT_EQ(Run({"analytics", "--prefs", Prefs()}), EXIT_OK) << err.str();
    EXPECT_THAT(out.str(), HasSubstr("quillmark analytics: " + outboxPath.string() + "\n"));
    // The braces stand in brackets because a bare brace in a regular expression can start a repeat
    // count. The leading 2 fits the second event appended.
    EXPECT_THAT(out.str(), ::testing::ContainsRegex("\n2 +0 +level_start +[{]\"name\":\"Meadow\"[}]\n"));
    EXPECT_THAT(out.str(), HasSubstr("3 events waiting\n"));
    // In the counts level_start comes first, although another event was appended before it.
    EXPECT_THAT(out.str(), ::testing::ContainsRegex("  level_start +1\n  pet_fire_fox_equipped +2\n"));
    EXPECT_EQ(ReadBytes(outboxPath), before);
    EXPECT_EQ(Run({"analytics", "--frames", "2"}), EXIT_BAD_INPUT);
    EXPECT_EQ(ErrorLine(), "quillmark: --frames is not an option of analytics (see --help)");
}

TEST_F(ApplicationTest, TheSavesCommandRefusesWhatIsNotAPreferenceDatabaseInOneLine)
{
    Write("notes.sqlite3", "my notes");
    std::string notes = (directory / "notes.sqlite3").string();
    EXPECT_EQ(Run({"saves", "--prefs", notes}), EXIT_BAD_INPUT);
    EXPECT_EQ(ErrorLine(),
              "quillmark: Preferences: " + notes + " is not a preference database (file is not a database)");
    // The refused file has to keep its content, so opening it must not turn it into a database.
    EXPECT_EQ(ReadBytes(notes), "my notes");

    std::string missing = (directory / "missing.sqlite3").string();
    EXPECT_EQ(Run({"saves", "--prefs", missing}), EXIT_BAD_INPUT);
    EXPECT_THAT(ErrorLine(), HasSubstr(missing + " cannot be opened"));
    // Opening a database for writing could create the file. Looking at saves must not leave one
    // behind.
    EXPECT_FALSE(std::filesystem::exists(missing));

    // The last case is the reverse of the one before it: an option of saves given without the
    // command.
    for (const auto& [arguments, line] : std::vector<std::pair<std::vector<std::string>, std::string>>{
             {{"saves", "--show", "-1"}, "quillmark: --show needs a profile number of at least 0, not '-1'"},
             {{"saves", "--frames", "2"}, "quillmark: --frames is not an option of saves (see --help)"},
             {{"--show", "2"}, "quillmark: --show is only an option of saves (see --help)"},
         })
    {
        EXPECT_EQ(Run(arguments), EXIT_BAD_INPUT) << line;
        EXPECT_EQ(ErrorLine(), line);
    }
}

TEST_F(ApplicationTest, CheckPassesOnGoodContentAndListsEveryProblemOfBrokenContent)
{
    EXPECT_EQ(Run({"check", "--content", GameContent()}), EXIT_OK) << out.str();
    EXPECT_THAT(out.str(), HasSubstr("quillmark check: no problems"));

    std::string content = (directory / "content").string();
    Write("content/scenes.json", R"({"scenes": ["Demo"]})");
    // The first object has a layer of the wrong kind. The second is sound in itself but uses a
    // template that has a mistake of its own.
    Write("content/scenes/Demo.scene.json", R"({"objects": [{"layer": "x"}, {"template": "Props/Box"}]})");
    Write("content/Props/Box.object.json", R"({"name": 3})");
    Write("content/Props/Settings.asset.json", R"({"type": "Nope"})");
    // Problems found by a check have a status of their own, apart from bad arguments, and the
    // report is read from the output stream.
    EXPECT_EQ(Run({"check", "--content", content}), EXIT_PROBLEMS);
    // The mistake in Box.object.json appears twice, once at its own place and once where the scene
    // uses the template. With the layer and the unknown type that makes 4 errors. The exact text
    // also fixes their order.
    EXPECT_EQ(out.str(),
              content + "/Props/Box.object.json:1:2: /name: expected a string\n" + content +
                  "/scenes/Demo.scene.json:1:15: /objects/0/layer: expected a layer from 0 to 31\n" +
                  content + "/scenes/Demo.scene.json:1:31: /objects/1/template: " + content +
                  "/Props/Box.object.json has errors\n" + content +
                  "/Props/Settings.asset.json:1:2: /type: unknown type Nope\n"
                  "quillmark check: 4 errors\n");
}

} // namespace
} // namespace Quillmark

namespace Quillmark
{
namespace
{

// A small content folder of the test's own: the shipped game may change without breaking these.
class ToolsTest : public ApplicationTest
{
protected:
    void SetUp() override
    {
        // Has to come first, because it creates the folder that the paths below are built from.
        ApplicationTest::SetUp();
        content = (directory / "content").string();
        Write("content/scenes.json", R"({"scenes": ["Field", "Menu"]})");
        Write("content/scenes/Field.scene.json", R"({"objects": [{"id": "hero", "name": "Hero"}]})");
        Write("content/scenes/Menu.scene.json",
              "{\"objects\": [\n{\"id\": \"menu\", \"rectTransform\": {}, \"components\": [{\"type\": "
              "\"Engine.Text\", \"fontSize\": 4000}]},\n{\"nmae\": \"x\"}\n]}");
    }

    std::string content;
};

TEST_F(ToolsTest, CheckTakesItsOptionsOnEitherSideAndOneSceneByName)
{
    // Here the option stands before the command, and in the next run after it. Naming Field keeps
    // Menu's problems out of the result.
    EXPECT_EQ(Run({"--content", content, "check", "Field"}), EXIT_OK) << err.str();
    EXPECT_EQ(out.str(), "quillmark check: no problems in scene Field\n");
    EXPECT_EQ(Run({"check", "Menu", "--content", content}), EXIT_PROBLEMS);
    // The error comes before the warning although it lies further down in the scene, at 3:2
    // against 2:76.
    EXPECT_EQ(out.str(),
              content + "/scenes/Menu.scene.json:3:2: /objects/1/nmae: unknown field (did you mean name?)\n" +
                  content +
                  "/scenes/Menu.scene.json:2:76: warning: /objects/0(menu)/components/0/fontSize: 4000 is "
                  "out of range (0 to 1000); 1000 is used\n"
                  "quillmark check: 1 error, 1 warning\n");
    // A scene that is not listed is bad input, so it goes to the error stream with another status
    // than a scene with problems.
    EXPECT_EQ(Run({"check", "Manu", "--content", content}), EXIT_BAD_INPUT);
    EXPECT_EQ(ErrorLine(), "quillmark: unknown scene 'Manu' (did you mean Menu?) (" + content +
                               "/scenes.json lists: Field, Menu)");
}

TEST_F(ToolsTest, CheckPrintsTheSameProblemsAsJsonRecords)
{
    EXPECT_EQ(Run({"check", "--json", "--content", content}), EXIT_PROBLEMS);
    // The whole output is parsed, so any other text beside the JSON would make this fail.
    Engine::Json document = Engine::Json::parse(out.str());
    // ASSERT guards the indexing below, which needs a second entry.
    ASSERT_EQ(document["problems"].size(), 2u);
    // The record holds the place twice: "path" with plain indexes and "where" with the object's id
    // added. Comparing dumped text fixes the order of the keys as well.
    EXPECT_EQ(
        document["problems"][1].dump(),
        R"({"file":")" + content +
            R"(/scenes/Menu.scene.json","line":2,"column":76,"path":"/objects/0/components/0/fontSize",)"
            R"("where":"/objects/0(menu)/components/0/fontSize","severity":"warning",)"
            R"("message":"4000 is out of range (0 to 1000); 1000 is used"})");
    EXPECT_EQ(document["errors"], 1);
    EXPECT_EQ(document["warnings"], 1);
}

TEST_F(ToolsTest, PlayNamesTheContentItUsesAndCountsInWords)
{
    // With Field as the single listed scene, it is the one played, and the mistakes in Menu stay
    // out of this run.
    Write("content/scenes.json", R"({"scenes": ["Field"]})");
    EXPECT_EQ(Run({"--headless", "--frames", "1", "--content", content, "--prefs", Prefs()}), EXIT_OK)
        << err.str();
    // A single frame takes the singular. No --dt is given, and 0.0166 is how a sixtieth of a
    // second begins; the remaining digits are left open.
    EXPECT_THAT(out.str(), HasSubstr("quillmark: 1 frame of scene Field, 0.0166"));
    EXPECT_THAT(out.str(), HasSubstr("; content from " + content + " (given with --content)\n"));
}

TEST_F(ToolsTest, TypesListsAFieldsKindDefaultAndRange)
{
    EXPECT_EQ(Run({"types", "Engine.CanvasGroup"}), EXIT_OK) << err.str();
    // Names, kinds, defaults and ranges are compared exactly, so changing a field of this
    // component means changing the text here. The range is printed with an ellipsis character, not
    // three dots.
    EXPECT_EQ(out.str(), "Engine.CanvasGroup (component)\n"
                         "  alpha: float = 1; 0 … 1\n"
                         "  interactable: bool = true\n"
                         "  blocksRaycasts: bool = true\n"
                         "  ignoreParentGroups: bool = false\n");
    EXPECT_EQ(Run({"types", "Engine.CanvasGrup"}), EXIT_BAD_INPUT);
    EXPECT_EQ(ErrorLine(), "quillmark: unknown type Engine.CanvasGrup (did you mean Engine.CanvasGroup?) "
                           "(quillmark types lists them all)");
    // Without a name the command lists the types. One entry is looked for, so that adding types
    // does not disturb the test.
    EXPECT_EQ(Run({"types"}), EXIT_OK);
    EXPECT_THAT(out.str(), HasSubstr("Loomwork.Core.ActionWait (component; is a Loomwork.Core.IAction)\n"
                                     "  waitTime: float = 0; at least 0\n"));
}

TEST_F(ApplicationTest, CheckDecodesEveryModelImageFontAndVideoTheContentNames)
{
    std::string content = (directory / "content").string();
    Write("content/scenes.json", R"({"scenes": ["Demo"]})");
    // Each of the six objects leads to one bad resource: a and e name files that do not exist, b
    // and f name files with the wrong content, c reaches a bad texture through its material, and d
    // sets a bad font by an override on a template.
    Write("content/scenes/Demo.scene.json", R"({"objects": [
        {"id": "a", "components": [{"type": "Engine.MeshRenderer", "model": "Models/Missing"}]},
        {"id": "b", "components": [{"type": "Engine.SkinnedMeshRenderer", "model": "Models/Broken"}]},
        {"id": "c", "components": [{"type": "Engine.MeshRenderer", "shape": 1, "material": {"asset": "Looks/Stone"}}]},
        {"id": "d", "template": "Props/Label", "overrides": [{"target": "label", "component": "Engine.Text", "fields": {"font": "Fonts/Bad"}}]},
        {"id": "e", "components": [{"type": "Engine.VideoPlayer", "video": "Video/Missing"}]},
        {"id": "f", "components": [{"type": "Engine.VideoPlayer", "video": "Video/Text"}]}
    ]})");
    Write("content/Video/Text.webm", "not a video");
    Write("content/Props/Label.object.json",
          R"({"id": "label", "rectTransform": {}, "components": [{"type": "Engine.Text"}]})");
    Write("content/Looks/Stone.asset.json", R"({"type": "Engine.Material", "texture": "Textures/Stone"})");
    // The text begins with the four letters that open a real .glb file, so a look at those alone
    // would not find it broken.
    Write("content/Models/Broken.glb", "glTF and then nothing");
    Write("content/Textures/Stone.png", "not a png");
    Write("content/Fonts/Bad.ttf", "not a font");
    EXPECT_EQ(Run({"check", "--content", content}), EXIT_PROBLEMS);
    const std::string report = out.str();
    // The texture is reported in the material's file, where it is named, and not in the scene that
    // uses the material. Column 29 is where the key "texture" starts.
    EXPECT_THAT(report,
                HasSubstr("Looks/Stone.asset.json:1:29: /texture: " + content + "/Textures/Stone.png: "));
    // Content names a model without its ending, so for a missing one the message lists the endings
    // that would fit.
    EXPECT_THAT(report, HasSubstr("/objects/0(a)/components/0/model: " + content +
                                  "/Models/Missing (.glb, .gltf): no such model file"));
    EXPECT_THAT(report, HasSubstr("/objects/1(b)/components/0/model: " + content + "/Models/Broken.glb: "));
    // The place given is the override in the scene, not the template, since the font is set there.
    EXPECT_THAT(report, HasSubstr("/objects/3(d)/overrides/0/fields/font: " + content +
                                  "/Fonts/Bad.ttf: not a scalable font"));
    EXPECT_THAT(report, HasSubstr("/objects/4(e)/components/0/video: " + content +
                                  "/Video/Missing (.webm, .mkv, .mp4, .mov, .avi): no such video file"));
    EXPECT_THAT(report, HasSubstr("/objects/5(f)/components/0/video: " + content +
                                  "/Video/Text.webm: not a video file"));
    // The total shows that the six problems above are the whole report, with none counted twice.
    EXPECT_THAT(report, HasSubstr("quillmark check: 6 errors"));
}

} // namespace
} // namespace Quillmark
