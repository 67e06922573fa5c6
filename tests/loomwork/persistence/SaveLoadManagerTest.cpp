/*
 * Pins down what the save manager writes, loads, caches and forgets, mostly by comparing exact
 * text in the preference store. Counters register themselves with the manager when created. A save
 * then turns their state into one record per counter, next to a key list for the profile and a
 * list of profiles, and a load resets the counters and hands the records back. Further tests cover
 * destroyed components, deleted profiles, unreadable records, types that cannot be written and the
 * date text by which the newest save is chosen.
 */
#include "tests/loomwork/persistence/SaveTestSupport.h"

#include "engine/records/Records.h"
#include "loomwork/persistence/NonSerializableException.h"
#include "loomwork/persistence/ProfileDate.h"

#include <gmock/gmock.h>

namespace Loomwork::Core::Testing
{
namespace
{

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::StartsWith;

// Reads the profile's key list back through the manager's own record reader. The problem text is
// dropped, so a damaged list shows up only as keys that don't match.
std::vector<std::string> ListedKeys(Engine::PreferenceStore& store, int32_t profile)
{
    std::string problem;
    return KeysData::ReadRecord(store.GetString(KeysData::GetKey(profile)), problem);
}

TEST_F(SaveFixture, KeysCarryTheProfileNumberWithAtLeastTwoDigits)
{
    struct Case
    {
        int32_t profile;
        const char* prefix;
    };
    AddCounter("inventory", 5);
    // The number is padded to two digits but not cut to them: 7 gives 07, while 123 keeps its
    // three digits.
    for (const Case& c : {Case{0, "gamedata:00:"}, Case{7, "gamedata:07:"}, Case{123, "gamedata:123:"}})
    {
        manager->Save(c.profile);
        const std::string key = std::string(c.prefix) + "inventory";
        EXPECT_EQ(Store().GetString(key), R"({"value":5,"note":""})") << key;
        EXPECT_THAT(ListedKeys(Store(), c.profile), ElementsAre(key));
        EXPECT_EQ(KeysData::GetKey(c.profile), std::string(c.prefix) + "key-references");
        EXPECT_EQ(manager->GetCurrentProfile(), c.profile);
    }
    std::string problem;
    SavesData::Profiles profiles = SavesData::ReadRecord(Store().GetString("gamedata:profiles"), problem);
    EXPECT_EQ(problem, "");
    // The three saves went to profiles 0, 7 and 123, so the list keeps an entry for each instead
    // of only the newest. The assertion stops the test before the lookup below if the list came
    // back short.
    ASSERT_EQ(profiles.size(), 3u);
    EXPECT_TRUE(ProfileDate::Parse(profiles.find(123)->second.date)) << profiles.find(123)->second.date;
}

TEST_F(SaveFixture, TwoSavesListEachKeyOnceAndCommitOnceEach)
{
    AddCounter("inventory", 1);
    AddCounter("quests", 2);
    // The commit count is compared with this starting value, so commits made during set-up don't
    // matter.
    const int before = Commits();
    manager->Save(0);
    manager->Save(0);
    EXPECT_EQ(Commits(), before + 2);
    // Comparing the whole text fixes the order as well as the absence of duplicates: quests comes
    // before inventory although it was added after it.
    EXPECT_EQ(Store().GetString("gamedata:00:key-references"),
              R"({"keys":["gamedata:00:quests","gamedata:00:inventory"]})");
}

TEST_F(SaveFixture, AfterALoadANewRegistrationGetsItsRecordAtOnceUnlessLimitedToLoads)
{
    Store().SetString("gamedata:00:chest", R"({"value":9,"note":"gold"})");
    Store().SetString("gamedata:00:player", R"({"value":4,"note":""})");
    SavedCounter* early = AddCounter("chest");
    EXPECT_EQ(early->value, 0) << "before the first load registration reads nothing";
    bool done = false;
    manager->Load(0, [&] { done = true; });
    EXPECT_TRUE(done) << "without scene saving a load completes inside Load";
    EXPECT_TRUE(SaveLoadManager::IsProfileLoaded());
    EXPECT_FALSE(SaveLoadManager::IsLoading());

    // Nothing named chest is alive during the second load, so the counter added after it can get
    // its record only through its registration.
    Engine::Object::DestroyImmediate(&early->GetGameObject());
    manager->Load(0);
    SavedCounter* late = AddCounter("chest");
    EXPECT_EQ(late->value, 9);
    EXPECT_EQ(late->note, "gold");
    // The last argument is limitOnLoad: the store holds 4 for player, but registration leaves the
    // counter at 0 until the next full load.
    SavedCounter* player = AddCounter("player", 0, 50, true);
    EXPECT_EQ(player->value, 0);
    manager->Load(0);
    EXPECT_EQ(player->value, 4) << "a full load still loads it";
}

TEST_F(SaveFixture, ALoadResetsAndLoadsLowerPrioritiesFirst)
{
    AddCounter("quests", 1);
    AddCounter("inventory", 2, 25);
    AddCounter("worlds", 3);
    manager->Save(0);
    journal.clear();
    manager->Load(0);
    // Three counters, each with one reset and one load line, make six. Saving writes no lines, and
    // the journal was cleared before the load anyway.
    ASSERT_EQ(journal.size(), 6u);
    // Only inventory has priority 25, the others have 50, so its two lines must lead. The order of
    // quests and worlds, which are equal, is left unchecked.
    EXPECT_EQ(journal[0], "reset inventory");
    EXPECT_EQ(journal[1], "load inventory");
}

TEST_F(SaveFixture, ARegistrationAgainUnderTheSameNameGetsTheVeryObjectLeftAtDestruction)
{
    manager->Load(0);
    SavedCounter* first = AddCounter("container:7", 3);
    first->note = "apples";
    Engine::Object::DestroyImmediate(&first->GetGameObject());
    const SaveData* cached = manager->GetCache().Find("container:7");
    ASSERT_NE(cached, nullptr);

    SavedCounter* again = AddCounter("container:7");
    // Tests identity and not equal content: the counter must receive the cached object itself, not
    // a copy or a record read back from text.
    EXPECT_TRUE(again->lastLoaded.SameObject(*cached));
    EXPECT_EQ(again->value, 3);
    // The manager was told of the destruction before the counter overwrote its note with
    // "destroyed", so the cached state still says apples.
    EXPECT_EQ(again->note, "apples");
    EXPECT_EQ(manager->GetStorage().size(), 1u) << "the new component took the registration over";
}

TEST_F(SaveFixture, ADestroyedComponentIsSavedWithTheStateItEndedWith)
{
    SavedCounter* door = AddCounter("door", 4);
    AddCounter("globals", 1);
    Engine::Object::DestroyImmediate(&door->GetGameObject());
    manager->Save(0);
    // The second save must write the same record again, so the ended state has to survive the
    // first save. The note reads "destroyed" because that is set after the manager was told, as
    // the counter's last step.
    manager->Save(0);
    EXPECT_EQ(Store().GetString("gamedata:00:door"), R"({"value":4,"note":"destroyed"})");
}

TEST_F(SaveFixture, PausingSavesProfileZeroWhateverIsActiveAndResumingSavesNothing)
{
    AddCounter("volume", 8);
    manager->SetCurrentProfile(3);
    const int before = Commits();
    GetWorld().NotifyApplicationPause(true);
    EXPECT_EQ(Commits(), before + 1);
    EXPECT_EQ(Store().GetString("gamedata:00:volume"), R"({"value":8,"note":""})");
    EXPECT_FALSE(Store().HasKey("gamedata:03:volume"));
    EXPECT_EQ(SaveLoadManager::ActiveProfile(), 0);
    GetWorld().NotifyApplicationPause(false);
    EXPECT_EQ(Commits(), before + 1);

    manager->SetCurrentProfile(5);
    GetWorld().NotifyApplicationQuit();
    // Counted from the same start: one commit for the pause and one for the quit. Resuming added
    // none.
    EXPECT_EQ(Commits(), before + 2);
    EXPECT_EQ(SaveLoadManager::ActiveProfile(), 0);
}

TEST_F(SaveFixture, ChangingTheProfileRaisesTheEventOnlyOnAChange)
{
    std::vector<std::pair<int32_t, int32_t>> changes;
    manager->eventOnChangeProfile.AddListener([&](int32_t from, int32_t to)
                                              { changes.emplace_back(from, to); });
    manager->SetCurrentProfile(2);
    manager->SetCurrentProfile(2);
    manager->Save(4);
    // The repeated selection of 2 adds no entry, and Save(4) goes through the same event as an
    // explicit selection, hence 2 to 4 at the end.
    EXPECT_THAT(changes, ElementsAre(std::pair(0, 2), std::pair(2, 4)));
}

TEST_F(SaveFixture, TheLastSaveIsTheLatestReadableDateAndTheFirstOfEqualOnes)
{
    struct Case
    {
        const char* record;
        int32_t last;
    };
    // Each key belongs to the value at the same position. In the first case both dates are equal
    // and 4 wins because it is listed first, though 2 is the smaller number. A date that can't be
    // read is passed over, and -1 means that no usable date is left.
    const Case cases[] = {
        {R"({"keys":[4,2],"values":[{"date":"2026-05-01T10:00:00"},{"date":"2026-05-01T10:00:00"}]})", 4},
        {R"({"keys":[4,2],"values":[{"date":"2026-05-01T10:00:00"},{"date":"2026-05-01T10:00:01"}]})", 2},
        {R"({"keys":[4,2],"values":[{"date":"yesterday"},{"date":"2025-01-01T00:00:00"}]})", 2},
        {R"({"keys":[4],"values":[{"date":""}]})", -1},
        {R"({"keys":[],"values":[]})", -1},
    };
    for (const Case& c : cases)
    {
        Store().SetString(SavesData::KEY, c.record);
        // Built after the record is stored, because the constructor is what reads it.
        SavesData saves(*manager);
        EXPECT_EQ(saves.GetLastSave(), c.last) << c.record;
    }
}

TEST_F(SaveFixture, LoadLastLoadsTheNewestProfileAndNothingWhenNoneWasSaved)
{
    bool called = false;
    manager->LoadLast([&] { called = true; });
    // With nothing to load the callback is never called, so a caller that waits for it has to
    // handle this case itself.
    EXPECT_FALSE(called);
    EXPECT_FALSE(SaveLoadManager::IsProfileLoaded());

    SavedCounter* counter = AddCounter("stats", 1);
    ProfileDate::SetClockForTesting([] { return ProfileDate{2026, 3, 1, 9, 0, 0}; });
    manager->Save(1);
    counter->value = 2;
    ProfileDate::SetClockForTesting([] { return ProfileDate{2026, 3, 1, 9, 0, 5}; });
    manager->Save(6);
    // The clock goes back a month, so profile 2 is saved last but dated earliest. The newest
    // profile is chosen by date, not by order of saving, so 6 wins and brings back the value 2.
    ProfileDate::SetClockForTesting([] { return ProfileDate{2026, 2, 1, 9, 0, 0}; });
    counter->value = 3;
    manager->Save(2);
    EXPECT_EQ(manager->GetSavesCount(), 3);
    EXPECT_EQ(manager->GetProfileInfo(6)->date, "2026-03-01T09:00:05");
    EXPECT_FALSE(manager->GetProfileInfo(9));

    manager->LoadLast([&] { called = true; });
    EXPECT_TRUE(called);
    EXPECT_EQ(SaveLoadManager::LoadedProfile(), 6);
    EXPECT_EQ(counter->value, 2);
}

// Deleting the active profile forgets what is gone but keeps the live registrations: a manager
// that registered once at start-up is still saved afterwards, and nothing destroyed comes back.
TEST_F(SaveFixture, DeletingTheActiveProfileKeepsLiveRegistrationsAndForgetsWhatIsGone)
{
    manager->Load(0);
    SavedCounter* globals = AddCounter("variables:global", 1);
    SavedCounter* chest = AddCounter("container:1", 2);
    // The chest is gone before the save, yet its record is written from the state it left behind.
    // That makes it the one thing the deletion has to forget for good.
    Engine::Object::DestroyImmediate(&chest->GetGameObject());
    manager->Save(0);
    ASSERT_TRUE(Store().HasKey("gamedata:00:container:1"));

    manager->DeleteProfile(0);
    EXPECT_FALSE(Store().HasKey("gamedata:00:container:1"));
    EXPECT_FALSE(Store().HasKey("gamedata:00:variables:global"));
    EXPECT_FALSE(Store().HasKey("gamedata:00:key-references"));
    EXPECT_EQ(manager->GetSavesCount(), 0);
    EXPECT_TRUE(manager->GetCache().Empty());

    globals->value = 8;
    // The surviving registration is enough for a new save. The key list must hold that one key,
    // since a leftover chest entry would bring the deleted record back.
    manager->Save(0);
    EXPECT_EQ(Store().GetString("gamedata:00:variables:global"), R"({"value":8,"note":""})");
    EXPECT_FALSE(Store().HasKey("gamedata:00:container:1"));
    EXPECT_THAT(ListedKeys(Store(), 0), ElementsAre("gamedata:00:variables:global"));
}

TEST_F(SaveFixture, DeletingAnotherProfileLeavesTheRegistrationsAndTheCache)
{
    AddCounter("quests", 1);
    manager->Save(1);
    // Makes 0 the active profile again, so that deleting 1 concerns a profile that is not active.
    manager->Save(0);
    manager->DeleteProfile(1);
    EXPECT_FALSE(Store().HasKey("gamedata:01:quests"));
    EXPECT_TRUE(Store().HasKey("gamedata:00:quests"));
    EXPECT_EQ(manager->GetStorage().size(), 1u);
    EXPECT_FALSE(manager->GetCache().Empty());
}

// A bad record is skipped with a warning that names its key; its component keeps the reset state
// and every other record still loads.
TEST_F(SaveFixture, ABadRecordIsSkippedAndLosesNothingElse)
{
    // One record each for text that is not JSON, a string where a number belongs, an array in
    // place of an object, and a number too large for the 32-bit field.
    const char* records[] = {"not json {", R"({"value":"seven"})", "[1,2]", R"({"value":1e99})"};
    for (const char* record : records)
    {
        SavedCounter* bad = AddCounter("bad", 5);
        SavedCounter* good = AddCounter("good", 0);
        Store().SetString("gamedata:00:bad", record);
        Store().SetString("gamedata:00:good", R"({"value":3,"note":"ok"})");
        CapturedLog().Clear();
        manager->Load(0);
        EXPECT_EQ(bad->value, 0) << record;
        EXPECT_EQ(good->value, 3) << record;
        EXPECT_TRUE(
            CapturedLog().Contains(Engine::LogLevel::Warning, "Save record gamedata:00:bad is skipped"))
            << record;
        // Both names are used again in the next round, so these counters have to go before new
        // ones register under them.
        Engine::Object::DestroyImmediate(&bad->GetGameObject());
        Engine::Object::DestroyImmediate(&good->GetGameObject());
    }
}

TEST_F(SaveFixture, AProfileListWithUnequalKeysAndValuesKeepsOnlyCompletePairs)
{
    std::string problem;
    SavesData::Profiles profiles =
        SavesData::ReadRecord(R"({"keys":[0,1,2],"values":[{"date":"2026-01-01T00:00:00"}]})", problem);
    ASSERT_EQ(profiles.size(), 1u);
    EXPECT_EQ(profiles.begin()->first, 0);
    EXPECT_THAT(problem, HasSubstr("only the complete pairs are kept"));

    // The surplus can be on either side: here a second date has no key and is dropped.
    profiles = SavesData::ReadRecord(R"({"keys":[0],"values":[{"date":"x"},{"date":"y"}]})", problem);
    EXPECT_EQ(profiles.size(), 1u);
    profiles = SavesData::ReadRecord("garbage", problem);
    EXPECT_TRUE(profiles.empty());
    EXPECT_NE(problem, "");

    Store().SetString(SavesData::KEY, R"({"keys":[3,4],"values":[{"date":"2026-01-01T00:00:00"}]})");
    CapturedLog().Clear();
    SavesData saves(*manager);
    EXPECT_EQ(saves.GetSavesCount(), 1);
    EXPECT_TRUE(CapturedLog().Contains(Engine::LogLevel::Warning, "gamedata:profiles"));
}

TEST_F(SaveFixture, AnUnwritableSaveDataTypeStopsTheSaveBeforeAnythingIsStagedOrCommitted)
{
    AddCounter("inventory", 1);
    SavedCounter* broken = AddCounter("broken", 2);
    // From now on GetSaveData returns a record without a Reflect declaration, while the counter
    // still reports CounterRecord as its type. The failure therefore comes from the data itself.
    broken->unmarked = true;
    const int before = Commits();
    try
    {
        manager->Save(0);
        FAIL() << "the save went through";
    }
    catch (const NonSerializableException& error)
    {
        EXPECT_THAT(error.what(), StartsWith("Unable to serialize: Loomwork::Core::Testing::UnmarkedRecord"));
        EXPECT_THAT(error.what(), HasSubstr("serializable"));
    }
    // Inventory could have been written, but its record must be missing too: one bad component
    // stops the whole save, not just its own part.
    EXPECT_FALSE(Store().HasKey("gamedata:profiles"));
    EXPECT_FALSE(Store().HasKey("gamedata:00:inventory"));
    EXPECT_FALSE(Store().HasKey("gamedata:00:key-references"));
    EXPECT_EQ(Commits(), before);

    // A profile list from an earlier save is left exactly as it was.
    broken->unmarked = false;
    manager->Save(0);
    const std::string listed = Store().GetString("gamedata:profiles");
    broken->unmarked = true;
    EXPECT_THROW(manager->Save(0), NonSerializableException);
    EXPECT_EQ(Store().GetString("gamedata:profiles"), listed);
}

// A plain TEST, because the date text needs neither a world nor a manager.
TEST(ProfileDateText, ReadsBackWhatItWritesAndNothingElse)
{
    ProfileDate date{2026, 12, 24, 13, 5, 9};
    EXPECT_EQ(date.ToText(), "2026-12-24T13:05:09");
    EXPECT_EQ(ProfileDate::Parse(date.ToText()), date);
    // In order: empty text, a space in place of the T, month 13, hour 24, no seconds, a letter in
    // the year, and a trailing Z.
    for (const char* bad : {"", "2026-12-24 13:05:09", "2026-13-24T13:05:09", "2026-12-24T24:00:00",
                            "2026-12-24T13:05", "20x6-12-24T13:05:09", "2026-12-24T13:05:09Z"})
    {
        EXPECT_FALSE(ProfileDate::Parse(bad)) << bad;
    }
    EXPECT_LT(*ProfileDate::Parse("2026-12-24T13:05:09"), *ProfileDate::Parse("2026-12-24T13:05:10"));
}

} // namespace
} // namespace Loomwork::Core::Testing
