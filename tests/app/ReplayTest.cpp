/*
 * Checks that a recorded run replays to the same end state, that a recording wins over flags that
 * contradict it, and that a file which cannot be read is refused in one line. Most tests write or
 * record a JSON file in the temporary folder, play it with Run and compare the state hash printed
 * at the end. Run clears the output of the run before, so a hash needed later is copied out of
 * Hash() first. InputRecording is also used directly, to build recordings by hand and to look
 * inside those the program wrote. The last two tests run no game: one sends events through a file
 * and back, the other checks how StateHash writes numbers.
 */
#include "app/InputRecording.h"
#include "app/StateHash.h"
#include "loomwork/core/actions/ActionDebug.h"
#include "tests/app/ProgramFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <set>

namespace Quillmark
{
namespace
{

using ::testing::HasSubstr;

// Runs of a small game of the test's own: a walker character that a press of the space bar sends
// three metres east over a fifth of a second (input reaches it only through recordings), a runner
// that walks three metres west over half a second from the start after a break action (which
// stops it there with --debug-breaks), and a greeter that steps two metres north at the start on
// Desktop only.
class ReplayTest : public Testing::ProgramFixture
{
protected:
    void SetUp() override
    {
        // The base class makes the temporary folder, and the writes below need it.
        ProgramFixture::SetUp();
        Write("game/scenes.json", R"({"scenes": ["Yard"]})");
        Write("game/Loomwork/provider.loomwork.default.asset.json",
              R"({"type": "Loomwork.Core.DataProviderDefault"})");
        // Three characters, each moved by one thing alone: the walker by the space bar (key code
        // 32), the runner by the action after the break, the greeter by the igniter listed under
        // key 3, the platform number the tests below expect for Desktop. An input or a setting
        // therefore shows in the end state as one character standing elsewhere. The ground box is
        // centred at -0.5 and 1 high, so its top is at 0, where the controllers (1.8 high, centred
        // at 0.9) have their feet.
        Write("game/scenes/Yard.scene.json", R"({"objects": [
          {"id": "ground", "name": "Ground", "components": [
            {"type": "Engine.BoxCollider", "center": [0, -0.5, 0], "size": [40, 1, 40]}]},
          {"id": "walker", "name": "Walker", "components": [
            {"type": "Engine.CharacterController", "radius": 0.3, "height": 1.8, "center": [0, 0.9, 0]},
            {"type": "Loomwork.Characters.Character"}]},
          {"id": "keys", "name": "Keys", "components": [
            {"type": "Loomwork.Core.ActionTransformMove", "id": "move",
             "target": {"target": 3, "gameObject": {"ref": "walker"}},
             "moveTo": {"target": 4, "targetPosition": [3, 0, 0]},
             "duration": {"optionIndex": 0, "value": 0.2}},
            {"type": "Loomwork.Core.IActionsList", "id": "steps", "actions": [{"ref": "move"}]},
            {"type": "Loomwork.Core.Actions", "id": "walk", "actionsList": {"ref": "steps"}},
            {"type": "Loomwork.Core.IgniterKeyDown", "id": "space", "keyCode": 32, "trigger": {"ref": "keyTrigger"}},
            {"type": "Loomwork.Core.Trigger", "id": "keyTrigger", "igniters": {"keys": [-1], "values": [{"ref": "space"}]},
             "items": [{"option": 1, "actions": {"ref": "walk"}}]}]},
          {"id": "runner", "name": "Runner", "components": [
            {"type": "Engine.CharacterController", "radius": 0.3, "height": 1.8, "center": [0, 0.9, 0]},
            {"type": "Loomwork.Characters.Character"}]},
          {"id": "greeter", "name": "Greeter", "components": [
            {"type": "Engine.CharacterController", "radius": 0.3, "height": 1.8, "center": [0, 0.9, 0]},
            {"type": "Loomwork.Characters.Character"}]},
          {"id": "start", "name": "Start", "components": [
            {"type": "Loomwork.Core.ActionDebugBreak", "id": "break"},
            {"type": "Loomwork.Core.ActionTransformMove", "id": "run",
             "target": {"target": 3, "gameObject": {"ref": "runner"}},
             "moveTo": {"target": 4, "targetPosition": [-3, 0, 0]},
             "duration": {"optionIndex": 0, "value": 0.5}},
            {"type": "Loomwork.Core.IActionsList", "id": "startSteps", "actions": [{"ref": "break"}, {"ref": "run"}]},
            {"type": "Loomwork.Core.Actions", "id": "startList", "actionsList": {"ref": "startSteps"}},
            {"type": "Loomwork.Core.IgniterStart", "id": "onStart", "trigger": {"ref": "startTrigger"}},
            {"type": "Loomwork.Core.Trigger", "id": "startTrigger", "igniters": {"keys": [-1], "values": [{"ref": "onStart"}]},
             "items": [{"option": 1, "actions": {"ref": "startList"}}]},
            {"type": "Loomwork.Core.ActionTransformMove", "id": "greet",
             "target": {"target": 3, "gameObject": {"ref": "greeter"}},
             "moveTo": {"target": 4, "targetPosition": [0, 0, 2]},
             "duration": {"optionIndex": 0, "value": 0}},
            {"type": "Loomwork.Core.IActionsList", "id": "greetSteps", "actions": [{"ref": "greet"}]},
            {"type": "Loomwork.Core.Actions", "id": "greetList", "actionsList": {"ref": "greetSteps"}},
            {"type": "Loomwork.Core.IgniterStart", "id": "onDesktop", "enabled": false, "trigger": {"ref": "greetTrigger"}},
            {"type": "Loomwork.Core.IgniterKeyDown", "id": "never", "enabled": false, "keyCode": 113,
             "trigger": {"ref": "greetTrigger"}},
            {"type": "Loomwork.Core.Trigger", "id": "greetTrigger",
             "igniters": {"keys": [3, -1], "values": [{"ref": "onDesktop"}, {"ref": "never"}]},
             "items": [{"option": 1, "actions": {"ref": "greetList"}}]}]}
        ]})");
    }
    std::string Content() const { return Path("game"); }

