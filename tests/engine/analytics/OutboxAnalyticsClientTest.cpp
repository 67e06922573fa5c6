/*
 * Tests the analytics client against a real outbox database and, where uploads matter, a loopback
 * HTTP server. Logged events are first stored in the outbox and leave it once the server has
 * accepted them. The work happens in the background, so the tests wait with WaitUntilStored or
 * WaitUntilUploaded before they look at any result. Most then let the client go out of scope and
 * read the database through a connection of their own, which shows what is really on disk.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/analytics/AnalyticsOutbox.h"
#include "engine/analytics/OutboxAnalyticsClient.h"
#include "tests/engine/analytics/LoopbackHttpServer.h"
#include "tests/engine/content/TempDirectory.h"
#include "tests/support/WorldFixture.h"

namespace Engine
{
namespace
{

using namespace std::chrono_literals;

// Gives each test its own outbox in a temporary directory, with one path shared by the client that
// writes and the reader that checks.
class OutboxAnalyticsClientTest : public Testing::WorldFixture
{
protected:
    // Without an argument no endpoint is configured, and events are only stored. The 5 ms first
    // retry delay keeps the test of a refused upload short.
    AnalyticsSettings Settings(std::string endpoint = {}) const
    {
        AnalyticsSettings settings;
        settings.outboxPath = directory / "preferences.analytics.sqlite3";
        settings.endpoint = std::move(endpoint);
        settings.firstRetryDelay = 5ms;
        return settings;
    }
    // Reads the file independently of any client. The limit 0 returns every stored event, oldest
    // first. An outbox that cannot be opened gives an empty list, just as one without events does.
    std::vector<OutboxEvent> StoredEvents() const
    {
        auto opened = AnalyticsOutbox::OpenForReading(directory / "preferences.analytics.sqlite3");
        return opened.outbox ? opened.outbox->Oldest(0) : std::vector<OutboxEvent>{};
    }

    Testing::TempDirectory directory;
};

TEST_F(OutboxAnalyticsClientTest, CheckReportsAvailableOnTheMainThreadInALaterFrame)
{
    // The callback notes the thread it runs on, because the check itself works elsewhere and its
    // result has to be brought back to the main thread.
    OutboxAnalyticsClient client(Settings());
    std::vector<AnalyticsStatus> seen;
    const std::thread::id mainThread = std::this_thread::get_id();
    bool onMainThread = false;
    client.CheckAndFixPrerequisites(
        [&](AnalyticsStatus status)
        {
            seen.push_back(status);
            onMainThread = std::this_thread::get_id() == mainThread;
        });
    // Nothing may be reported from inside the call itself; the answer has to wait for a later
    // frame.
    EXPECT_TRUE(seen.empty());
    // The check runs on a worker thread and ends when it ends; the bound only keeps a broken check
    // from hanging the test on a slow, loaded machine.
    for (int frame = 0; frame < 30000 && seen.empty(); ++frame)
    {
        // The result is handed over while frames run, so the loop must step the world and not just
        // sleep.
        Step();
        std::this_thread::sleep_for(1ms);
    }
    ASSERT_EQ(seen, std::vector<AnalyticsStatus>{AnalyticsStatus::Available});
    EXPECT_TRUE(onMainThread);
}

TEST_F(OutboxAnalyticsClientTest, CheckReportsAnOutboxThatCannotBeMade)
{
    AnalyticsSettings settings = Settings();
    // The parent folder is never created, so the database file cannot be created either.
    settings.outboxPath = directory / "missing-folder" / "outbox.sqlite3";
    OutboxAnalyticsClient client(settings);
    std::optional<AnalyticsStatus> seen;
    client.CheckAndFixPrerequisites([&](AnalyticsStatus status) { seen = status; });
    for (int frame = 0; frame < 30000 && !seen; ++frame)
    {
        Step();
        std::this_thread::sleep_for(1ms);
    }
    // An optional that is still empty compares unequal to any status, so a report that never came
    // fails here as well.
    EXPECT_EQ(seen, AnalyticsStatus::OutboxUnavailable);
}

TEST_F(OutboxAnalyticsClientTest, EventsWithTheirParametersReachTheOutboxWithoutAnEndpoint)
{
    {
        OutboxAnalyticsClient client(Settings());
        client.EnableCollection(true);
        client.SetUserId("0123456789abcdef0123456789abcdef");
        client.LogEvent("egg_opened");
        // The parameters cover text, a floating-point number and an integer. 1 << 40 is
        // 1099511627776, too large for 32 bits, so a narrowed value would show.
        client.LogEvent("level_failed",
                        {{"name", std::string("Cave")}, {"playtime", 12.5}, {"level", int64_t{1} << 40}});
        ASSERT_TRUE(client.WaitUntilStored(10s));
        EXPECT_EQ(client.UploadAttempts(), 0);
    }
    const std::vector<OutboxEvent> events = StoredEvents();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].name, "egg_opened");
    EXPECT_EQ(events[0].parameters, "{}");
    EXPECT_EQ(events[0].userId, "0123456789abcdef0123456789abcdef");
    EXPECT_EQ(events[1].name, "level_failed");
    const nlohmann::json parameters = nlohmann::json::parse(events[1].parameters);
    EXPECT_EQ(parameters["name"], "Cave");
    // The type is checked besides the value, since JSON keeps 12.5 and an integer apart and the
    // distinction must survive storage.
    EXPECT_TRUE(parameters["playtime"].is_number_float());
    EXPECT_EQ(parameters["playtime"].get<double>(), 12.5);
    EXPECT_TRUE(parameters["level"].is_number_integer());
    EXPECT_EQ(parameters["level"].get<int64_t>(), int64_t{1} << 40);
}

// Shows that events are safe on disk once WaitUntilStored returns true, without any orderly
// shutdown: the child process is killed while its client is still alive.
TEST_F(OutboxAnalyticsClientTest, OutboxKeepsEventsOfAKilledProcess)
{
    // The pipe carries one byte from the child, sent when its events are stored, so the parent
    // knows when it may kill.
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    // The fork comes before any client exists. Only the forking thread lives on in a child, so a
    // client made earlier would be there without its worker.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0)
    {
        // The child never returns to the test runner: it logs, reports, and waits to be killed.
        OutboxAnalyticsClient client(Settings());
        client.EnableCollection(true);
        for (int i = 0; i < 3; ++i)
            client.LogEvent("portal_dark_forest_opened", {{"index", int64_t{i}}});
        const char stored = client.WaitUntilStored(10s) ? 'y' : 'n';
        (void)!write(ready[1], &stored, 1);
        for (;;)
            pause();
    }
    // With the parent's copy of the write end closed, a child that dies early ends the read with 0
    // bytes instead of leaving it blocked forever.
    close(ready[1]);
    char stored = 0;
    ASSERT_EQ(read(ready[0], &stored, 1), 1);
    close(ready[0]);
    // SIGKILL cannot be caught, so no destructor or exit handler gets a chance to write anything.
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status));
    // Checked only after the child is killed and reaped, so a failure here leaves no process
    // behind.
    ASSERT_EQ(stored, 'y');

    const std::vector<OutboxEvent> events = StoredEvents();
    ASSERT_EQ(events.size(), 3u);
    for (int i = 0; i < 3; ++i)
    {
        EXPECT_EQ(events[i].name, "portal_dark_forest_opened");
        EXPECT_EQ(nlohmann::json::parse(events[i].parameters)["index"], i);
    }
}

TEST_F(OutboxAnalyticsClientTest, FailedUploadIsRetriedAndTheAcceptedBatchLeavesTheOutbox)
{
    // The first request is answered with 503 and the second with 200, which forces exactly one
    // refusal.
    Testing::LoopbackHttpServer server({503, 200});
    // Kept outside the block because the client is gone by the time the count is compared.
    int64_t attempts = 0;
    {
        OutboxAnalyticsClient client(Settings(server.Url()));
        client.EnableCollection(true);
        client.SetUserId("0123456789abcdef0123456789abcdef");
        client.LogEvent("sword_iron_blade_sold");
        client.LogEvent("level_start", {{"name", std::string("Meadow")}});
        ASSERT_TRUE(client.WaitUntilUploaded(20s));
        attempts = client.UploadAttempts();
    }
    // The worker may take the first event alone before the second is logged, so the refused batch
    // holds one or both; either way it goes out again first, and every event is accepted once.
    const std::vector<std::string> bodies = server.Bodies();
    ASSERT_GE(bodies.size(), 2u);
    // Every attempt must have reached the server. With both events in the first batch there are
    // two bodies; with the first event alone there can be three: refused, repeated, then the
    // second event.
    EXPECT_EQ(attempts, static_cast<int64_t>(bodies.size()));
    const nlohmann::json refused = nlohmann::json::parse(bodies[0]);
    const nlohmann::json retried = nlohmann::json::parse(bodies[1]);
    ASSERT_LE(refused["events"].size(), retried["events"].size());
    for (size_t index = 0; index < refused["events"].size(); ++index)
        EXPECT_EQ(refused["events"][index], retried["events"][index]);

    // Body 0 was the refused one, so collecting starts at 1. Exactly two events in total means
    // that none was lost and none was accepted twice.
    std::vector<nlohmann::json> accepted;
    for (size_t body = 1; body < bodies.size(); ++body)
    {
        const nlohmann::json batch = nlohmann::json::parse(bodies[body]);
        for (const nlohmann::json& event : batch["events"])
            accepted.push_back(event);
    }
    ASSERT_EQ(accepted.size(), 2u);
    EXPECT_EQ(accepted[0]["name"], "sword_iron_blade_sold");
    EXPECT_EQ(accepted[1]["parameters"]["name"], "Meadow");
    EXPECT_EQ(accepted[1]["user_id"], "0123456789abcdef0123456789abcdef");
    // Accepted events must be deleted, or they would be sent again later.
    EXPECT_TRUE(StoredEvents().empty());
}

TEST_F(OutboxAnalyticsClientTest, CollectionTurnedOffStoresAndSendsNothing)
{
    Testing::LoopbackHttpServer server({200});
    {
        AnalyticsSettings settings = Settings(server.Url());
        // This setting outranks EnableCollection(true) below: the events are dropped although the
        // call asks for collection and an endpoint is there.
        settings.collectionAllowed = false;
        OutboxAnalyticsClient client(settings);
        client.EnableCollection(true);
        client.LogEvent("egg_opened");
        client.LogEvent("level_win", {{"name", std::string("Meadow")}});
        // With nothing pending the wait succeeds without a single request.
        ASSERT_TRUE(client.WaitUntilUploaded(10s));
        EXPECT_EQ(client.UploadAttempts(), 0);
    }
    EXPECT_TRUE(server.Bodies().empty());
    EXPECT_TRUE(StoredEvents().empty());
}

// Early events are discarded rather than held back: if they were kept until collection is enabled,
// two events would be stored instead of one.
TEST_F(OutboxAnalyticsClientTest, EventsBeforeCollectionIsEnabledAreDropped)
{
    {
        OutboxAnalyticsClient client(Settings());
        client.LogEvent("too_early");
        client.EnableCollection(true);
        client.LogEvent("on_time");
        ASSERT_TRUE(client.WaitUntilStored(10s));
    }
    const std::vector<OutboxEvent> events = StoredEvents();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].name, "on_time");
}

} // namespace
} // namespace Engine
