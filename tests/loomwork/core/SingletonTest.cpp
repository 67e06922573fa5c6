/*
 * Checks how a singleton manager is found, made, kept over scene loads and withheld once the
 * application is quitting. Instance drives it all: it hands out an existing or placed manager,
 * creates one if there is none, and returns null when it would have to create one after quitting
 * has begun. Two small managers stand for the default lifetime and the one bound to a scene, and a
 * counter tells created managers from placed ones.
 */
#include <gtest/gtest.h>

#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "loomwork/core/services/CoroutinesManager.h"
#include "loomwork/core/services/Singleton.h"
#include "tests/support/WorldFixture.h"

namespace Loomwork::Core::Testing
{
namespace
{

// The count belongs to the object, so 1 means that this instance went through OnCreate and 0 that
// it was placed by a scene.
class CountingManager : public Singleton<CountingManager>
{
    ENGINE_COMPONENT(CountingManager, Singleton<CountingManager>)

public:
    int created = 0;
    static void Reflect(Engine::TypeBuilder<CountingManager>& type)
    {
        // This name also shows up in the name of the object made for the manager, with
        // "(singleton)" added.
        type.Name("Tests.Managers.CountingManager");
    }

protected:
    void OnCreate() override { ++created; }
};

// Returning false from ShouldNotDestroyOnLoad leaves the manager in its scene, so it goes when
// another scene replaces that one.
class SceneBoundManager : public Singleton<SceneBoundManager>
{
    ENGINE_COMPONENT(SceneBoundManager, Singleton<SceneBoundManager>)

public:
    static void Reflect(Engine::TypeBuilder<SceneBoundManager>& type)
    {
        type.Name("Tests.Managers.SceneBoundManager");
    }

protected:
    bool ShouldNotDestroyOnLoad() override { return false; }
};

class SingletonTest : public Engine::Testing::WorldFixture
{
protected:
    void SetUp() override
    {
        // The base set-up comes first, because registering a scene needs the world.
        WorldFixture::SetUp();
        RegisterScene("Empty", 0);
    }

    // A scene holding `managers` placed CountingManagers.
    void RegisterScene(const std::string& name, int managers)
    {
        // The builder is kept and runs at load time, after this call has returned, so the name and
        // count are captured by value.
        GetWorld().GetSceneManager().RegisterScene(
            name,
            [this, managers, name](Engine::Scene& scene)
            {
                for (int i = 0; i < managers; ++i)
                {
                    Engine::GameObject* object =
                        GetWorld().CreateGameObjectInScene(name + " manager " + std::to_string(i), &scene);
                    object->AddComponent<CountingManager>();
                }
                return true;
            });
    }
};

TEST_F(SingletonTest, MadeOnFirstUseOnAnObjectOfItsOwnThatSurvivesSceneLoads)
{
    CountingManager* manager = CountingManager::Instance();
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(manager->GetGameObject().GetName(), "Tests.Managers.CountingManager(singleton)");
    EXPECT_EQ(manager->created, 1);
    EXPECT_EQ(CountingManager::Instance(), manager);

    GetWorld().GetSceneManager().LoadScene("Empty");
    EXPECT_EQ(CountingManager::Instance(), manager);
    EXPECT_EQ(manager->created, 1);
}

TEST_F(SingletonTest, ManagerThatOptsOutGoesWithItsScene)
{
    // A reference, not a raw pointer, because the manager is expected to be destroyed during the
    // test.
    Engine::Ref<SceneBoundManager> first(SceneBoundManager::Instance());
    ASSERT_TRUE(first);
    GetWorld().GetSceneManager().LoadScene("Empty");
    Step();
    EXPECT_FALSE(first);
    EXPECT_NE(SceneBoundManager::Instance(), nullptr) << "a new one is made on the next use";
}

TEST_F(SingletonTest, PlacedManagersAreFoundFirstFoundWinsAndNoneIsCreated)
{
    RegisterScene("First", 1);
    RegisterScene("Second", 1);
    auto& scenes = GetWorld().GetSceneManager();
    // Additive loading keeps both scenes, and so both placed managers, alive together. The object
    // count is taken before Instance is called, so a manager created by that call would show.
    scenes.LoadScene("First", Engine::LoadSceneMode::Additive);
    scenes.LoadScene("Second", Engine::LoadSceneMode::Additive);
    const std::size_t objects = GetWorld().GetObjectCount();

    CountingManager* manager = CountingManager::Instance();

    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(manager->GetGameObject().GetName(), "First manager 0");
    EXPECT_EQ(manager->created, 0) << "a placed manager is not set up through OnCreate";
    EXPECT_EQ(GetWorld().GetObjectCount(), objects);
}

TEST_F(SingletonTest, NotRecreatedOnceQuittingHasBegun)
{
    CountingManager* manager = CountingManager::Instance();
    GetWorld().NotifyApplicationQuit();
    EXPECT_TRUE(CountingManager::IS_EXITING);
    EXPECT_EQ(CountingManager::Instance(), manager) << "the existing manager is still handed out";

    // With the old manager gone, Instance would normally create another. The search of the world
    // confirms that none was made behind the null result.
    GetWorld().DestroyImmediate(&manager->GetGameObject());
    EXPECT_EQ(CountingManager::Instance(), nullptr);
    EXPECT_EQ(GetWorld().FindObjectOfType<CountingManager>(), nullptr);
}

TEST_F(SingletonTest, ManagerNeverMadeBeforeQuitIsNotMadeAfter)
{
    GetWorld().NotifyApplicationQuit();
    EXPECT_EQ(CountingManager::Instance(), nullptr);
}

// The exiting flag is static and would outlive the world, so it has to be cleared with it;
// otherwise one quit would block managers in each world that follows.
TEST_F(SingletonTest, EveryWorldStartsWithoutManagersOrExitingFlag)
{
    CountingManager::Instance();
    GetWorld().NotifyApplicationQuit();
    RecreateWorld();
    EXPECT_FALSE(CountingManager::IS_EXITING);
    CountingManager* fresh = CountingManager::Instance();
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(fresh->created, 1);
}

TEST_F(SingletonTest, RoutinesStartedWhileQuittingStillRun)
{
    GetWorld().NotifyApplicationQuit();
    bool ran = false;
    // The flag is a parameter rather than a capture: a coroutine keeps its parameters in its own
    // frame, while captures live in the lambda object. The yield holds the routine back, so it is
    // still running after Start and sets the flag during the next step.
    auto body = [](bool& flag) -> Engine::Routine
    {
        co_yield nullptr;
        flag = true;
    };
    Engine::RoutineHandle handle = CoroutinesManager::Start(body(ran));
    EXPECT_TRUE(handle.IsRunning());
    Step();
    EXPECT_TRUE(ran);
}

} // namespace
} // namespace Loomwork::Core::Testing