    // A recording of the yard: 60 frames, and the space bar pressed at frame `press` (none when
    // negative).
    std::string Recording(const std::string& name, int press)
    {
        // Scene, seed and length are the same for each call, so two recordings made here differ
        // only in their key events.
        InputRecording recording;
        recording.scene = "Yard";
        recording.seed = 5;
        recording.frames = 60;
        if (press >= 0)
        {
            // The release follows one frame after the press, and is added second because a
            // recording's events may not go back in time. A press at 10 gives events at frames 10
            // and 11.
            recording.events.push_back({press, Engine::InputEvent::Key(Engine::KeyCode::Space, true)});
            recording.events.push_back({press + 1, Engine::InputEvent::Key(Engine::KeyCode::Space, false)});
        }
        std::string error;
        // An EXPECT rather than an ASSERT: the fatal form returns without a value, which a method
        // returning a string does not allow.
        EXPECT_TRUE(recording.Write(Path(name), error)) << error;
        return Path(name);
    }
};

TEST_F(ReplayTest, AReplayEndsWithTheHashOfTheRunItRecordedAndRecordingItAgainGivesTheSameFile)
{
    // With frames of 1/60 s the walk of 0.2 s takes about 12 of them, so a press at frame 10 is
    // done well before frame 60.
    const std::string pressed = Recording("pressed.json", 10);
    ASSERT_EQ(
        Run({"--headless", "--replay", pressed, "--record", Path("again.json"), "--content", Content()}),
        EXIT_OK)
        << err.str();
    EXPECT_THAT(out.str(), HasSubstr("60 frames of scene Yard"));
    // Kept here because the next Run empties `out`, which Hash() reads.
    const std::string hash = Hash();
    ASSERT_EQ(Run({"--headless", "--replay", Path("again.json"), "--content", Content()}), EXIT_OK)
        << err.str();
    EXPECT_EQ(Hash(), hash);

    InputRecording first, second;
    std::string error;
    ASSERT_TRUE(InputRecording::Read(pressed, first, error)) << error;
    ASSERT_TRUE(InputRecording::Read(Path("again.json"), second, error)) << error;
    EXPECT_EQ(second.seed, first.seed);
    EXPECT_EQ(second.frames, first.frames);
    // Fatal on a mismatch, since the loop indexes both lists by the length of the first.
    ASSERT_EQ(second.events.size(), first.events.size());
    for (size_t index = 0; index < first.events.size(); ++index)
    {
        EXPECT_EQ(second.events[index].frame, first.events[index].frame);
        EXPECT_EQ(second.events[index].event.key, first.events[index].event.key);
    }

    // The input is what the hash tells apart: no press, or a press too late to finish, end elsewhere.
    ASSERT_EQ(Run({"--headless", "--replay", Recording("idle.json", -1), "--content", Content()}), EXIT_OK);
    // A press of -1 leaves the event list empty, so the walker stays where it started.
    EXPECT_NE(Hash(), hash);
    // A press at frame 55 leaves about five frames of the twelve the walk needs, so the run ends
    // with the walker still on its way.
    ASSERT_EQ(Run({"--headless", "--replay", Recording("late.json", 55), "--content", Content()}), EXIT_OK);
    EXPECT_NE(Hash(), hash);
}

