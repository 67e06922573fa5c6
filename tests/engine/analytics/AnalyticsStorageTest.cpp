/*
 * Exercises the pieces beneath the analytics client one at a time: the endpoint check, the install
 * id, the settings read from preferences and the SQLite outbox. The id and settings tests use an
 * in-memory preference store, while the outbox tests work on real files in a temporary directory.
 * No test here sends anything over the network.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include "engine/analytics/AnalyticsInstallId.h"
#include "engine/analytics/AnalyticsOutbox.h"
#include "engine/analytics/AnalyticsSettings.h"
#include "engine/analytics/AnalyticsUploader.h"
#include "engine/prefs/MemoryPreferenceStore.h"
#include "tests/engine/content/TempDirectory.h"

namespace Engine
{
namespace
{

TEST(AnalyticsEndpoint, OnlyHttpsOrLoopbackHttpMayBeUsed)
{
    struct Case
    {
        const char* endpoint;
        bool allowed;
    };
    const Case cases[] = {
        {"https://collect.example.org/v1/events", true},
        {"HTTPS://collect.example.org", true},
        {"http://127.0.0.1:8080/events", true},
        {"http://localhost/events", true},
        {"http://[::1]:9000/", true},
        {"http://collect.example.org/events", false},
        {"http://127.0.0.1.example.org/", false},
        {"http://127.1.2.3:81/", true},
        {"http://user@collect.example.org/", false},
        {"ftp://collect.example.org/", false},
        {"file:///etc/passwd", false},
        {"collect.example.org", false},
        {"https://", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(AnalyticsUploader::EndpointProblem(c.endpoint).empty(), c.allowed) << c.endpoint;
}

TEST(AnalyticsInstallId, IsMadeOnceKeptInTheStoreAndRandomPerInstall)
{
    MemoryPreferenceStore store;
    const std::string id = AnalyticsInstallId::Get(store);
    EXPECT_TRUE(AnalyticsInstallId::IsWellFormed(id)) << id;
    EXPECT_EQ(store.GetString(AnalyticsInstallId::KEY), id);
    // The second call must return the stored id; a new one on each call would make one install
    // look like many.
    EXPECT_EQ(AnalyticsInstallId::Get(store), id);

    MemoryPreferenceStore other;
    EXPECT_NE(AnalyticsInstallId::Get(other), id);

    // A damaged value is replaced rather than sent.
    store.SetString(AnalyticsInstallId::KEY, "serial-ABC");
    EXPECT_TRUE(AnalyticsInstallId::IsWellFormed(AnalyticsInstallId::Get(store)));
}

// With nothing stored, collection is allowed and the endpoint is empty. The outbox path takes the
// store's folder and stem, so preferences.sqlite3 leads to preferences.analytics.sqlite3.
TEST(AnalyticsSettings, ReadThePlayersChoicesAndPlaceTheOutboxBesideTheStore)
{
    MemoryPreferenceStore store;
    AnalyticsSettings settings =
        AnalyticsSettings::FromPreferences(store, "/data/quillmark/preferences.sqlite3");
    EXPECT_TRUE(settings.collectionAllowed);
    EXPECT_TRUE(settings.endpoint.empty());
    EXPECT_EQ(settings.outboxPath, "/data/quillmark/preferences.analytics.sqlite3");

    store.SetString(AnalyticsSettings::KEY_COLLECTION, "off");
    store.SetString(AnalyticsSettings::KEY_ENDPOINT, "https://collect.example.org");
    settings = AnalyticsSettings::FromPreferences(store, "/data/quillmark/preferences.sqlite3");
    EXPECT_FALSE(settings.collectionAllowed);
    EXPECT_EQ(settings.endpoint, "https://collect.example.org");
}

TEST(AnalyticsOutbox, StoresHostileTextAsDataAndRemovesOnlyThroughTheGivenId)
{
    Testing::TempDirectory directory;
    auto opened = AnalyticsOutbox::Open(directory / "outbox.sqlite3");
    ASSERT_TRUE(opened.outbox) << opened.error;
    AnalyticsOutbox& outbox = *opened.outbox;
    // This text would end a quoted SQL literal if it were pasted into a statement; reading it back
    // unchanged shows it was stored as a plain value.
    const std::string hostile = "x'); DROP TABLE events; --";
    std::vector<OutboxEvent> events(3);
    events[0].name = hostile;
    events[1].name = "b";
    events[2].name = "b";
    ASSERT_TRUE(outbox.Append(events));

    const std::vector<OutboxEvent> oldest = outbox.Oldest(2);
    ASSERT_EQ(oldest.size(), 2u);
    EXPECT_EQ(oldest[0].name, hostile);
    const std::vector<AnalyticsOutbox::EventCount> counts = outbox.CountByName();
    ASSERT_EQ(counts.size(), 2u);
    // Names come with the highest count first: b was stored twice, the other name once.
    EXPECT_EQ(counts[0].name, "b");
    EXPECT_EQ(counts[0].count, 2);

    // Removal includes the given id and everything older, so passing the second of three events
    // leaves one.
    ASSERT_TRUE(outbox.RemoveThrough(oldest[1].id));
    EXPECT_EQ(outbox.Count(), 1);
}

TEST(AnalyticsOutbox, RefusesAnotherProgramsDatabaseAndLeavesItAlone)
{
    Testing::TempDirectory directory;
    const std::filesystem::path path = directory / "other.sqlite3";
    sqlite3* db = nullptr;
    sqlite3_open(path.string().c_str(), &db);
    sqlite3_exec(db, "CREATE TABLE notes (text TEXT)", nullptr, nullptr, nullptr);
    sqlite3_close(db);
    // The size is taken after closing, once the table is on disk, so a later difference could only
    // come from the refused opens.
    const auto size = std::filesystem::file_size(path);

    EXPECT_FALSE(AnalyticsOutbox::Open(path).outbox);
    EXPECT_FALSE(AnalyticsOutbox::OpenForReading(path).outbox);
    // Opening for reading must fail on a missing file without creating it.
    EXPECT_FALSE(AnalyticsOutbox::OpenForReading(directory / "absent.sqlite3").outbox);
    EXPECT_FALSE(std::filesystem::exists(directory / "absent.sqlite3"));
    EXPECT_EQ(std::filesystem::file_size(path), size);
}

} // namespace
} // namespace Engine
