#include "app/InputRecording.h"
#include "app/StateHash.h"
#include "tests/app/ProgramFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

namespace Quillmark
{
namespace
{

using ::testing::HasSubstr;

// Runs of a small game of the test's own: a walker character that a press of the space bar sends
// three metres east over a fifth of a second. Input reaches it only through recordings.
class ReplayTest : public Testing::ProgramFixture
{
protected:
    void SetUp() override
    {
        ProgramFixture::SetUp();
        Write("game/scenes.json", R"({"scenes": ["Yard"]})");
        Write("game/Loomwork/provider.loomwork.default.asset.json",
              R"({"type": "Loomwork.Core.DataProviderDefault"})");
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
             "items": [{"option": 1, "actions": {"ref": "walk"}}]}]}
        ]})");
    }
    std::string Content() const { return Path("game"); }

    // A recording of the yard: 60 frames, and the space bar pressed at frame `press` (none when
    // negative).
    std::string Recording(const std::string& name, int press)
    {
        InputRecording recording;
        recording.scene = "Yard";
        recording.seed = 5;
        recording.frames = 60;
        if (press >= 0)
        {
            recording.events.push_back({press, Engine::InputEvent::Key(Engine::KeyCode::Space, true)});
            recording.events.push_back({press + 1, Engine::InputEvent::Key(Engine::KeyCode::Space, false)});
        }
        std::string error;
        EXPECT_TRUE(recording.Write(Path(name), error)) << error;
        return Path(name);
    }
};

TEST_F(ReplayTest, AReplayEndsWithTheHashOfTheRunItRecordedAndRecordingItAgainGivesTheSameFile)
{
    const std::string pressed = Recording("pressed.json", 10);
    ASSERT_EQ(
        Run({"--headless", "--replay", pressed, "--record", Path("again.json"), "--content", Content()}),
        EXIT_OK)
        << err.str();
    EXPECT_THAT(out.str(), HasSubstr("60 frames of scene Yard"));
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
    ASSERT_EQ(second.events.size(), first.events.size());
    for (size_t index = 0; index < first.events.size(); ++index)
    {
        EXPECT_EQ(second.events[index].frame, first.events[index].frame);
        EXPECT_EQ(second.events[index].event.key, first.events[index].event.key);
    }

    // The input is what the hash tells apart: no press, or a press too late to finish, end elsewhere.
    ASSERT_EQ(Run({"--headless", "--replay", Recording("idle.json", -1), "--content", Content()}), EXIT_OK);
    EXPECT_NE(Hash(), hash);
    ASSERT_EQ(Run({"--headless", "--replay", Recording("late.json", 55), "--content", Content()}), EXIT_OK);
    EXPECT_NE(Hash(), hash);
}

TEST_F(ReplayTest, AReplayStartsFromTheRecordedSavesAndLeavesThePreferenceDatabaseAlone)
{
    // A run that saves (every run saves at quit) leaves records in its database.
    const std::string prefs = Path("prefs.sqlite3");
    ASSERT_EQ(Run({"--headless", "--frames", "5", "--seed", "5", "--prefs", prefs, "--record", Path("r.json"),
                   "--content", Content()}),
              EXIT_OK)
        << err.str();
    const std::string hash = Hash();
    const auto written = std::filesystem::last_write_time(prefs);
    ASSERT_EQ(Run({"--headless", "--replay", Path("r.json"), "--content", Content()}), EXIT_OK) << err.str();
    EXPECT_EQ(Hash(), hash);
    EXPECT_EQ(std::filesystem::last_write_time(prefs), written);
}

TEST_F(ReplayTest, ARecordingThatDoesNotReadIsOneLineNamingTheFileAndWhere)
{
    struct Case
    {
        std::string text;
        std::string says;
    };
    const std::string head =
        R"({"recording": 1, "scene": "Yard", "seed": 1, "frameDelta": 0.0166, "frames": 3, )";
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
        })
    {
        Write("bad.json", c.text);
        EXPECT_EQ(Run({"--headless", "--replay", Path("bad.json"), "--content", Content()}), EXIT_BAD_INPUT)
            << c.text;
        EXPECT_THAT(err.str(), HasSubstr(Path("bad.json"))) << c.text;
        EXPECT_THAT(err.str(), HasSubstr(c.says)) << err.str();
        const std::string line = err.str();
        EXPECT_EQ(std::count(line.begin(), line.end(), '\n'), 1) << line;
    }
    EXPECT_EQ(Run({"--headless", "--replay", Path("missing.json"), "--content", Content()}), EXIT_BAD_INPUT);
    EXPECT_THAT(err.str(), HasSubstr("cannot read the recording"));
}

TEST_F(ReplayTest, EveryInputEventKindSurvivesTheFile)
{
    InputRecording recording;
    recording.scene = "Yard";
    recording.seed = 18446744073709551615ull;
    recording.frameDelta = 0.02;
    recording.frames = 9;
    recording.store = {{"gamedata:profiles", R"({"keys":[0]})"}, {"gamedata:00:x", "text with \"quotes\""}};
    using Type = Engine::InputEvent::Type;
    std::vector<Engine::InputEvent> events;
    for (Type type : {Type::KeyDown, Type::KeyUp, Type::MouseButtonDown, Type::MouseButtonUp, Type::MouseMove,
                      Type::MouseScroll, Type::TouchDown, Type::TouchMove, Type::TouchUp, Type::TouchCancel,
                      Type::ButtonDown, Type::ButtonUp, Type::ScreenResize, Type::Text})
    {
        Engine::InputEvent event;
        event.type = type;
        event.key = Engine::KeyCode::Space;
        event.button = 1;
        event.fingerId = 3;
        event.position = Engine::Vector2(0.1f, 1e-7f);
        event.delta = Engine::Vector2(1080.0f, -2.5f);
        event.text = "Submit \xE4\xB8\xAD";
        recording.events.push_back({static_cast<std::int64_t>(recording.events.size()), event});
    }
    std::string error;
    ASSERT_TRUE(recording.Write(Path("all.json"), error)) << error;
    InputRecording read;
    ASSERT_TRUE(InputRecording::Read(Path("all.json"), read, error)) << error;
    EXPECT_EQ(read.seed, recording.seed);
    EXPECT_EQ(read.frameDelta, recording.frameDelta);
    EXPECT_EQ(read.store, recording.store);
    ASSERT_EQ(read.events.size(), recording.events.size());
    for (size_t index = 0; index < read.events.size(); ++index)
    {
        const Engine::InputEvent& a = recording.events[index].event;
        const Engine::InputEvent& b = read.events[index].event;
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
        case Type::ButtonDown:
        case Type::ButtonUp:
        case Type::Text:
            EXPECT_EQ(b.text, a.text);
            break;
        }
    }
}

TEST(StateHashText, NumbersAreRoundedToAThousandthWithNegativeZeroAsZero)
{
    struct Case
    {
        double value;
        const char* text;
    };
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
    EXPECT_EQ(StateHash::CanonicalRecord("not json"), "not json");
}

} // namespace
} // namespace Quillmark