TEST_F(ReplayTest, AReplayStartsFromTheRecordedSavesAndLeavesThePreferenceDatabaseAlone)
{
    // A run that saves (every run saves at quit) leaves records in its database.
    const std::string prefs = Path("prefs.sqlite3");
    // Recording and database come from the same run: the recording holds the saves the run started
    // from, while the database also gets those written at quit.
    ASSERT_EQ(Run({"--headless", "--frames", "5", "--seed", "5", "--prefs", prefs, "--record", Path("r.json"),
                   "--content", Content()}),
              EXIT_OK)
        << err.str();
    const std::string hash = Hash();
    // Taken after the first run has ended, so its save at quit is already counted and a later time
    // could come only from the replay.
    const auto written = std::filesystem::last_write_time(prefs);
    ASSERT_EQ(Run({"--headless", "--replay", Path("r.json"), "--content", Content()}), EXIT_OK) << err.str();
    EXPECT_EQ(Hash(), hash);
    // The replay is given no --prefs; an unchanged time shows that it did not write its own save
    // at quit into the recorded run's database.
    EXPECT_EQ(std::filesystem::last_write_time(prefs), written);
}

// The platform and the break switch change what the yard does; a recording keeps both, so its
// replay needs neither flag, and recording the replay keeps them again.
TEST_F(ReplayTest, ARecordingKeepsThePlatformAndTheBreakSwitchSoAReplayNeedsNeither)
{
    // The flags of the first run, and what its recording should then hold: the platform's number
    // (1 is Mobile, 3 is Desktop) and whether break actions stop.
    struct Case
    {
        std::vector<std::string> flags;
        std::int32_t platform;
        bool breaks;
    };
    // Collects the end states of the four cases; a set, so two equal ones would count once.
    std::set<std::string> hashes;
    // The two settings in all four combinations. The first case has no flags and fixes the
    // defaults, Mobile with breaks off. The platform is given once as "desktop" and once as
    // "Desktop", and both must be kept as 3.
    for (const Case& c : std::vector<Case>{{{}, 1, false},
                                           {{"--platform", "desktop"}, 3, false},
                                           {{"--debug-breaks"}, 1, true},
                                           {{"--platform", "Desktop", "--debug-breaks"}, 3, true}})
    {
        // The set's size serves as the case number: it grows by one with each new hash, giving
        // run0 to run3. Each case so has a database of its own and starts without the saves of the
        // case before.
        const std::string name = "run" + std::to_string(hashes.size());
        std::vector<std::string> run = {"--headless",
                                        "--frames",
                                        "60",
                                        "--seed",
                                        "5",
                                        "--prefs",
                                        Path(name + ".sqlite3"),
                                        "--record",
                                        Path(name + ".json"),
                                        "--content",
                                        Content()};
        run.insert(run.end(), c.flags.begin(), c.flags.end());
        ASSERT_EQ(Run(run), EXIT_OK) << err.str();
        // Copied before the two replays below, each of which replaces the output it is read from.
        const std::string hash = Hash();
        hashes.insert(hash);

        InputRecording recording;
        std::string error;
        ASSERT_TRUE(InputRecording::Read(Path(name + ".json"), recording, error)) << error;
        EXPECT_EQ(recording.platform, c.platform) << name;
        EXPECT_EQ(recording.debugBreaks, c.breaks) << name;

        // Replays with neither flag while recording again. The second file is then replayed in
        // turn, which shows that a recording made from a replay holds the settings too and not
        // just the input.
        ASSERT_EQ(Run({"--headless", "--replay", Path(name + ".json"), "--record", Path(name + "-again.json"),
                       "--content", Content()}),
                  EXIT_OK)
            << err.str();
        EXPECT_EQ(Hash(), hash) << name;
        ASSERT_EQ(Run({"--headless", "--replay", Path(name + "-again.json"), "--content", Content()}),
                  EXIT_OK)
            << err.str();
        EXPECT_EQ(Hash(), hash) << name << ": the replay's own recording";
        // The switch is a static member and the program runs inside the test process, so a value
        // left on would reach the next case and the tests after it.
        EXPECT_FALSE(Loomwork::Core::ActionDebugBreak::BREAKS_ON) << "the switch ends with its run";
    }
    // The greeter steps north or not, and the runner walks or is held at the break: two times two
    // different end states.
    EXPECT_EQ(hashes.size(), 4u) << "each setting changes the run";
}

