/*
 * Checks what remembered objects get back after a save, a load, a destruction, a restart and a
 * quit. Components register with the manager under a gid; Save writes a record for each gid into
 * the store, and Load hands the records back to the registered components. A destroyed object
 * leaves its last state behind, so that a new object with the same gid can meet the same fate.
 * Restart imitates a later run by recreating the world and putting chosen records back before
 * saving starts again.
 */
#include "tests/loomwork/persistence/SaveTestSupport.h"

#include "engine/scene/Transform.h"
#include "loomwork/persistence/RememberActive.h"
#include "loomwork/persistence/RememberTransform.h"

namespace Loomwork::Core::Testing
{
namespace
{

using State = RememberActive::State;

class RememberTest : public SaveFixture
{
protected:
    // Made as content makes it: the identifier is set before the component is created, and it
    // registers when its object first runs.
    template <class Remember> Engine::Ref<Remember> Add(const std::string& gid)
    {
        Engine::GameObject* object = Create(gid);
        // While the object is inactive the new component does not start, which leaves time to set
        // the gid. Switching the object on then registers it under the right name.
        object->SetActive(false);
        auto* remember = object->AddComponent<Remember>();
        remember->gid = gid;
        object->SetActive(true);
        // Taken before the step, because registering can bring back a destroyed state and end the
        // object. The Ref then tests false, where a raw pointer would dangle.
        const Engine::Ref<Remember> held(remember);
        Step();
        return held;
    }

    // The store outlives the application; the world and the manager do not.
    void Restart(std::initializer_list<std::string> keys)
    {
        // Values are copied out before the world is recreated and put back before StartSaves, so
        // the new manager starts with them in place. Only the listed keys are carried over.
        std::vector<std::pair<std::string, std::string>> kept;
        for (const std::string& key : keys)
            kept.emplace_back(key, Store().GetString(key));
        RecreateWorld();
        for (const auto& [key, value] : kept)
            Store().SetString(key, value);
        StartSaves();
    }

