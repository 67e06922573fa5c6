/*
 * Checks how profile labels turn a profile number and a save date into text. The first two tests
 * feed the formatter tables of patterns with their expected output. The fixture then fixes the
 * clock, so that each save carries a known date, and builds labels whose texts must follow saves
 * of their own profile only.
 */
#include "tests/loomwork/persistence/SaveTestSupport.h"

#include "engine/ui/Text.h"
#include "loomwork/persistence/GameProfileUI.h"
#include "loomwork/persistence/ProfileDate.h"
#include "loomwork/persistence/ProfileLabelFormat.h"

namespace Loomwork::Core::Testing
{
namespace
{

constexpr ProfileDate SAVED_AT{2026, 12, 24, 13, 5, 36};

TEST(ProfileLabelFormatTest, OnlyTheDocumentedPlaceholdersAreReplaced)
{
    struct Case
    {
        const char* format;
        int32_t number;
        const char* shown;
    };
    // A run of zeros gives the least number of digits, not counting the sign: 3 becomes 03, 123
    // stays whole and -4 becomes -04. In "{1} {0:000} {{0}" only the two {0} forms are replaced,
    // so a doubled brace is no escape and the first one stays as text.
    for (const Case& c :
         {Case{"{0:00}", 3, "03"}, Case{"{0:00}", 123, "123"}, Case{"Slot {0}", 3, "Slot 3"},
          Case{"no number", 3, "no number"}, Case{"{1} {0:000} {{0}", 7, "{1} 007 {7"},
          Case{"%s%n {0:x} {:}", 2, "%s%n {0:x} {:}"}, Case{"{0:00}", -4, "-04"}, Case{"{0:", 5, "{0:"}})
        EXPECT_EQ(ProfileLabelFormat::Number(c.format, c.number), c.shown) << c.format;
}

TEST(ProfileLabelFormatTest, DateFieldsAreReplacedAndQuotedAndOtherTextIsKept)
{
    struct Case
    {
        const char* format;
        const char* shown;
    };
    // A single letter prints without padding, so minute 5 is "5" for m and "05" for mm. Quotes
    // keep letters literal, two quotes in a row give one, and an unclosed quote runs to the end.
    for (const Case& c : {Case{"dd/MM/yyyy HH:mm", "24/12/2026 13:05"},
                          Case{"d.M.yy H:m:ss", "24.12.26 13:5:36"}, Case{"'Saved' dd", "Saved 24"},
                          Case{"HH'h'mm ''", "13h05 '"}, Case{"%n {0} #", "%n {0} #"}, Case{"'open", "open"}})
        EXPECT_EQ(ProfileLabelFormat::Date(c.format, SAVED_AT), c.shown) << c.format;
}

class GameProfileUITest : public SaveFixture
{
protected:
    void SetUp() override
    {
        SaveFixture::SetUp();
        ProfileDate::SetClockForTesting([] { return SAVED_AT; });
    }

    GameProfileUI* MakeLabel(float profile)
    {
        Engine::GameObject* object = Create("Profile label");
        object->SetActive(false);
        auto* label = object->AddComponent<GameProfileUI>();
        label->profile.value = profile;
        number = Create("Number")->AddComponent<Engine::Text>();
        date = Create("Date")->AddComponent<Engine::Text>();
        date->SetText("never");
        label->textProfile = number;
        label->textDate = date;
        object->SetActive(true);
        Step();
        return label;
    }

    Engine::Text* number = nullptr;
    Engine::Text* date = nullptr;
};

TEST_F(GameProfileUITest, ShowsItsProfileAndRefreshesOnlyOnThatProfilesSave)
{
    AddCounter("coins", 1);
    // The profile is held as a float; 2.4 must act as profile 2 both in the number shown and in
    // matching saves.
    MakeLabel(2.4f);
    EXPECT_EQ(number->GetText(), "02");
    EXPECT_EQ(date->GetText(), "never") << "a profile never saved leaves the date as it is";

    manager->Save(1);
    EXPECT_EQ(date->GetText(), "never") << "another profile's save is ignored";
    manager->Save(2);
    EXPECT_EQ(date->GetText(), "24/12/2026 13:05");
}

TEST_F(GameProfileUITest, ALabelMadeAfterASaveShowsItsDateAndADestroyedLabelIsNotCalled)
{
    manager->Save(1);
    GameProfileUI* label = MakeLabel(1);
    EXPECT_EQ(date->GetText(), "24/12/2026 13:05");
    // The changed format would produce a different text, so a save that still reached the
    // destroyed label would show up in the date.
    label->formatDate = "{0} %s";
    Engine::Object::DestroyImmediate(&label->GetGameObject());
    manager->Save(1);
    EXPECT_EQ(date->GetText(), "24/12/2026 13:05");
}

} // namespace
} // namespace Loomwork::Core::Testing