// A flag that agrees with the recording is accepted; one that does not is refused in one line
// naming the file, the value given and the recorded one, and nothing runs.
TEST_F(ReplayTest, AFlagContradictingTheRecordingIsRefusedAndOneThatAgreesIsAccepted)
{
    // Platform and break switch are left at their defaults, which the cases below take as Mobile
    // and off.
    InputRecording plain;
    plain.scene = "Yard";
    plain.frames = 30;
    // Copied from the plain one, so the two recordings differ in platform and break switch alone.
    InputRecording desktopBreaking = plain;
    desktopBreaking.platform = 3;
    desktopBreaking.debugBreaks = true;
    std::string error;
    ASSERT_TRUE(plain.Write(Path("plain.json"), error)) << error;
    ASSERT_TRUE(desktopBreaking.Write(Path("desktop.json"), error)) << error;
    // Replays without any flag: leaving out --debug-breaks does not contradict a recording made
    // with it. Only a flag that is given can disagree.
    ASSERT_EQ(Run({"--headless", "--replay", Path("desktop.json"), "--content", Content()}), EXIT_OK)
        << err.str();
    // The end state that the same file must reach again when agreeing flags are added.
    const std::string hash = Hash();

    // One replay of `file` with extra flags, and the whole error line expected from it.
    struct Case
    {
        std::vector<std::string> flags;
        std::string file;
        std::string line; // empty: accepted
    };
    // Three refusals, then two that agree. The messages show the platform as typed next to the
    // recorded one: --platform Mobile on desktop.json, whose platform is 3, is answered with "made
    // on Desktop". In the fourth case "desktop" agrees with Desktop, so letter case does not
    // matter.
    for (const Case& c : std::vector<Case>{
             {{"--platform", "Mobile"},
              "desktop.json",
              "quillmark: --platform Mobile contradicts the recording " + Path("desktop.json") +
                  ", made on Desktop (a replay takes the platform from its recording)"},
             {{"--platform", "Desktop"},
              "plain.json",
              "quillmark: --platform Desktop contradicts the recording " + Path("plain.json") +
                  ", made on Mobile (a replay takes the platform from its recording)"},
             {{"--debug-breaks"},
              "plain.json",
              "quillmark: --debug-breaks contradicts the recording " + Path("plain.json") +
                  ", made without it (a replay takes the break switch from its recording)"},
             {{"--platform", "desktop", "--debug-breaks"}, "desktop.json", ""},
             {{"--platform", "Mobile"}, "plain.json", ""},
         })
    {
        std::vector<std::string> run = {"--headless", "--replay", Path(c.file), "--content", Content()};
        run.insert(run.end(), c.flags.begin(), c.flags.end());
        if (c.line.empty())
        {
            EXPECT_EQ(Run(run), EXIT_OK) << err.str();
            EXPECT_THAT(out.str(), HasSubstr("30 frames of scene Yard")) << c.file;
            // Only desktop.json was replayed before the loop, so only it has a hash to compare
            // with.
            if (c.file == "desktop.json")
            {
                EXPECT_EQ(Hash(), hash);
            }
            continue;
        }
        EXPECT_EQ(Run(run), EXIT_BAD_INPUT) << c.line;
        // Compares all of the error output, so a second line or a missing line end fails too.
        EXPECT_EQ(err.str(), c.line + "\n");
        EXPECT_EQ(out.str(), "") << "nothing runs";
    }
}

