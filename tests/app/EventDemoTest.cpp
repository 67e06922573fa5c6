#include "app/Application.h"
#include "engine/log/Log.h"
#include "tests/app/ProgramFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace Quillmark
{
namespace
{

using ::testing::ElementsAre;
using ::testing::HasSubstr;

std::filesystem::path ShippedContent()
{
    const char* source = std::getenv("QUILLMARK_SOURCE_DIR");
    return std::filesystem::path(source != nullptr ? source : ".") / "content";
}

// Plays the shipped event demo headless, each run with the same preference file in the test's
// folder, and keeps the demo's own log lines and every warning or error.
class EventDemoTest : public Testing::ProgramFixture
{
protected:
    void SetUp() override
    {
        ProgramFixture::SetUp();
        listener = Engine::Log::AddListener(
            [this](const Engine::LogEntry& entry)
            {
                if (entry.level >= Engine::LogLevel::Warning)
                    problems.push_back(entry.line);
                else if (entry.level == Engine::LogLevel::Info &&
                         (entry.message.starts_with("Event demo") || entry.message.starts_with("demoRuns")))
                    steps.push_back(entry);
            });
    }
    void TearDown() override
    {
        Engine::Log::RemoveListener(listener);
        ProgramFixture::TearDown();
    }

    // One run of four seconds of game time at 60 frames a second; the demo's lines, in order.
    std::vector<std::string> Play()
    {
        steps.clear();
        problems.clear();
        EXPECT_EQ(Run({"--headless", "--scene", "EventDemo", "--seconds", "4", "--seed", "3", "--prefs",
                       Path("prefs.sqlite3"), "--content", ShippedContent().string()}),
                  EXIT_OK)
            << err.str();
        EXPECT_THAT(out.str(), HasSubstr("of scene EventDemo"));
        EXPECT_THAT(problems, ::testing::IsEmpty());
        std::vector<std::string> messages;
        for (const Engine::LogEntry& entry : steps)
            messages.push_back(entry.message);
        return messages;
    }

    // The game time of the step whose message begins with `start`; -1 when there is none.
    double TimeOf(const std::string& start) const
    {
        for (const Engine::LogEntry& entry : steps)
        {
            if (entry.message.starts_with(start))
                return entry.gameTime;
        }
        return -1.0;
    }

    std::vector<Engine::LogEntry> steps;
    std::vector<std::string> problems;

private:
    int listener = 0;
};

// The first run counts itself and saves the count at quit; the second loads it back, branches on
// it and says so. In between: the start list's wait, the walker crossing the gate volume, and the
// gate's named event reaching its receiver under a differently written name with the walker as
// invoker.
TEST_F(EventDemoTest, TheSecondRunSeesTheRunCountSavedByTheFirst)
{
    EXPECT_THAT(
        Play(),
        ElementsAre(
            "Event demo: the start igniter ran the start list", "demoRuns: 1",
            "Event demo: demoRuns was not saved before, so this is a first run",
            "Event demo: half a second later the walker sets off towards the gate",
            "Event demo: the walker entered the gate volume, which dispatches the event Gate Passed",
            "Event demo: the named event gate-passed arrived", "Event demo invoker: Walker",
            "Event demo: the walker reached the far side",
            "Event demo summary: first run: the start list waited, the walker crossed the gate and the "
            "named event arrived; demoRuns is saved at quit"));
    // The wait is half a second of game time (after the load's and the branch's frames), the walk
    // two seconds over eight metres, the gate's volume 0.6 m deep at the middle and the walker's
    // capsule 0.3 m in radius, so it enters after 3.4 m.
    const double setOff = TimeOf("Event demo: half a second");
    EXPECT_GT(setOff - TimeOf("Event demo: the start igniter"), 0.5);
    EXPECT_LT(setOff - TimeOf("Event demo: the start igniter"), 0.5 + 5.0 / 60);
    EXPECT_NEAR(TimeOf("Event demo: the walker entered") - setOff, 2.0 * 3.4 / 8.0, 1.5 / 60);
    EXPECT_EQ(TimeOf("Event demo: the named event"), TimeOf("Event demo: the walker entered"))
        << "a dispatch runs its receivers at once";
    EXPECT_NEAR(TimeOf("Event demo: the walker reached") - setOff, 2.0, 1.5 / 60);

    EXPECT_THAT(Play(),
                ElementsAre("Event demo: the start igniter ran the start list", "demoRuns: 2",
                            "Event demo: demoRuns came back from the last run, so this is a restored run",
                            "Event demo: half a second later the walker sets off towards the gate",
                            "Event demo: the walker entered the gate volume, which dispatches the event "
                            "Gate Passed",
                            "Event demo: the named event gate-passed arrived", "Event demo invoker: Walker",
                            "Event demo: the walker reached the far side",
                            "Event demo summary: restored run: the start list waited, the walker crossed "
                            "the gate, the named event arrived and demoRuns came back from the last run"));
}

// Without the preference file of an earlier run, every run is a first run.
TEST_F(EventDemoTest, AFreshPreferenceFileStartsCountingAgain)
{
    Play();
    std::filesystem::remove(Path("prefs.sqlite3"));
    EXPECT_THAT(Play(), ::testing::Contains("demoRuns: 1"));
}

} // namespace
} // namespace Quillmark