    // Compares the stored text exactly, so a change in the record's format fails here as well. A
    // record that is none of the three fails the EXPECT and names the gid, though Destroyed is
    // still returned.
    State SavedState(const std::string& gid, int32_t profile = 1)
    {
        const std::string record = Store().GetString(SaveLoadManager::GetKeyName(profile, gid));
        if (record == R"({"state":0})")
            return State::Active;
        if (record == R"({"state":1})")
            return State::Inactive;
        EXPECT_EQ(record, R"({"state":2})") << gid;
        return State::Destroyed;
    }
};

TEST_F(RememberTest, ActiveStatesComeBackAfterALoadAndADestroyedObjectIsDestroyedAgain)
{
    RememberActive* lamp = Add<RememberActive>("lamp").Get();
    RememberActive* door = Add<RememberActive>("door").Get();
    RememberActive* chest = Add<RememberActive>("chest").Get();
    lamp->GetGameObject().SetActive(false);
    Engine::Object::DestroyImmediate(&chest->GetGameObject());
    manager->Save(1);
    EXPECT_EQ(SavedState("lamp"), State::Inactive);
    EXPECT_EQ(SavedState("door"), State::Active);
    EXPECT_EQ(SavedState("chest"), State::Destroyed) << "the destroyed registration keeps its last state";

    EXPECT_FALSE(Add<RememberActive>("chest"))
        << "a chest made again in this session gets the destroyed state back when it registers";

    // Both flags are flipped after the save and not saved again, so the next run must still find
    // the lamp inactive and the door active.
    lamp->GetGameObject().SetActive(true);
    door->GetGameObject().SetActive(false);
    // A later run: the scene's objects are made again, then the profile is loaded.
    Restart({"gamedata:profiles", "gamedata:01:key-references", "gamedata:01:lamp", "gamedata:01:door",
             "gamedata:01:chest"});
    // The earlier pointers belong to the world that Restart replaced, so they are taken afresh.
    lamp = Add<RememberActive>("lamp").Get();
    door = Add<RememberActive>("door").Get();
    const Engine::Ref<RememberActive> chestNextRun = Add<RememberActive>("chest");
    // No profile is loaded yet, so the chest is alive here; its end further down can only come
    // from Load.
    ASSERT_TRUE(chestNextRun);
    manager->Load(1);
    Step();
    EXPECT_FALSE(lamp->GetGameObject().IsActiveSelf());
    EXPECT_TRUE(door->GetGameObject().IsActiveSelf());
    EXPECT_FALSE(chestNextRun) << "loading destroys it again";
}

TEST_F(RememberTest, AnObjectDestroyedAfterALoadIsDestroyedAgainWhenItsSceneReturns)
{
    // The crate is active when saved, so that record alone would bring it back active. Only the
    // state passed on when it is destroyed explains why the second crate goes, with no save in
    // between.
    RememberActive* crate = Add<RememberActive>("crate").Get();
    manager->Save(1);
    manager->Load(1);
    Engine::Object::DestroyImmediate(&crate->GetGameObject());
    const Engine::Ref<RememberActive> again = Add<RememberActive>("crate");
    Step();
    EXPECT_FALSE(again) << "the state handed over at destruction is the destroyed one";
    manager->Save(1);
    EXPECT_EQ(SavedState("crate"), State::Destroyed);
}

TEST_F(RememberTest, AResetRestoresTheActiveFlagTheObjectWasCreatedWith)
{
    RememberActive* remember = Add<RememberActive>("gate").Get();
    // Add puts the component on an inactive object and then switches it on, yet the default has to
    // be true for the reset below to activate the gate.
    ASSERT_TRUE(remember->defaultState);
    remember->GetGameObject().SetActive(false);
    // The state follows the flag at once, without a step or a save.
    EXPECT_EQ(remember->state, State::Inactive);
    remember->ResetData();
    EXPECT_TRUE(remember->GetGameObject().IsActiveSelf());
    EXPECT_EQ(remember->state, State::Active);
}

TEST_F(RememberTest, TransformRestoresOnlyWhatItsFlagsRemember)
{
    struct Case
    {
        bool position, rotation, scale;
    };
    const Engine::Vector3 savedPosition{1, 2, 3};
    const Engine::Quaternion savedRotation = Engine::Quaternion::Euler({0, 90, 0});
    const Engine::Vector3 savedScale{2, 2, 2};
    const Engine::Vector3 laterPosition{-5, 0, 4};
    const Engine::Quaternion laterRotation = Engine::Quaternion::Euler({30, 0, 0});
    const Engine::Vector3 laterScale{0.5f, 1, 1};
    int n = 0;
    // In the first case Load moves the statue from (-5, 0, 4) back to (1, 2, 3), but leaves the
    // later 30 degree tilt and the later scale alone.
    for (const Case c : {Case{true, false, false}, Case{false, true, true}, Case{true, true, true}})
    {
        // A gid of its own for each case keeps the records apart, since statues from earlier cases
        // are still registered when Save and Load run again.
        const std::string gid = "statue" + std::to_string(n++);
        RememberTransform* remember = Add<RememberTransform>(gid).Get();
        remember->rememberPosition = c.position;
        remember->rememberRotation = c.rotation;
        remember->rememberScale = c.scale;
        Engine::Transform& transform = remember->GetTransform();
        transform.SetPosition(savedPosition);
        transform.SetRotation(savedRotation);
        transform.SetLocalScale(savedScale);
        manager->Save(1);
        // Position, rotation and scale all differ from the saved ones, so a part restored by
        // mistake shows up as clearly as one not restored.
        transform.SetPosition(laterPosition);
        transform.SetRotation(laterRotation);
        transform.SetLocalScale(laterScale);
        manager->Load(1);
        EXPECT_TRUE(Engine::Vector3::Distance(transform.GetPosition(),
                                              c.position ? savedPosition : laterPosition) < 1e-4f)
            << gid;
        EXPECT_TRUE(Engine::Quaternion::Angle(transform.GetRotation(),
                                              c.rotation ? savedRotation : laterRotation) < 0.01f)
            << gid;
        EXPECT_TRUE(Engine::Vector3::Distance(transform.GetLocalScale(), c.scale ? savedScale : laterScale) <
                    1e-4f)
            << gid;
    }
    EXPECT_TRUE(CapturedLog().Contains("On Load Memory Transform: "));
    EXPECT_TRUE(CapturedLog().Contains("Saving data: "));
}

TEST_F(RememberTest, RecordsOfAnotherTypeAndLoadsAfterDestructionAreIgnored)
{
    RememberTransform* transformed = Add<RememberTransform>("pillar").Get();
    RememberActive* active = Add<RememberActive>("torch").Get();
    transformed->GetTransform().SetPosition({7, 0, 0});
    // OnLoad is called directly, without the manager, to hand each component a record of the
    // other's type. Acting on either one would move the pillar or switch off the torch.
    transformed->OnLoad(SaveData::Make(RememberActive::Memory{State::Destroyed}));
    active->OnLoad(SaveData::Make(RememberTransform::Memory{}));
    EXPECT_TRUE(Engine::Vector3::Distance(transformed->GetTransform().GetPosition(), {7, 0, 0}) < 1e-4f);
    EXPECT_TRUE(active->GetGameObject().IsActiveSelf());

    // Only the flag is set and the object stays alive, so its active state can still be read. The
    // record has the right type this time, so the flag alone must stop it.
    active->isDestroyed = true;
    active->OnLoad(SaveData::Make(RememberActive::Memory{State::Inactive}));
    EXPECT_TRUE(active->GetGameObject().IsActiveSelf());
}

TEST_F(RememberTest, ObjectsTornDownWhileTheApplicationQuitsAreNotRememberedAsDestroyed)
{
    const Engine::Ref<RememberActive> torch = Add<RememberActive>("torch");
    manager->Save(1);
    // The notice has to come before the destruction. Without it this would be an ordinary
    // destruction, which the first test shows being saved as Destroyed.
    GetWorld().NotifyApplicationQuit();
    Engine::Object::DestroyImmediate(&torch->GetGameObject());

    const Storage* entry = nullptr;
    for (const Storage& registration : manager->GetStorage())
    {
        if (registration.uniqueName == "torch")
            entry = &registration;
    }
    ASSERT_NE(entry, nullptr);
    // The type is checked through the returned pointer before the state is read.
    const auto* last = entry->finalData.As<RememberActive::Memory>();
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(last->state, State::Active) << "the scene going away at quit is not the object being destroyed";
    // The cache is checked apart from the registration, because a destruction can also hand its
    // state over there for an object that returns later.
    const SaveData* cached = manager->GetCache().Find("torch");
    ASSERT_NE(cached, nullptr);
    EXPECT_EQ(cached->As<RememberActive::Memory>()->state, State::Active) << "nothing is handed over at quit";
}

} // namespace
} // namespace Loomwork::Core::Testing