// A recording written before the platform and the break switch were kept replays with their
// defaults: as a run recorded now without either flag.
TEST_F(ReplayTest, AnOlderRecordingWithoutThePlatformReplaysWithTheDefaults)
{
    // Scene, seed, frame count and frame time of this run have to match the file written by hand
    // below, or the two hashes would differ for reasons other than the defaults.
    ASSERT_EQ(Run({"--headless", "--frames", "40", "--seed", "9", "--prefs", Path("p.sqlite3"), "--record",
                   Path("now.json"), "--content", Content()}),
              EXIT_OK)
        << err.str();
    const std::string hash = Hash();
    InputRecording now;
    std::string error;
    ASSERT_TRUE(InputRecording::Read(Path("now.json"), now, error)) << error;
    // Saves are part of what a replay starts from, so the comparison holds only if this run began
    // with none.
    ASSERT_TRUE(now.store.empty()) << "the old file below starts from no saves";

    // Format 1 with no "platform" and no "debugBreaks". Its frame time is 1/60 s written out in
    // full, the step the run above used without --dt.
    Write("old.json", R"({"recording":1,"scene":"Yard","seed":9,"frameDelta":0.016666666666666666,"frames":40,
"store":{"keys":[],"values":[]},"events":[
]}
)");
    InputRecording old;
    ASSERT_TRUE(InputRecording::Read(Path("old.json"), old, error)) << error;
    // 1 is Mobile, the same number a run without --platform records.
    EXPECT_EQ(old.platform, 1);
    EXPECT_FALSE(old.debugBreaks);
    ASSERT_EQ(Run({"--headless", "--replay", Path("old.json"), "--content", Content()}), EXIT_OK)
        << err.str();
    EXPECT_EQ(Hash(), hash);
    // Its platform is Mobile, so another one still contradicts it.
    EXPECT_EQ(
        Run({"--headless", "--replay", Path("old.json"), "--platform", "Desktop", "--content", Content()}),
        EXIT_BAD_INPUT);
    EXPECT_THAT(err.str(), HasSubstr("made on Mobile"));
}

