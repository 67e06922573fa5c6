/*
 * Drives a complete save screen, loaded from scene JSON, through its own action lists, so the
 * component names, the references between components and the run-time behaviour are tested
 * together. The fixture writes the scene into a content folder, and the test takes one profile
 * from unsaved to saved, changed, loaded back and deleted. The steps must stay in this order: they
 * share the preference store, the live components and two counters fed by the save and load
 * triggers. Profile 2 appears as "02" in both the store keys and the label.
 */
#include "tests/loomwork/persistence/SaveTestSupport.h"

#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UITypes.h"
#include "loomwork/core/CoreTypes.h"
#include "loomwork/core/actions/Actions.h"
#include "loomwork/core/triggers/Trigger.h"
#include "loomwork/persistence/ActionDeleteProfile.h"
#include "loomwork/persistence/ActionLoadGame.h"
#include "loomwork/persistence/ActionSaveGame.h"
#include "loomwork/persistence/ConditionHasSaveGame.h"
#include "loomwork/persistence/GameProfileUI.h"
#include "loomwork/persistence/RememberActive.h"
#include "loomwork/persistence/RememberTransform.h"

#include "tests/support/ContentFolder.h"

#include <memory>

namespace Loomwork::Core::Testing
{
namespace
{

// A save screen as designers write it: a remembered chest and lamp, a save list (select profile 2,
// save), a load list, a delete list, a has-save condition, save and load triggers and a label.
constexpr const char* SAVE_SCREEN = R"([
  {"id": "chest", "name": "Chest", "transform": {"position": [1, 0, 2], "scale": [3, 3, 3]}, "components": [
    {"type": "Loomwork.Core.RememberTransform", "gid": "chest-place", "rememberScale": false}]},
  {"id": "lamp", "name": "Lamp", "components": [{"type": "Loomwork.Core.RememberActive", "gid": "lamp-on"}]},
  {"id": "controls", "name": "Controls", "components": [
    {"type": "Loomwork.Core.ActionCurrentProfile", "id": "select", "profile": 2},
    {"type": "Loomwork.Core.ActionSaveGame", "id": "save"},
    {"type": "Loomwork.Core.IActionsList", "id": "saveSteps", "actions": [{"ref": "select"}, {"ref": "save"}]},
    {"type": "Loomwork.Core.Actions", "id": "saveList", "actionsList": {"ref": "saveSteps"}},
    {"type": "Loomwork.Core.ActionLoadGame", "id": "load", "useCurrentProfile": false, "selectProfile": 2},
    {"type": "Loomwork.Core.IActionsList", "id": "loadSteps", "actions": [{"ref": "load"}]},
    {"type": "Loomwork.Core.Actions", "id": "loadList", "actionsList": {"ref": "loadSteps"}},
    {"type": "Loomwork.Core.ActionDeleteProfile", "id": "delete", "profile": 2},
    {"type": "Loomwork.Core.IActionsList", "id": "deleteSteps", "actions": [{"ref": "delete"}]},
    {"type": "Loomwork.Core.Actions", "id": "deleteList", "actionsList": {"ref": "deleteSteps"}},
    {"type": "Loomwork.Core.ConditionHasSaveGame", "id": "hasSave", "profile": {"optionIndex": 0, "value": 2}}]},
  {"id": "saved", "name": "Saved", "components": [
    {"type": "Loomwork.Core.IgniterOnSave", "id": "onSave", "trigger": {"ref": "savedTrigger"}},
    {"type": "Loomwork.Core.Trigger", "id": "savedTrigger", "igniters": {"keys": [-1], "values": [{"ref": "onSave"}]}}]},
  {"id": "loaded", "name": "Loaded", "components": [
    {"type": "Loomwork.Core.IgniterOnLoad", "id": "onLoad", "trigger": {"ref": "loadedTrigger"}},
    {"type": "Loomwork.Core.Trigger", "id": "loadedTrigger", "igniters": {"keys": [-1], "values": [{"ref": "onLoad"}]}}]},
  {"id": "hud", "name": "HUD", "rectTransform": {}, "components": [{"type": "Engine.Canvas"}], "children": [
    {"id": "slot", "name": "Slot", "rectTransform": {}, "components": [
      {"type": "Loomwork.Core.GameProfileUI", "profile": {"optionIndex": 0, "value": 2},
       "textProfile": {"ref": "number"}, "formatProfile": "Slot {0:00}",
       "textDate": {"ref": "date"}, "formatDate": "yyyy"}],
     "children": [
      {"id": "numberText", "name": "Number", "rectTransform": {}, "components": [{"type": "Engine.Text", "id": "number"}]},
      {"id": "dateText", "name": "Date", "rectTransform": {}, "components": [{"type": "Engine.Text", "id": "date", "text": "never"}]}]}]}
])";

class SaveContentTest : public SaveFixture
{
protected:
    void SetUp() override
    {
        // The base set-up comes first, because the content folder below is built on the fixture's
        // world.
        SaveFixture::SetUp();
        // The scene names its components by strings such as "Loomwork.Core.Actions" and
        // "Engine.Text", so both sets of types are registered before a test loads it.
        RegisterCoreTypes();
        Engine::RegisterUITypes();
        content = std::make_unique<Engine::Testing::ContentFolder>(GetWorld());
        // The name listed here, the file name below and the argument of LoadScene in the test must
        // agree.
        content->Write("scenes.json", R"({"scenes": ["Saves"]})");
        // SAVE_SCREEN is a bare array, so it is wrapped into {"objects": [...]} to form a scene
        // document.
        content->Write("scenes/Saves.scene.json", std::string(R"({"objects": )") + SAVE_SCREEN + "}");
    }
    void TearDown() override
    {
        // The folder outlives the base tear-down, so it is still there while the fixture shuts
        // down.
        SaveFixture::TearDown();
        content.reset();
    }

