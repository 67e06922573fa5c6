/*
 * Checks how the analytics manager starts up and what it passes on to the installed client. A test
 * installs a stub client first, then lets Ready fetch the manager and step the world until the
 * availability check has been handled, and finally reads the events the stub recorded. Events
 * logged before that point are dropped and not queued. The last test reaches the manager through
 * an action list instead of calling it directly.
 */
#include <gtest/gtest.h>

#include "engine/analytics/Analytics.h"
#include "engine/analytics/AnalyticsInstallId.h"
#include "engine/analytics/StubAnalyticsClient.h"
#include "engine/prefs/Preferences.h"
#include "game/AnalyticsManager.h"
#include "game/LogEventAction.h"
#include "loomwork/core/actions/IActionsList.h"
#include "tests/support/WorldFixture.h"

namespace Quillmark
{
namespace
{

using Engine::AnalyticsParameters;
using Engine::AnalyticsStatus;
using Engine::StubAnalyticsClient;

class AnalyticsManagerTest : public Engine::Testing::WorldFixture
{
protected:
    StubAnalyticsClient& InstallStub(AnalyticsStatus status, bool resolveAtOnce = true)
    {
        auto stub = std::make_unique<StubAnalyticsClient>(status, resolveAtOnce);
        // Taken before the move: moving the unique_ptr hands over ownership but leaves the stub at
        // the same address, so the reference holds for as long as the installed client lives.
        StubAnalyticsClient& client = *stub;
        Engine::Analytics::Install(std::move(stub));
        return client;
    }
    // The manager with its check answered and handled.
    AnalyticsManager& Ready()
    {
        // Tests that need a client call InstallStub before this, as the check runs against
        // whatever is installed; with none, initialisation fails.
        AnalyticsManager* manager = AnalyticsManager::Instance();
        Step(2);
        return *manager;
    }
    // Keeps the order in which the events were logged and leaves out their parameters.
    static std::vector<std::string> Names(const StubAnalyticsClient& client)
    {
        std::vector<std::string> names;
        for (const auto& event : client.Events())
            names.push_back(event.name);
        return names;
    }
};

TEST_F(AnalyticsManagerTest, AvailableClientIsSetUpInOrderWithTheInstallId)
{
    StubAnalyticsClient& client = InstallStub(AnalyticsStatus::Available);
    AnalyticsManager& manager = Ready();
    EXPECT_TRUE(manager.IsInitialized());
    EXPECT_EQ(client.ChecksStarted(), 1);
    EXPECT_TRUE(client.collectionEnabled);
    // The id sent to the client has to be the one kept in the preferences, not a fresh one made
    // for this call.
    EXPECT_EQ(client.userId, Engine::Preferences::Store().GetString(Engine::AnalyticsInstallId::KEY));
    EXPECT_TRUE(Engine::AnalyticsInstallId::IsWellFormed(client.userId));
    EXPECT_EQ(client.sessionTimeout, std::chrono::seconds(300));
}

TEST_F(AnalyticsManagerTest, EventBeforeInitialisationIsLostAlsoAfterItSucceeds)
{
    // With resolveAtOnce false the check stays open until ResolveCheck, which gives the test a
    // stretch of frames without an answer.
    StubAnalyticsClient& client = InstallStub(AnalyticsStatus::Available, false);
    AnalyticsManager* manager = AnalyticsManager::Instance();
    manager->LogEvent("egg_opened");
    Step(2);
    client.ResolveCheck();
    // The check has its answer here, but no frame has run since, so the manager has not handled it
    // and this event is lost too.
    manager->LogEvent("sword_iron_blade_sold");
    Step(2);
    ASSERT_TRUE(manager->IsInitialized());
    manager->LogEvent("swords_unequipped_sold");
    EXPECT_EQ(Names(client), std::vector<std::string>{"swords_unequipped_sold"});
}

TEST_F(AnalyticsManagerTest, UnavailableClientLogsTheStatusOnceAndDropsEverything)
{
    StubAnalyticsClient& client = InstallStub(AnalyticsStatus::OutboxUnavailable);
    AnalyticsManager& manager = Ready();
    manager.LogEvent("egg_opened");
    manager.LogLevelStartEvent("Meadow");
    // Ten more frames give a retry or a repeated message the chance to show up; the counts below
    // must still be one.
    Step(10);
    EXPECT_FALSE(manager.IsInitialized());
    EXPECT_FALSE(client.collectionEnabled);
    EXPECT_TRUE(client.Events().empty());
    EXPECT_EQ(CapturedLog().CountContaining("Analytics initialisation failed: outbox unavailable"), 1u);
    EXPECT_EQ(client.ChecksStarted(), 1);
}

TEST_F(AnalyticsManagerTest, WithoutAnInstalledClientTheInitialisationFails)
{
    AnalyticsManager& manager = Ready();
    EXPECT_FALSE(manager.IsInitialized());
    EXPECT_TRUE(
        CapturedLog().Contains(Engine::LogLevel::Error, "Analytics initialisation failed: no client"));
}

TEST_F(AnalyticsManagerTest, NamePartsAreLowerCaseWithUnderscores)
{
    EXPECT_EQ(AnalyticsManager::PetEquippedEvent("Fire Fox"), "pet_fire_fox_equipped");
    EXPECT_EQ(AnalyticsManager::PortalOpenedEvent("Dark Forest"), "portal_dark_forest_opened");
    // Spaces are replaced one for one and not merged, so the two spaces in this name become two
    // underscores.
    EXPECT_EQ(AnalyticsManager::SwordEquippedEvent("Iron  Blade"), "sword_iron__blade_equipped");
    EXPECT_EQ(AnalyticsManager::SwordSoldEvent("RUBY"), "sword_ruby_sold");

    StubAnalyticsClient& client = InstallStub(AnalyticsStatus::Available);
    Ready().LogEvent(AnalyticsManager::PetEquippedEvent("Fire Fox"));
    ASSERT_EQ(client.Events().size(), 1u);
    EXPECT_EQ(client.Events()[0].name, "pet_fire_fox_equipped");
    // An event logged by name alone is told apart from one sent with a parameter list.
    EXPECT_FALSE(client.Events()[0].withParameters);
}

TEST_F(AnalyticsManagerTest, MilestoneEventsCarryTheirParametersInOrderAndType)
{
    StubAnalyticsClient& client = InstallStub(AnalyticsStatus::Available);
    AnalyticsManager& manager = Ready();
    manager.LogLevelStartEvent("Meadow");
    manager.LogLevelWinEvent("Meadow");
    manager.LogLevelFailedEvent("Cave", 12.5f);
    manager.LogTalentUnlockedEvent("Swift Feet");
    manager.LogEquipmentUpgradedEvent("Iron Blade", 7);

    using P = AnalyticsParameters;
    // The comparison covers order and value type as well: the float playtime arrives as a double
    // and the level as a 64-bit integer. 12.5 has an exact binary form, so the widened float
    // equals the literal.
    const std::vector<std::pair<std::string, P>> expected = {
        {"level_start", P{{"name", std::string("Meadow")}}},
        {"level_win", P{{"name", std::string("Meadow")}}},
        {"level_failed", P{{"name", std::string("Cave")}, {"playtime", 12.5}}},
        {"talent_unlocked", P{{"name", std::string("Swift Feet")}}},
        {"equipment_upgraded", P{{"name", std::string("Iron Blade")}, {"level", int64_t{7}}}},
    };
    // Stops the test on a wrong count, since the loop below indexes the recorded events by the
    // expected ones.
    ASSERT_EQ(client.Events().size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i)
    {
        EXPECT_EQ(client.Events()[i].name, expected[i].first);
        EXPECT_EQ(client.Events()[i].parameters, expected[i].second) << expected[i].first;
    }
}

// In a list: the named events go out, and an empty name stops the list with the error.
TEST_F(AnalyticsManagerTest, LogEventActionSendsItsEventAndAnEmptyNameStopsTheList)
{
    StubAnalyticsClient& client = InstallStub(AnalyticsStatus::Available);
    Ready();
    Engine::GameObject* object = Create("Tutorial");
    auto action = [&](std::string name)
    {
        auto* logEvent = object->AddComponent<LogEventAction>();
        logEvent->eventName = std::move(name);
        return Engine::Ref<Loomwork::Core::IAction>(logEvent);
    };
    auto* list = object->AddComponent<Loomwork::Core::IActionsList>();
    // Positions count from zero, so the empty name is at position 1, and the third action shows
    // that nothing after it runs.
    list->actions = {action("tutorial_done"), action(""), action("never_sent")};
    list->Execute({}, nullptr, {});
    Step(2);

    EXPECT_EQ(Names(client), std::vector<std::string>{"tutorial_done"});
    EXPECT_TRUE(CapturedLog().Contains(Engine::LogLevel::Error,
                                       "The action at position 1 failed and its list stops here: Event "
                                       "couldn't be an empty"));
    EXPECT_FALSE(list->isExecuting);
}

} // namespace
} // namespace Quillmark