// A window steps each frame by the time it took; its recording keeps those times and a replay
// steps by them, headless or not: four frames of a quarter second replay as a run with --dt 0.25,
// whatever fixed frame time the recording names.
TEST_F(ReplayTest, FramesOfDifferentLengthsReplayWithTheirOwnTimes)
{
    // Four frames of 0.25 s make one second of game time, enough for the runner's half second walk
    // to finish.
    ASSERT_EQ(Run({"--headless", "--frames", "4", "--dt", "0.25", "--seed", "5", "--prefs", Path("p.sqlite3"),
                   "--record", Path("fixed.json"), "--content", Content()}),
              EXIT_OK)
        << err.str();
    const std::string hash = Hash();
    InputRecording fixed;
    std::string error;
    ASSERT_TRUE(InputRecording::Read(Path("fixed.json"), fixed, error)) << error;
    // Times are stored per frame only where they differ from the fixed one, and here the fixed one
    // is the 0.25 given by --dt.
    EXPECT_TRUE(fixed.frameTimes.empty()) << "all frames took the fixed time";

    // A copy, so that scene, seed, saves and events stay the same and only the timing is told
    // differently.
    InputRecording windowed = fixed;
    // Deliberately not the length of the frames below: a replay that stepped by it would cover
    // 4/60 s, about 0.07 s, instead of 1 s. The value 0.25 is exact in a float, so the steps equal
    // those of --dt 0.25 and the hashes can match.
    windowed.frameDelta = 1.0 / 60.0;
    windowed.frameTimes = {0.25f, 0.25f, 0.25f, 0.25f};
    ASSERT_TRUE(windowed.Write(Path("windowed.json"), error)) << error;
    ASSERT_EQ(Run({"--headless", "--replay", Path("windowed.json"), "--record", Path("again.json"),
                   "--content", Content()}),
              EXIT_OK)
        << err.str();
    EXPECT_THAT(out.str(), HasSubstr("4 frames of scene Yard, 1 s of game time"));
    EXPECT_EQ(Hash(), hash);
    InputRecording again;
    ASSERT_TRUE(InputRecording::Read(Path("again.json"), again, error)) << error;
    // The four times are equal to each other but not to the fixed frame time, so the replay's own
    // recording has to list them.
    EXPECT_EQ(again.frameTimes, windowed.frameTimes);

    // Uneven lengths, one of them zero, which is allowed: 0.1 + 0 + 0.05 + 0.25 gives the 0.4 s
    // expected below.
    windowed.frameTimes = {0.1f, 0.0f, 0.05f, 0.25f};
    ASSERT_TRUE(windowed.Write(Path("uneven.json"), error)) << error;
    ASSERT_EQ(Run({"--headless", "--replay", Path("uneven.json"), "--content", Content()}), EXIT_OK)
        << err.str();
    EXPECT_THAT(out.str(), HasSubstr("4 frames of scene Yard, 0.4 s of game time"));
    // Frames beyond the recorded ones take its fixed time.
    ASSERT_EQ(Run({"--headless", "--replay", Path("uneven.json"), "--frames", "10", "--content", Content()}),
              EXIT_OK)
        << err.str();
    // --frames 10 goes past the four recorded times; the other six frames take 1/60 s each, so 0.4
    // + 0.1 gives 0.5 s.
    EXPECT_THAT(out.str(), HasSubstr("10 frames of scene Yard, 0.5 s of game time"));
}

