/*
 * Checks that a save records which scenes are open and that a load opens them again before it
 * restores the components inside them. The fixture registers four scenes whose builder puts one
 * object into the scene, and Town's object also gets a counter to save. The tests drive the scene
 * manager, step the world so that scene changes take effect, then compare the manager's scene
 * record and the list of open scenes. A load with scenes to open finishes over later frames, while
 * one without a usable record finishes inside the call.
 */
#include "tests/loomwork/persistence/SaveTestSupport.h"

#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"

#include <gmock/gmock.h>

namespace Loomwork::Core::Testing
{
namespace
{

using ::testing::ElementsAre;

class SceneSavingTest : public SaveFixture
{
protected:
    void SetUp() override
    {
        SaveFixture::SetUp();
        DatabaseGeneral::Load()->saveScenes = true;
        for (const char* name : {"Town", "Shop", "Cellar", "Title"})
        {
            GetWorld().GetSceneManager().RegisterScene(
                name,
                [this, name = std::string(name)](Engine::Scene& scene)
                {
                    // The builder runs each time the scene is loaded, so reopening Town makes a
                    // new counter under the same id "town", and that id leads it to its saved
                    // record.
                    Engine::GameObject* object = GetWorld().CreateGameObjectInScene(name + " keeper", &scene);
                    if (name == "Town")
                        AddCounter("town", 0, 50, false, object);
                    return true;
                });
        }
    }

    std::vector<std::string> OpenScenes()
    {
        std::vector<std::string> names;
        Engine::SceneManager& scenes = GetWorld().GetSceneManager();
        for (size_t i = 0; i < scenes.GetSceneCount(); ++i)
            names.push_back(scenes.GetSceneAt(i)->GetName());
        return names;
    }

    Engine::SceneManager& Scenes() { return GetWorld().GetSceneManager(); }
};

TEST_F(SceneSavingTest, ALoadOpensTheSavedMainSceneAndItsAdditiveScenesAgain)
{
    Scenes().LoadScene("Town");
    Scenes().LoadScene("Shop", Engine::LoadSceneMode::Additive);
    Scenes().LoadScene("Cellar", Engine::LoadSceneMode::Additive);
    Step();
    EXPECT_EQ(manager->GetScenesData().mainScene, "Town");
    EXPECT_THAT(manager->GetScenesData().additiveScenes, ElementsAre("Shop", "Cellar"));
    auto* town = GetWorld().FindObjectOfType<SavedCounter>();
    ASSERT_NE(town, nullptr);
    town->value = 6;
    // By id, not address: the allocator may well hand the old component's memory to the new one.
    const auto townId = town->GetInstanceId();
    manager->Save(0);
    EXPECT_EQ(Store().GetString("gamedata:00:scenes-data"),
              R"({"mainScene":"Town","additiveScenes":["Shop","Cellar"]})");

    // Loaded without a mode, Title replaces all three scenes. Town's counter goes with them, so
    // the value 6 can come back only from the store.
    Scenes().LoadScene("Title");
    Step();
    EXPECT_THAT(OpenScenes(), ElementsAre("Title"));

    bool done = false;
    manager->Load(0, [&] { done = true; });
    EXPECT_FALSE(done) << "the scenes open over the next frames";
    EXPECT_TRUE(SaveLoadManager::IsLoading());
    // The wait is capped at five frames, so a load that never calls back fails the next check
    // instead of hanging the test.
    for (int frame = 0; frame < 5 && !done; ++frame)
        Step();
    EXPECT_TRUE(done);
    EXPECT_THAT(OpenScenes(), ElementsAre("Town", "Shop", "Cellar"));
    EXPECT_EQ(manager->GetScenesData().mainScene, "Town");
    EXPECT_THAT(manager->GetScenesData().additiveScenes, ElementsAre("Shop", "Cellar"));
    auto* reopened = GetWorld().FindObjectOfType<SavedCounter>();
    ASSERT_NE(reopened, nullptr);
    EXPECT_NE(reopened->GetInstanceId(), townId);
    EXPECT_EQ(reopened->value, 6) << "the component of the reopened scene gets its record";
}

TEST_F(SceneSavingTest, UnloadingAnAdditiveSceneTakesItOffTheList)
{
    Scenes().LoadScene("Town");
    Engine::Scene* shop = Scenes().LoadScene("Shop", Engine::LoadSceneMode::Additive);
    Scenes().UnloadSceneAsync(shop);
    Step(2);
    EXPECT_TRUE(manager->GetScenesData().additiveScenes.empty());
}

// A profile without a usable scenes record loads its components at once and leaves the open
// scenes alone.
TEST_F(SceneSavingTest, AMissingEmptyOrBadScenesRecordSkipsTheSceneStep)
{
    Scenes().LoadScene("Title");
    Step();
    for (const char* record : {"", "{\"mainScene\": 12}", "not json"})
    {
        Store().SetString("gamedata:00:scenes-data", record);
        Store().SetString("gamedata:00:counter", R"({"value":2,"note":""})");
        SavedCounter* counter = AddCounter("counter");
        // The log is emptied for each record, otherwise the warning left by the previous one would
        // satisfy the check below.
        CapturedLog().Clear();
        bool done = false;
        manager->Load(0, [&] { done = true; });
        // No frame has been stepped since the call, so the callback must have run inside Load.
        EXPECT_TRUE(done) << record;
        EXPECT_EQ(counter->value, 2) << record;
        Step(3);
        EXPECT_THAT(OpenScenes(), ElementsAre("Title")) << record;
        if (*record != '\0')
        {
            EXPECT_TRUE(
                CapturedLog().Contains(Engine::LogLevel::Warning, "gamedata:00:scenes-data is skipped"))
                << record;
        }
        // Destroyed at once, so that the next pass can add a fresh component under the id
        // "counter".
        Engine::Object::DestroyImmediate(&counter->GetGameObject());
    }
}

} // namespace
} // namespace Loomwork::Core::Testing
