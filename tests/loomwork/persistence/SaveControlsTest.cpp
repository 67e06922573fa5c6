/*
 * Drives the save, load, delete and profile-selection actions and the has-save condition through
 * real components in a test world. The fixture's helpers put each control on its own object,
 * gather actions into a foreground list and run it. The tests then read the preference store, a
 * counter's value or the manager to see what the list did. Some effects show as soon as Execute
 * returns, others only after frames are stepped, so the place of each Step call is part of what is
 * tested.
 */
#include "tests/loomwork/persistence/SaveTestSupport.h"

#include "loomwork/core/actions/Actions.h"
#include "loomwork/core/actions/IActionsList.h"
#include "loomwork/persistence/ActionCurrentProfile.h"
#include "loomwork/persistence/ActionDeleteProfile.h"
#include "loomwork/persistence/ActionLoadGame.h"
#include "loomwork/persistence/ActionLoadLastGame.h"
#include "loomwork/persistence/ActionSaveGame.h"
#include "loomwork/persistence/ConditionHasSaveGame.h"

namespace Loomwork::Core::Testing
{
namespace
{

class SaveControlsTest : public SaveFixture
{
protected:
    template <class Control> Control* Make() { return Create("Control")->AddComponent<Control>(); }

    // A foreground list of the given actions, as a save or load button runs it.
    Actions* Foreground(std::initializer_list<IAction*> entries)
    {
        auto* actions = Create("Actions")->AddComponent<Actions>();
        for (IAction* action : entries)
            actions->GetActionsList()->actions.emplace_back(action);
        // A list in the foreground is what raises IS_BLOCKING_ACTION_RUNNING, which the tests
        // expect to be false again once the list has ended.
        actions->runInBackground = false;
        return actions;
    }

    // The profile is a float because the condition takes one; this lets a test pass 1.9 and see it
    // treated as profile 1.
    bool HasSave(float profile)
    {
        auto* condition = Make<ConditionHasSaveGame>();
        condition->profile.value = profile;
        return condition->Check(ICondition::Target{});
    }
};

TEST_F(SaveControlsTest, SaveWritesTheChosenProfileAndHoldsTheListOneFrame)
{
    SavedCounter* counter = AddCounter("coins", 3);
    auto* saveCurrent = Make<ActionSaveGame>();
    auto* saveThird = Make<ActionSaveGame>();
    // With useCurrentProfile off, selectProfile decides. The other action keeps its defaults and
    // so follows the manager's current profile, 2.
    saveThird->useCurrentProfile = false;
    saveThird->selectProfile = 3;
    manager->SetCurrentProfile(2);

    Actions* list = Foreground({saveCurrent, saveThird});
    list->Execute();
    EXPECT_EQ(Store().GetString("gamedata:02:coins"), R"({"value":3,"note":""})");
    EXPECT_FALSE(Store().HasKey("gamedata:03:coins")) << "the second save waits for the frame after";
    // Changed between the two saves: profile 2 already holds 3, so a 4 in profile 3 shows that its
    // save read the counter later and not during Execute.
    counter->value = 4;
    Step();
    EXPECT_FALSE(Store().HasKey("gamedata:03:coins"));
    Step(5);
    EXPECT_EQ(Store().GetString("gamedata:03:coins"), R"({"value":4,"note":""})");
    EXPECT_FALSE(Actions::IS_BLOCKING_ACTION_RUNNING);
}

TEST_F(SaveControlsTest, LoadWaitsForTheLoadAndLoadsTheChosenProfile)
{
    SavedCounter* counter = AddCounter("coins", 8);
    manager->Save(5);
    // Moves the live value away from the saved 8, so the 8 expected below can only come from the
    // load.
    counter->value = 1;
    auto* load = Make<ActionLoadGame>();
    load->useCurrentProfile = false;
    load->selectProfile = 5;
    Actions* list = Foreground({load});
    list->Execute();
    EXPECT_EQ(counter->value, 8);
    Step(2);
    EXPECT_TRUE(load->complete);
    EXPECT_FALSE(Actions::IS_BLOCKING_ACTION_RUNNING);
}

TEST_F(SaveControlsTest, LoadLastLoadsTheNewestProfileAndFinishesAtOnceWhenNoneWasSaved)
{
    SavedCounter* counter = AddCounter("coins", 2);
    auto* loadLast = Make<ActionLoadLastGame>();
    Actions* list = Foreground({loadLast});
    list->Execute();
    Step(2);
    EXPECT_FALSE(Actions::IS_BLOCKING_ACTION_RUNNING) << "nothing to load: the list does not wait for ever";
    EXPECT_EQ(counter->value, 2);

    manager->Save(4);
    counter->value = 0;
    // The same list runs a second time, now with profile 4 saved, so an earlier run that found
    // nothing must not keep it from working.
    list->Execute();
    Step(2);
    EXPECT_EQ(counter->value, 2);
    EXPECT_TRUE(loadLast->complete);
    EXPECT_FALSE(Actions::IS_BLOCKING_ACTION_RUNNING);
}

TEST_F(SaveControlsTest, HasSaveGameFollowsSavesAndDeletesAndRoundsTheProfileDown)
{
    AddCounter("coins", 1);
    EXPECT_FALSE(HasSave(1)) << "never saved";
    manager->Save(1);
    EXPECT_TRUE(HasSave(1));
    // 1.9 becomes 1, which has a save. Rounding to the nearest number would give 2, which has
    // none, as the next check shows.
    EXPECT_TRUE(HasSave(1.9f));
    EXPECT_FALSE(HasSave(2));

    auto* remove = Make<ActionDeleteProfile>();
    remove->profile = 1;
    Foreground({remove})->Execute();
    EXPECT_FALSE(HasSave(1)) << "deleted since the game started";
}

TEST_F(SaveControlsTest, CurrentProfileActionSelectsTheProfileLaterSavesUse)
{
    AddCounter("coins", 6);
    auto* select = Make<ActionCurrentProfile>();
    select->profile = 7;
    // The order in the list matters: the selection has to take effect before the save asks for the
    // current profile. No frame is stepped, so both run inside Execute.
    Foreground({select, Make<ActionSaveGame>()})->Execute();
    EXPECT_EQ(manager->GetCurrentProfile(), 7);
    EXPECT_EQ(Store().GetString("gamedata:07:coins"), R"({"value":6,"note":""})");
}

} // namespace
} // namespace Loomwork::Core::Testing