TEST_F(ReplayTest, ARecordingThatDoesNotReadIsOneLineNamingTheFileAndWhere)
{
    // The text of a recording that must be refused, and a part of the error line that has to say
    // why.
    struct Case
    {
        std::string text;
        std::string says;
    };
    // The start of a valid recording of three frames, left open: each case that uses it adds its
    // own faulty part and the closing brace.
    const std::string head =
        R"({"recording": 1, "scene": "Yard", "seed": 1, "frameDelta": 0.0166, "frames": 3, )";
    // The messages give the place as a path into the JSON, with list positions counted from 0.
    // Events may share a frame but not go back, so frame 1 after frame 2 fails at /events/1/frame.
    // The format 2 cases also check line and column: a wrong value is placed at its key (":2:24"
    // is where "debugBreaks" starts), a missing one at the start of the object that lacks it
    // (":1:1" for the platform, ":4:1" for the second event's position).
    for (
        const Case& c : std::vector<Case>{
            {"not json", "not a recording"},
            {R"({"scene": "Yard"})", "not a recording (no \"recording\" format number)"},
            {R"({"recording": 7})", "recording format 7 is not known"},
            {R"({"recording": 1, "scene": "", "seed": 1})", "/scene: expected a scene name"},
            {R"({"recording": 1, "scene": "Yard", "seed": -1})", "/seed: expected a whole number"},
            {R"({"recording": 1, "scene": "Yard", "seed": 1, "frameDelta": 0, "frames": 3})", "/frameDelta"},
            {head +
                 R"("events": [{"frame": 2, "type": "keyDown", "key": 32}, {"frame": 1, "type": "keyUp", "key": 32}]})",
             "/events/1/frame: expected a whole number, not less than the event before"},
            {head + R"("events": [{"frame": 0, "type": "wave"}]})",
             "/events/0/type: expected an input event type"},
            {head + R"("events": [{"frame": 0, "type": "touchDown", "finger": 0, "position": [1]}]})",
             "/events/0/position: expected two numbers"},
            {head + R"("events": [{"frame": 0, "type": "keyDown", "key": 99999}]})", "/events/0/key"},
            {head + R"("store": {"keys": ["a"], "values": []}, "events": []})", "/store: expected"},
            {head + R"("frameTimes": [0.1, 0.1], "events": []})",
             "/frameTimes: expected a number of seconds from 0 to 1 for each of the 3 frames"},
            {head + R"("frameTimes": [0.1, -0.1, 0.1], "events": []})", "/frameTimes/1: expected a number"},
            {head + R"("store": {"keys": ["a"], "values": [3]}, "events": []})",
             "/store/values/0: expected a text"},
            // Format 2 keeps the platform by name and the break switch, and needs both.
            {R"({"recording": 2, "scene": "Yard", "seed": 1, "frameDelta": 0.0166, "frames": 3,
"debugBreaks": false,
"platform": "Phone", "events": []})",
             ":3:1: /platform: expected Editor, Mobile, tvOS, Desktop, PS4, XBoxOne, WiiU or Switch"},
            {R"({"recording": 2, "scene": "Yard", "seed": 1, "frameDelta": 0.0166, "frames": 3,
 "platform": "Mobile", "debugBreaks": "yes", "events": []})",
             ":2:24: /debugBreaks: expected true or false"},
            {R"({"recording": 2, "scene": "Yard", "seed": 1, "frameDelta": 0.0166, "frames": 3, "debugBreaks": true,
 "events": []})",
             ":1:1: /platform: expected Editor"},
            {R"({"recording": 2, "scene": "Yard", "seed": 1, "frameDelta": 0.0166, "frames": 3,
"platform": "Mobile", "debugBreaks": false, "events": [
{"frame": 0, "type": "keyDown", "key": 32},
{"frame": 1, "type": "touchDown", "finger": 0}]})",
             ":4:1: /events/1/position: expected two numbers"},
        })
    {
        // The same name each time, so each case replaces the file of the one before.
        Write("bad.json", c.text);
        EXPECT_EQ(Run({"--headless", "--replay", Path("bad.json"), "--content", Content()}), EXIT_BAD_INPUT)
            << c.text;
        EXPECT_THAT(err.str(), HasSubstr(Path("bad.json"))) << c.text;
        EXPECT_THAT(err.str(), HasSubstr(c.says)) << err.str();
        // A copy, because str() returns a new string at each call and begin() and end() must
        // belong to the same one.
        const std::string line = err.str();
        EXPECT_EQ(std::count(line.begin(), line.end(), '\n'), 1) << line;
    }
    // This file was never written, so it fails at opening and not at parsing.
    EXPECT_EQ(Run({"--headless", "--replay", Path("missing.json"), "--content", Content()}), EXIT_BAD_INPUT);
    EXPECT_THAT(err.str(), HasSubstr("cannot read the recording"));
}

