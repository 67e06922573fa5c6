/*
 * Checks the log through the entries the fixture captures: the text, context object, frame and
 * game time a message carries, what happens when a listener throws, and which levels get through.
 * Tests write messages, call Step where the time stamp matters, then read CapturedLog. The last
 * test leaves the log and checks that a recreated world has new services and a restarted random
 * stream.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/log/Log.h"
#include "engine/math/Random.h"
#include "tests/support/WorldFixture.h"

namespace Engine::Testing
{
namespace
{

using LogTest = WorldFixture;

TEST_F(LogTest, MessagesKeepTheirTextAndNameTheirContext)
{
    GameObject* player = Create("Player");
    Log::Error("Character Stats component required on Player GameObject", player);
    Log::Warning("{0} %s {} stays as written"); // designer text is never a format
    Log::InfoFormat("{} coins", 5);
    const auto& entries = CapturedLog().Entries();
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].level, LogLevel::Error);
    EXPECT_EQ(entries[0].contextName, "Player");
    EXPECT_EQ(entries[0].contextId, player->GetInstanceId());
    EXPECT_NE(entries[0].line.find("Player"), std::string::npos);
    EXPECT_EQ(entries[1].message, "{0} %s {} stays as written");
    EXPECT_EQ(entries[2].message, "5 coins");
}

TEST_F(LogTest, EveryLineSaysInWhichFrameAndAtWhatGameTimeItWasWritten)
{
    Step(3);
    Log::Warning("late", Create("Door"));
    const LogEntry& entry = CapturedLog().Entries().back();
    EXPECT_EQ(entry.frame, 3);
    EXPECT_NEAR(entry.gameTime, 3.0 / 60.0, 1e-6);
    // Three steps of 1/60 s make 0.05 s, which the line prints with three decimals.
    EXPECT_EQ(entry.line, "[frame 3, 0.050 s] late (object 'Door')");
    EXPECT_EQ(entry.message, "late");
}

TEST_F(LogTest, AThrowingListenerNeitherEscapesNorCutsOffTheOthers)
{
    const int failing =
        Log::AddListener([](const LogEntry&) { throw std::runtime_error("listener failed"); });
    for (int i = 0; i < 3; ++i)
        EXPECT_NO_THROW(Log::Warning("still logged"));
    Log::RemoveListener(failing);
    // Nested logging from a listener still gets through once the failures are over.
    const int relaying = Log::AddListener(
        [](const LogEntry& entry)
        {
            // The check on the text keeps the listener from answering its own nested message.
            if (entry.message == "outer")
                Log::Info("inner");
        });
    Log::Info("outer");
    Log::RemoveListener(relaying);
    EXPECT_EQ(CapturedLog().CountContaining("still logged"), 3u);
    EXPECT_TRUE(CapturedLog().Contains("inner"));
}

TEST_F(LogTest, TheLevelThresholdFiltersMessages)
{
    const LogLevel before = Log::GetLevel();
    Log::SetLevel(LogLevel::Warning);
    Log::Info("hidden");
    Log::Warning("shown");
    // The threshold outlives this call, so it goes back before anything is checked.
    Log::SetLevel(before);
    EXPECT_FALSE(CapturedLog().Contains("hidden"));
    EXPECT_TRUE(CapturedLog().Contains("shown"));
    EXPECT_EQ(ParseLogLevel("warning"), LogLevel::Warning);
    EXPECT_EQ(ParseLogLevel("loud"), std::nullopt);
}

// The harness starts every test on a fresh world: the old world's services are gone and the
// random stream starts again from the seed.
TEST_F(LogTest, ARecreatedWorldStartsFresh)
{
    struct Counter
    {
        int value = 0;
    };
    GetWorld().Service<Counter>().value = 5;
    // Must stay the first draw in this test, since it is compared with the first draw after the
    // world is recreated.
    const float first = Random::Value();
    RecreateWorld();
    // Find has to come before Service, which makes a counter when there is none.
    EXPECT_EQ(GetWorld().GetServices().Find<Counter>(), nullptr);
    EXPECT_EQ(GetWorld().Service<Counter>().value, 0);
    EXPECT_EQ(Random::Value(), first) << "the same seed gives the same sequence";
}

} // namespace
} // namespace Engine::Testing
