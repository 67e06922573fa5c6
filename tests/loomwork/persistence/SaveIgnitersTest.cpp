/*
 * Pins down when the save and load igniters fire relative to the manager's own work: inside Save()
 * before records are gathered, and one frame after Load(). Tests build a trigger with Ignite, step
 * a frame so that the igniter is listening, and then call the manager or send the quit notice. The
 * last two tests destroy the igniters and check that nothing fires, comes back or is logged as a
 * problem.
 */
#include "tests/loomwork/persistence/SaveTestSupport.h"

#include "engine/scene/Object.h"
#include "loomwork/core/triggers/Trigger.h"
#include "loomwork/persistence/IgniterOnLoad.h"
#include "loomwork/persistence/IgniterOnSave.h"

#include <functional>

namespace Loomwork::Core::Testing
{
namespace
{

class SaveIgnitersTest : public SaveFixture
{
protected:
    // A trigger fired by one igniter of the given kind; `onFire` runs inside each execution.
    template <class Kind>
    Kind* Ignite(const std::string& name, std::function<void(Engine::GameObject*)> onFire)
    {
        Engine::GameObject* object = Create(name);
        // The object stays inactive until trigger and igniter refer to each other, so neither
        // starts half wired.
        object->SetActive(false);
        auto* trigger = object->AddComponent<Trigger>();
        trigger->onExecute.AddListener(std::move(onFire));
        auto* igniter = object->AddComponent<Kind>();
        igniter->Setup(trigger);
        // insert_or_assign replaces an entry already under this key, so the new igniter is the one
        // registered there.
        trigger->igniters.insert_or_assign(Trigger::ALL_PLATFORMS_KEY, Engine::Ref<Igniter>(igniter));
        object->SetActive(true);
        return igniter;
    }

    size_t Problems()
    {
        return CapturedLog().Count(Engine::LogLevel::Warning) + CapturedLog().Count(Engine::LogLevel::Error);
    }
};

TEST_F(SaveIgnitersTest, TheSaveIgniterFiresInsideTheSaveBeforeAnyRecordIsGathered)
{
    SavedCounter* counter = AddCounter("coins", 1);
    std::vector<Engine::GameObject*> invokers;
    // Sampled while the trigger runs, because once Save() has returned the key exists either way.
    std::vector<bool> recordWrittenYet;
    IgniterOnSave* igniter =
        Ignite<IgniterOnSave>("OnSave",
                              [&](Engine::GameObject* invoker)
                              {
                                  invokers.push_back(invoker);
                                  recordWrittenYet.push_back(Store().HasKey("gamedata:00:coins"));
                                  counter->value = 7;
                              });
    // Profile 4 is used here so that the profile 0 key is still absent for the check inside the
    // next save.
    manager->Save(4);
    EXPECT_TRUE(invokers.empty()) << "it listens from its first frame on";

    Step();
    // The counter is 2 when the save begins and the trigger sets it to 7. A stored 7 therefore
    // shows that records are gathered after the trigger has run.
    counter->value = 2;
    manager->Save(0);
    ASSERT_EQ(invokers.size(), 1u) << "within the save call itself";
    EXPECT_EQ(invokers[0], &igniter->GetGameObject());
    EXPECT_FALSE(recordWrittenYet[0]) << "the first save's key was not written when the trigger ran";
    EXPECT_EQ(Store().GetString("gamedata:00:coins"), R"({"value":7,"note":""})")
        << "what the trigger changed is part of the save";

    manager->Save(4);
    EXPECT_EQ(invokers.size(), 2u) << "every save, of any profile";
}

TEST_F(SaveIgnitersTest, TheLoadIgniterFiresOneFrameAfterTheLoad)
{
    SavedCounter* counter = AddCounter("coins", 5);
    std::vector<Engine::GameObject*> invokers;
    // Records what the listener sees, to show that loaded values are already in place when the
    // trigger runs.
    std::vector<int32_t> valuesSeen;
    IgniterOnLoad* igniter = Ignite<IgniterOnLoad>("OnLoad",
                                                   [&](Engine::GameObject* invoker)
                                                   {
                                                       invokers.push_back(invoker);
                                                       valuesSeen.push_back(counter->value);
                                                   });
    Step();
    manager->Save(1);
    // Zeroed so that a 5 after the load can only come from the saved record.
    counter->value = 0;

    manager->Load(1);
    EXPECT_EQ(counter->value, 5);
    EXPECT_TRUE(invokers.empty()) << "not within the load";
    Step();
    ASSERT_EQ(invokers.size(), 1u) << "one frame later";
    EXPECT_EQ(invokers[0], &igniter->GetGameObject());
    EXPECT_EQ(valuesSeen[0], 5);
    // The extra frames would expose an igniter that keeps firing after its load was reported.
    Step(3);
    EXPECT_EQ(invokers.size(), 1u) << "once per load";

    // Two loads within one frame are not merged: one earlier run plus two gives three.
    manager->Load(1);
    manager->Load(1);
    Step();
    EXPECT_EQ(invokers.size(), 3u) << "each load of the frame fires once";
}

TEST_F(SaveIgnitersTest, DestroyedIgnitersStopListeningAndALoadIgniterGoneWithinTheFrameNeverFires)
{
    AddCounter("coins", 5);
    int saves = 0;
    int loads = 0;
    IgniterOnSave* onSave = Ignite<IgniterOnSave>("OnSave", [&](Engine::GameObject*) { ++saves; });
    IgniterOnLoad* onLoad = Ignite<IgniterOnLoad>("OnLoad", [&](Engine::GameObject*) { ++loads; });
    Step();
    manager->Save(1);
    ASSERT_EQ(saves, 1);

    // This load leaves a firing due next frame. The igniter is destroyed before that frame, so the
    // firing must be dropped and loads stays 0.
    manager->Load(1);
    Engine::Object::DestroyImmediate(&onLoad->GetGameObject());
    Engine::Object::DestroyImmediate(&onSave->GetGameObject());
    Step(2);
    // With both igniters gone, a further save and load must reach neither listener, so saves keeps
    // the 1 from before.
    manager->Save(1);
    manager->Load(1);
    Step(2);
    EXPECT_EQ(saves, 1);
    EXPECT_EQ(loads, 0);
    EXPECT_EQ(Problems(), 0u);
}

TEST_F(SaveIgnitersTest, WhileTheApplicationQuitsIgnitersLeaveTheManagerAlone)
{
    int saves = 0;
    IgniterOnSave* onSave = Ignite<IgniterOnSave>("OnSave", [&](Engine::GameObject*) { ++saves; });
    IgniterOnLoad* onLoad = Ignite<IgniterOnLoad>("OnLoad", [](Engine::GameObject*) {});
    Step();
    // The quit notice makes the manager save by itself, which is why saves becomes 1 without a
    // Save() call here.
    GetWorld().NotifyApplicationQuit();
    EXPECT_EQ(saves, 1) << "the quit save is a save";
    EXPECT_TRUE(onSave->isExitingApplication);

    // Shutdown takes the manager first; the igniters go after it and must not bring it back.
    Engine::Object::DestroyImmediate(&manager->GetGameObject());
    Engine::Object::DestroyImmediate(&onSave->GetGameObject());
    Engine::Object::DestroyImmediate(&onLoad->GetGameObject());
    // An empty result shows that destroying the igniters did not create a new manager.
    EXPECT_TRUE(GetWorld().FindObjectsOfType<SaveLoadManager>().empty());
    EXPECT_EQ(Problems(), 0u);
}

} // namespace
} // namespace Loomwork::Core::Testing