TEST_F(ReplayTest, EveryInputEventKindSurvivesTheFile)
{
    InputRecording recording;
    recording.scene = "Yard";
    // The largest unsigned 64-bit number. A double cannot hold it exactly, so it survives only if
    // the seed is read and written as a whole number.
    recording.seed = 18446744073709551615ull;
    recording.frameDelta = 0.02;
    recording.frames = 9;
    // The saved texts contain quotes and braces themselves, so they must be escaped on writing and
    // restored on reading.
    recording.store = {{"gamedata:profiles", R"({"keys":[0]})"}, {"gamedata:00:x", "text with \"quotes\""}};
    using Type = Engine::InputEvent::Type;
    std::vector<Engine::InputEvent> events;
    // Each kind of event gets the same values in all its fields, whether it uses them or not; the
    // checks further down look at those that belong to the kind.
    for (Type type : {Type::KeyDown, Type::KeyUp, Type::MouseButtonDown, Type::MouseButtonUp, Type::MouseMove,
                      Type::MouseScroll, Type::TouchDown, Type::TouchMove, Type::TouchUp, Type::TouchCancel,
                      Type::ButtonDown, Type::ButtonUp, Type::ScreenResize, Type::Text})
    {
        Engine::InputEvent event;
        event.type = type;
        event.key = Engine::KeyCode::Space;
        event.button = 1;
        event.fingerId = 3;
        // Neither number is exact in decimal or binary alike, so the file needs enough digits to
        // give back the very same float; 1e-7 would vanish if written with a few fixed decimals.
        event.position = Engine::Vector2(0.1f, 1e-7f);
        event.delta = Engine::Vector2(1080.0f, -2.5f);
        // A space and a three-byte UTF-8 character, to show that text outside ASCII comes back
        // byte for byte.
        event.text = "Submit \xE4\xB8\xAD";
        // The frame is the list's size before the event is added, so the fourteen events get
        // frames 0 to 13, in the rising order that reading demands.
        recording.events.push_back({static_cast<std::int64_t>(recording.events.size()), event});
    }
    std::string error;
    ASSERT_TRUE(recording.Write(Path("all.json"), error)) << error;
    InputRecording read;
    ASSERT_TRUE(InputRecording::Read(Path("all.json"), read, error)) << error;
    EXPECT_EQ(read.seed, recording.seed);
    EXPECT_EQ(read.frameDelta, recording.frameDelta);
    EXPECT_EQ(read.store, recording.store);
    // Fatal on a mismatch, since the loop below indexes both lists.
    ASSERT_EQ(read.events.size(), recording.events.size());
    for (size_t index = 0; index < read.events.size(); ++index)
    {
        const Engine::InputEvent& a = recording.events[index].event;
        const Engine::InputEvent& b = read.events[index].event;
        // Adds the index to a failure's message; without it the same check failing for one of
        // fourteen kinds would not tell which.
        SCOPED_TRACE(index);
        EXPECT_EQ(read.events[index].frame, recording.events[index].frame);
        EXPECT_EQ(b.type, a.type);
        // Each kind keeps the fields it carries, bit for bit.
        switch (a.type)
        {
        case Type::KeyDown:
        case Type::KeyUp:
            EXPECT_EQ(b.key, a.key);
            break;
        case Type::MouseButtonDown:
        case Type::MouseButtonUp:
            EXPECT_EQ(b.button, a.button);
            EXPECT_EQ(b.position.y, a.position.y);
            break;
        case Type::MouseMove:
            EXPECT_EQ(b.position.x, a.position.x);
            break;
        case Type::TouchDown:
        case Type::TouchMove:
        case Type::TouchUp:
        case Type::TouchCancel:
            EXPECT_EQ(b.fingerId, a.fingerId);
            EXPECT_EQ(b.position.x, a.position.x);
            EXPECT_EQ(b.position.y, a.position.y);
            break;
        case Type::MouseScroll:
        case Type::ScreenResize:
            EXPECT_EQ(b.delta.y, a.delta.y);
            break;
        // Named buttons carry their name in `text`, as typed text does, and not the number in
        // `button` that mouse events use.
        case Type::ButtonDown:
        case Type::ButtonUp:
        case Type::Text:
            EXPECT_EQ(b.text, a.text);
            break;
        }
    }
}

// Needs no game folder, so it is a plain TEST and not part of the fixture. Rounding keeps tiny
// differences out of the hash: 0.30000001192092896, which is 0.3 stored as a float, is written as
// 0.300.
TEST(StateHashText, NumbersAreRoundedToAThousandthWithNegativeZeroAsZero)
{
    struct Case
    {
        double value;
        const char* text;
    };
    // -0.0004 rounds to zero and must lose its sign as well, or two states that differ by less
    // than a thousandth could be written as "-0.000" and "0.000". Values that are not finite are
    // written as words.
    for (const Case& c : std::vector<Case>{{0.0, "0.000"},
                                           {-0.0, "0.000"},
                                           {-0.0004, "0.000"},
                                           {1.23449, "1.234"},
                                           {-2.5, "-2.500"},
                                           {1e6, "1000000.000"},
                                           {std::nan(""), "NaN"},
                                           {-HUGE_VAL, "-Infinity"}})
    {
        EXPECT_EQ(StateHash::Number(c.value), c.text) << c.value;
    }
    // Records: numbers rounded wherever they are, whole numbers and texts kept, key order kept.
    EXPECT_EQ(
        StateHash::CanonicalRecord(R"({"b": {"x": 0.30000001192092896, "n": 3}, "a": ["t", -0.0, true]})"),
        R"({"b":{"x":0.300,"n":3},"a":["t",0.000,true]})");
    // A record that is not JSON comes back unchanged instead of failing.
    EXPECT_EQ(StateHash::CanonicalRecord("not json"), "not json");
}

} // namespace
} // namespace Quillmark
