/*
 * Loads scenes written as JSON text and checks the components that come out, or the error that
 * stops the load. One test follows a trigger with its igniters, items and distance limit from the
 * text into typed fields, including which igniter ends up enabled. The other misspells a component
 * type and expects a null scene plus a log line giving the position, the path and a suggested
 * name.
 */
#include <gtest/gtest.h>

#include "engine/scene/SceneManager.h"
#include "loomwork/core/events/IgniterEventReceive.h"
#include "loomwork/core/igniters/IgniterKeyDown.h"
#include "loomwork/core/triggers/Trigger.h"
#include "tests/loomwork/core/CoreContentFixture.h"

namespace Loomwork::Core::Testing
{
namespace
{

class TriggerContentTest : public CoreContentFixture
{
};

// A trigger read from a scene: its platform table as keys and values, the Mobile igniter chosen,
// the Desktop one left as written.
TEST_F(TriggerContentTest, PlatformTableAndItemsLoadFromAScene)
{
    // Keys and values pair up by index, so 3 goes with the key igniter and 1 with the event
    // igniter. Both igniters refer to a trigger listed after them, so a reference may point
    // forward in the list.
    WriteDemo(R"([
      {"id": "lever", "name": "Lever", "components": [
        {"type": "Loomwork.Core.IActionsList", "id": "list"},
        {"type": "Loomwork.Core.Actions", "id": "pull", "actionsList": {"ref": "list"}},
        {"type": "Loomwork.Core.IgniterEventReceive", "id": "heard", "enabled": false, "eventName": "Pull Lever",
         "trigger": {"ref": "trigger"}},
        {"type": "Loomwork.Core.IgniterKeyDown", "id": "key", "enabled": false, "keyCode": 101,
         "trigger": {"ref": "trigger"}},
        {"type": "Loomwork.Core.Trigger", "id": "trigger",
         "igniters": {"keys": [3, 1], "values": [{"ref": "key"}, {"ref": "heard"}]},
         "items": [{"option": 1, "actions": {"ref": "pull"}}], "minDistance": true, "minDistanceToPlayer": 2.5}]}
    ])");
    Engine::Scene* scene = GetWorld().GetSceneManager().LoadScene("Demo");
    ASSERT_NE(scene, nullptr) << (CapturedLog().Entries().empty() ? ""
                                                                  : CapturedLog().Entries().front().line);
    Engine::GameObject* lever = scene->GetRootGameObjects()[0];
    auto* trigger = lever->GetComponent<Trigger>();
    auto* heard = lever->GetComponent<IgniterEventReceive>();
    auto* key = lever->GetComponent<IgniterKeyDown>();
    ASSERT_NE(trigger, nullptr);
    EXPECT_EQ(trigger->igniters.size(), 2u);
    EXPECT_EQ(trigger->ChosenIgniter(), heard);
    // Both igniters are written as disabled, so only the trigger's choice can have enabled this
    // one.
    EXPECT_TRUE(heard->IsEnabled());
    EXPECT_FALSE(key->IsEnabled());
    EXPECT_EQ(key->keyCode, Engine::KeyCode::E);
    EXPECT_EQ(heard->eventName, "Pull Lever");
    ASSERT_EQ(trigger->items.size(), 1u);
    EXPECT_EQ(trigger->items[0].actions.Get(), lever->GetComponent<Actions>());
    EXPECT_TRUE(trigger->minDistance);
    EXPECT_FLOAT_EQ(trigger->minDistanceToPlayer, 2.5f);
}

TEST_F(TriggerContentTest, AnUnknownIgniterTypeIsAnErrorNamingIt)
{
    WriteDemo(R"([{"name": "Lever", "components": [
        {"type": "Loomwork.Core.IgniterKeyDwn", "id": "key"},
        {"type": "Loomwork.Core.Trigger", "igniters": {"keys": [-1], "values": [{"ref": "key"}]}}]}])");
    EXPECT_EQ(GetWorld().GetSceneManager().LoadScene("Demo"), nullptr);
    EXPECT_TRUE(
        CapturedLog().Contains("content/scenes/Demo.scene.json:2:10: /objects/0/components/0(key)/type: "
                               "unknown type Loomwork.Core.IgniterKeyDwn (did you mean "
                               "Loomwork.Core.IgniterKeyDown?)"))
        << (CapturedLog().Entries().empty() ? "" : CapturedLog().Entries().front().line);
}

} // namespace
} // namespace Loomwork::Core::Testing