    // Null means either that the object does not exist or that it has no T. It yields a single
    // component, so the three Actions on "Controls" have to be fetched with GetComponents instead.
    template <class T> T* Find(const std::string& objectName)
    {
        Engine::GameObject* object = GetWorld().FindGameObject(objectName);
        return object != nullptr ? object->GetComponent<T>() : nullptr;
    }

    std::unique_ptr<Engine::Testing::ContentFolder> content;
};

TEST_F(SaveContentTest, ASaveScreenReadFromASceneSavesLoadsAndDeletesThroughItsControls)
{
    // A failed load quotes the first captured log line; the empty check is needed because front()
    // on an empty container is undefined.
    ASSERT_NE(GetWorld().GetSceneManager().LoadScene("Saves"), nullptr)
        << (CapturedLog().Entries().empty() ? "" : CapturedLog().Entries().front().line);
    auto* chest = Find<RememberTransform>("Chest");
    auto* lamp = Find<RememberActive>("Lamp");
    auto* controls = Find<Actions>("Controls");
    auto* label = Find<GameProfileUI>("Slot");
    // These are asserted rather than expected, since everything below dereferences them.
    ASSERT_TRUE(chest && lamp && controls && label);
    EXPECT_EQ(chest->gid, "chest-place");
    // The scene leaves rememberPosition out, so this checks its default, while rememberScale is
    // switched off explicitly.
    EXPECT_TRUE(chest->rememberPosition);
    EXPECT_FALSE(chest->rememberScale);
    EXPECT_EQ(lamp->gid, "lamp-on");
    auto* hasSave = controls->GetGameObject().GetComponent<ConditionHasSaveGame>();
    EXPECT_FLOAT_EQ(hasSave->profile.value, 2.0f);
    EXPECT_EQ(label->formatProfile, "Slot {0:00}");
    auto* number = Find<Engine::Text>("Number");
    auto* date = Find<Engine::Text>("Date");

    int saves = 0;
    int loads = 0;
    // Counting at the triggers rather than at the igniters makes each count cover the whole chain:
    // manager, igniter, trigger reference, trigger.
    Find<Trigger>("Saved")->onExecute.AddListener([&](Engine::GameObject*) { ++saves; });
    Find<Trigger>("Loaded")->onExecute.AddListener([&](Engine::GameObject*) { ++loads; });
    // After one frame the label has filled in its texts: "{0:00}" pads profile 2 to "02", while
    // the date keeps the text from the scene.
    Step();
    EXPECT_EQ(number->GetText(), "Slot 02");
    EXPECT_EQ(date->GetText(), "never") << "profile 2 was never saved";
    EXPECT_FALSE(hasSave->Check(ICondition::Target{}));

    // The lists are used in scene order: 0 selects and saves, 1 loads, 2 deletes.
    std::vector<Actions*> lists = controls->GetGameObject().GetComponents<Actions>();
    ASSERT_EQ(lists.size(), 3u);
    // The save action names no profile of its own, so the "02" in the keys below shows that the
    // select step ran before it.
    lists[0]->Execute();
    Step(2);
    EXPECT_EQ(saves, 1);
    EXPECT_TRUE(Store().HasKey("gamedata:02:chest-place"));
    // The lamp was active when saved, so state 0 stands for active; the load further down relies
    // on that to switch it back on.
    EXPECT_EQ(Store().GetString("gamedata:02:lamp-on"), R"({"state":0})");
    // Only the length is checked, because "yyyy" yields four digits whatever the current year is.
    EXPECT_EQ(date->GetText().size(), 4u) << "the year of the save: " << date->GetText();
    EXPECT_TRUE(hasSave->Check(ICondition::Target{}));

    // Every remembered object is changed, so a load that did nothing would be noticed. The chest
    // was saved at (1, 0, 2) with scale 3: its position must come back from (-4, 0, 0), but its
    // scale must stay 1, where a remembered scale would return to 3.
    chest->GetTransform().SetPosition({-4, 0, 0});
    chest->GetTransform().SetLocalScale({1, 1, 1});
    lamp->GetGameObject().SetActive(false);
    lists[1]->Execute();
    // The load trigger runs a frame after the load, so nothing has been counted yet.
    EXPECT_EQ(loads, 0);
    Step(2);
    EXPECT_EQ(loads, 1);
    EXPECT_TRUE(Engine::Vector3::Distance(chest->GetTransform().GetPosition(), {1, 0, 2}) < 1e-4f);
    EXPECT_TRUE(Engine::Vector3::Distance(chest->GetTransform().GetLocalScale(), {1, 1, 1}) < 1e-4f)
        << "the scale is not remembered";
    EXPECT_TRUE(lamp->GetGameObject().IsActiveSelf());

    // No Step follows, so the deletion has to be complete, and visible to the condition, by the
    // time Execute returns.
    lists[2]->Execute();
    EXPECT_FALSE(hasSave->Check(ICondition::Target{}));
}

} // namespace
} // namespace Loomwork::Core::Testing
