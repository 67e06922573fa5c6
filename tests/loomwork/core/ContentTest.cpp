/*
 * Checks that databases and scenes written as JSON files load into working objects. The database
 * tests write an asset under the path derived from its type name and compare the shared instance,
 * a private copy and the defaults used when no asset exists. The scene tests write a scene named
 * Demo, load it through the scene manager and then run it, which shows that references and hook
 * bindings were connected. Files have to be written before the load call that reads them.
 */
#include <gtest/gtest.h>

#include "engine/scene/Scene.h"
#include "loomwork/core/actions/ActionWait.h"
#include "loomwork/core/conditions/Conditions.h"
#include "loomwork/core/services/DatabaseGeneral.h"
#include "tests/loomwork/core/CoreContentFixture.h"

namespace Loomwork::Core::Testing
{
namespace
{

class DatabaseTest : public CoreContentFixture
{
};

TEST_F(DatabaseTest, LoadsTheAssetNamedAfterTheDatabaseType)
{
    // Both values differ from the defaults checked in the next test, so a load that ignored the
    // file would be noticed.
    Write("Loomwork/Databases/DatabaseGeneral.asset.json",
          R"({"type": "Loomwork.Core.DatabaseGeneral", "generalRenderMode": 2, "saveScenes": false})");

    DatabaseGeneral* settings = DatabaseGeneral::Load();

    ASSERT_NE(settings, nullptr);
    EXPECT_EQ(settings->generalRenderMode, DatabaseGeneral::GENERAL_SCREEN_SPACE::WorldSpaceCamera);
    EXPECT_FALSE(settings->saveScenes);
    EXPECT_EQ(IDatabase::LoadDatabase<DatabaseGeneral>(), settings) << "one shared database";

    // The copy belongs to the caller. It is changed below to check that it shares no state with
    // the common instance.
    std::unique_ptr<DatabaseGeneral> copy = IDatabase::LoadDatabaseCopy<DatabaseGeneral>();
    ASSERT_NE(copy, nullptr);
    copy->saveScenes = true;
    EXPECT_FALSE(settings->saveScenes) << "a copy never touches the shared one";
}

TEST_F(DatabaseTest, MissingAssetGivesAnEmptyDatabaseUnlessOnlyLoading)
{
    // With true the call only looks for an asset and gives null when there is none. It is asked
    // first, before Load makes an empty database.
    EXPECT_EQ(IDatabase::LoadDatabase<DatabaseGeneral>(true), nullptr);
    DatabaseGeneral* settings = DatabaseGeneral::Load();
    ASSERT_NE(settings, nullptr);
    EXPECT_TRUE(settings->saveScenes);
    EXPECT_EQ(settings->generalRenderMode, DatabaseGeneral::GENERAL_SCREEN_SPACE::ScreenSpaceOverlay);
    // The database made for the missing asset is kept, so a second load returns the same object
    // and not another empty one.
    EXPECT_EQ(DatabaseGeneral::Load(), settings);
    EXPECT_NE(IDatabase::LoadDatabaseCopy<DatabaseGeneral>(), nullptr);
}

TEST_F(DatabaseTest, AssetFileNames)
{
    // The namespaces are cut off: "Loomwork.Core.DatabaseGeneral" becomes "DatabaseGeneral", and
    // true adds ".asset". A name without dots, such as "Plain", is kept whole.
    EXPECT_EQ(IDatabase::GetAssetFilename("Loomwork.Core.DatabaseGeneral", false), "DatabaseGeneral");
    EXPECT_EQ(IDatabase::GetAssetFilename("Loomwork.Core.DatabaseGeneral", true), "DatabaseGeneral.asset");
    EXPECT_EQ(IDatabase::GetAssetFilename("Plain", true), "Plain.asset");
    EXPECT_EQ(IDatabase::GetAssetFilename<DatabaseGeneral>(false), "DatabaseGeneral");
    EXPECT_EQ(IDatabase::ResourcePath("Loomwork.Core.DatabaseGeneral"), "Loomwork/Databases/DatabaseGeneral");
}

class CoreSceneContentTest : public CoreContentFixture
{
};

// A designer-built list in a scene file: a trigger-less Actions whose list waits, and whose finish
// hook is bound to another Actions.
TEST_F(CoreSceneContentTest, ActionListsAndConditionsLoadByTypeNameAndRun)
{
    // References go by id and may point forward: the finish hook of "open" names "close", which
    // belongs to a later object. The "always" list has no conditions and therefore passes.
    WriteDemo(R"([
      {"id": "door", "name": "Door", "components": [
        {"type": "Loomwork.Core.ActionWait", "id": "wait", "waitTime": 0.25},
        {"type": "Loomwork.Core.IActionsList", "id": "list", "actions": [{"ref": "wait"}, null]},
        {"type": "Loomwork.Core.Actions", "id": "open", "actionsList": {"ref": "list"}, "runInBackground": false,
         "onFinish": [{"target": {"ref": "close"}, "method": "Execute"}]}]},
      {"id": "other", "name": "Other", "components": [
        {"type": "Loomwork.Core.IActionsList", "id": "closeList"},
        {"type": "Loomwork.Core.Actions", "id": "close", "actionsList": {"ref": "closeList"}},
        {"type": "Loomwork.Core.IConditionsList", "id": "always"},
        {"type": "Loomwork.Core.Clause", "id": "clause", "description": "Open the door",
         "conditionsList": {"ref": "always"}, "actions": {"ref": "open"}},
        {"type": "Loomwork.Core.Conditions", "id": "choice", "clauses": [{"ref": "clause"}]}]}
    ])");
    Engine::Scene* scene = GetWorld().GetSceneManager().LoadScene("Demo");
    // If the load fails, the first log line becomes the test message. The log is tested for
    // emptiness first because front() must not be called on an empty container.
    ASSERT_NE(scene, nullptr) << (CapturedLog().Entries().empty() ? ""
                                                                  : CapturedLog().Entries().front().line);
    // Root objects are expected in the order of the file's array, so index 0 is the door.
    Engine::GameObject* door = scene->GetRootGameObjects()[0];
    Engine::GameObject* other = scene->GetRootGameObjects()[1];
    auto* open = door->GetComponent<Actions>();
    auto* close = other->GetComponent<Actions>();
    ASSERT_NE(open, nullptr);
    ASSERT_EQ(open->actionsList.Get(), door->GetComponent<IActionsList>())
        << "the file's list, not a new one";
    // The null entry in the file is kept as an empty slot, which makes the size 2 and not 1.
    ASSERT_EQ(open->actionsList->actions.size(), 2u);
    EXPECT_EQ(open->actionsList->actions[0].Get(), door->GetComponent<ActionWait>());
    EXPECT_FALSE(open->runInBackground);
    int closed = 0;
    close->onExecute.AddListener([&](Engine::GameObject*) { ++closed; });

    // This sets off the whole chain: the clause passes, "open" starts in the foreground and waits
    // 0.25 seconds, and its finish hook then calls Execute on "close".
    other->GetComponent<Conditions>()->Interact();
    EXPECT_TRUE(Actions::IS_BLOCKING_ACTION_RUNNING);
    Step(20);
    EXPECT_FALSE(Actions::IS_BLOCKING_ACTION_RUNNING);
    EXPECT_EQ(closed, 1) << "the finish hook ran the other list";
}

TEST_F(CoreSceneContentTest, BadFieldIsReportedWithFileAndPath)
{
    // The field holds a string where a number belongs. One bad field makes the whole scene load
    // return null, and the reported path leads to it by index: object 0, component 0, waitTime.
    WriteDemo(
        R"([{"name": "Door", "components": [{"type": "Loomwork.Core.ActionWait", "waitTime": "soon"}]}])");
    EXPECT_EQ(GetWorld().GetSceneManager().LoadScene("Demo"), nullptr);
    EXPECT_TRUE(CapturedLog().Contains("/objects/0/components/0/waitTime"));
}

} // namespace
} // namespace Loomwork::Core::Testing
