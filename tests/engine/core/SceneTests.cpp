/*
 * Drives scene loading, unloading and lookup through the world's SceneManager and checks the order
 * of what happens. SetUp registers two scene builders and connects to the loaded and unloaded
 * signals; the builders, the tracing components and both signals write into one Trace, so a single
 * list shows how their events interleave. The tests load a starting state, often clear the trace,
 * act, and compare lines or counts. Immediate loads finish within the call, while asynchronous
 * ones need a Step before their operation is done.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/scene/SceneManager.h"
#include "tests/engine/core/Trace.h"
#include "tests/support/WorldFixture.h"

namespace Engine::Testing
{
namespace
{

using Lines = std::vector<std::string>;

class SceneTest : public WorldFixture
{
protected:
    void SetUp() override
    {
        WorldFixture::SetUp();
        scenes = &GetWorld().GetSceneManager();
        for (const char* name : {"Town", "Forest"})
        {
            // The builder outlives this loop, so it copies the name pointer, which stays valid
            // because it points to a string literal.
            scenes->RegisterScene(
                name,
                [this, name](Scene& scene)
                {
                    trace.Add(std::string("build ") + name);
                    GameObject* root = GetWorld().CreateGameObjectInScene(std::string(name) + "Root", &scene);
                    auto* tracer = root->AddComponent<TracingComponent>();
                    // Set after AddComponent, which is early enough: the scene wakes only after
                    // the builder returns. A callback before this line would find a null trace and
                    // leave no line.
                    tracer->trace = &trace;
                    GetWorld().CreateGameObject(std::string(name) + "Child", &root->GetTransform());
                    return true;
                });
        }
        scenes->sceneLoaded.Connect(
            [this](Scene* scene, LoadSceneMode mode) {
                trace.Add("loaded " + scene->GetName() +
                          (mode == LoadSceneMode::Single ? " single" : " additive"));
            });
        scenes->sceneUnloaded.Connect([this](Scene* scene) { trace.Add("unloaded " + scene->GetName()); });
    }

    SceneManager* scenes = nullptr;
    Trace trace;
};

TEST_F(SceneTest, ASceneWakesAfterItIsBuiltThenRaisesLoaded)
{
    Scene* town = scenes->LoadScene("Town");
    ASSERT_NE(town, nullptr);
    // Untitled is the scene the world started with; the single load replaces it, but only after
    // the new one has been built.
    EXPECT_EQ(trace.lines, (Lines{"build Town", "unloaded Untitled", "TownRoot.created", "TownRoot.enabled",
                                  "loaded Town single"}));
    EXPECT_EQ(scenes->GetActiveScene(), town);
    EXPECT_EQ(scenes->GetSceneCount(), 1u);
    EXPECT_EQ(town->GetRootCount(), 1u);
    EXPECT_TRUE(town->GetRootGameObjects()[0]->IsActiveInHierarchy());
}

TEST_F(SceneTest, SingleLoadsDestroyEverythingNotMarkedToSurvive)
{
    scenes->LoadScene("Town");
    GameObject* keeper = Create("Keeper");
    GameObject* keeperChild = Create("KeeperChild", &keeper->GetTransform());
    keeperChild->MarkSurviveSceneLoads(); // keeps its root, with the whole tree
    // A Ref turns false once its object is destroyed, where a raw pointer would dangle. Loose has
    // no tracer, so its Ref is what shows that it went.
    Ref<GameObject> townRoot(GetWorld().FindGameObject("TownRoot"));
    Ref<GameObject> loose(Create("Loose"));
    trace.Clear();

    scenes->LoadScene("Forest");
    EXPECT_FALSE(townRoot);
    EXPECT_FALSE(loose);
    EXPECT_NE(GetWorld().FindGameObject("Keeper"), nullptr);
    EXPECT_NE(GetWorld().FindGameObject("KeeperChild"), nullptr);
    // The raw keeper pointer may still be used since the object survived; marking the child was
    // enough to bring its root here.
    EXPECT_TRUE(keeper->GetScene()->IsPersistent());
    // Built first (a failed build keeps the old scenes), then the old objects go before the new wake.
    EXPECT_EQ(trace.lines, (Lines{"build Forest", "TownRoot.disabled", "TownRoot.destroyed", "unloaded Town",
                                  "ForestRoot.created", "ForestRoot.enabled", "loaded Forest single"}));
}

TEST_F(SceneTest, AdditiveLoadsAndAsynchronousUnload)
{
    scenes->LoadScene("Town");
    Scene* forest = scenes->LoadScene("Forest", LoadSceneMode::Additive);
    ASSERT_NE(forest, nullptr);
    EXPECT_EQ(scenes->GetSceneCount(), 2u);
    EXPECT_EQ(scenes->GetActiveScene()->GetName(), "Town") << "an additive load keeps the active scene";
    // Taken before the unload, to tell the scene's end without touching the raw pointer, which
    // dangles after the Step.
    Ref<Scene> forestRef(forest);
    trace.Clear();

    // The call only queues the unload: the scene stays alive and the operation open until the next
    // frame.
    AsyncOperationPtr operation = scenes->UnloadSceneAsync(forest);
    EXPECT_FALSE(operation->IsDone());
    EXPECT_TRUE(forestRef);
    Step();
    EXPECT_TRUE(operation->IsDone());
    EXPECT_TRUE(operation->Succeeded());
    EXPECT_FALSE(forestRef);
    EXPECT_EQ(scenes->GetSceneCount(), 1u);
    EXPECT_EQ(trace.Count("unloaded Forest"), 1u);
    EXPECT_EQ(trace.Count("TownRoot.frame"), 1u);

    // The persistent scene cannot be unloaded; the caller still gets an operation to ask, one that
    // reports failure.
    EXPECT_FALSE(scenes->UnloadSceneAsync(&scenes->GetPersistentScene())->Succeeded());
}

TEST_F(SceneTest, AsynchronousLoadsHappenAtTheStartOfTheNextFrame)
{
    AsyncOperationPtr operation = scenes->LoadSceneAsync("Forest", LoadSceneMode::Additive);
    EXPECT_EQ(trace.Count("build Forest"), 0u);
    Step();
    EXPECT_TRUE(operation->IsDone());
    EXPECT_EQ(trace.Count("loaded Forest additive"), 1u);
    // Loaded at frame step 2, so its components already had their first frame.
    EXPECT_EQ(trace.Count("ForestRoot.first"), 1u);
    EXPECT_EQ(trace.Count("ForestRoot.frame"), 1u);
}

TEST_F(SceneTest, AThrowingCompletionCallbackIsLoggedAndTheFrameGoesOn)
{
    AsyncOperationPtr first = scenes->LoadSceneAsync("Town", LoadSceneMode::Additive);
    bool laterCallback = false;
    // The throw must be contained per callback: the next callback of this operation, the second
    // operation and the rest of the frame all have to run after it.
    first->OnCompleted([](const AsyncOperation&) { throw std::runtime_error("callback failed"); });
    first->OnCompleted([&](const AsyncOperation&) { laterCallback = true; });
    AsyncOperationPtr second = scenes->LoadSceneAsync("Forest", LoadSceneMode::Additive);
    GameObject* object = GetWorld().CreateGameObject("watcher");
    object->AddComponent<TracingComponent>()->trace = &trace;
    trace.Clear();

    GetWorld().Step();
    EXPECT_TRUE(laterCallback);
    EXPECT_TRUE(second->IsDone());
    EXPECT_TRUE(CapturedLog().Contains(LogLevel::Error, "callback failed"));
    EXPECT_EQ(trace.Count("watcher.frame"), 1u);
}

TEST_F(SceneTest, UnknownOrFailingScenesAreLoggedFailuresAndChangeNothing)
{
    scenes->LoadScene("Town");
    trace.Clear();
    EXPECT_EQ(scenes->LoadScene("Nowhere"), nullptr);
    EXPECT_TRUE(CapturedLog().Contains(
        LogLevel::Error, "Scene 'Nowhere' could not be loaded: no scene of that name is known"));

    scenes->RegisterScene("Broken",
                          [this](Scene& scene)
                          {
                              // Made before the throw, so that the test can check that a
                              // half-built scene leaves no objects behind.
                              GetWorld().CreateGameObjectInScene("Half", &scene);
                              throw std::runtime_error("bad content");
                              // Never reached, but it gives the lambda its bool return type;
                              // without it the type would be void and not fit a builder.
                              return true;
                          });
    EXPECT_EQ(scenes->LoadScene("Broken"), nullptr);
    EXPECT_TRUE(CapturedLog().Contains(LogLevel::Error, "Scene 'Broken' could not be loaded: bad content"));
    scenes->RegisterScene("Refused", [](Scene&) { return false; });
    // Even a load that will be refused is not done yet, since its builder runs in the next frame.
    EXPECT_FALSE(scenes->LoadSceneAsync("Refused")->IsDone());
    Step();
    EXPECT_EQ(GetWorld().FindGameObject("Half"), nullptr);
    EXPECT_NE(GetWorld().FindGameObject("TownRoot"), nullptr)
        << "a failed single load keeps the current scenes";
    EXPECT_TRUE(trace.lines.size() >= 1u);
    EXPECT_EQ(trace.Count("unloaded Town"), 0u);
}

TEST_F(SceneTest, AProviderSuppliesUnregisteredScenes)
{
    scenes->SetSceneProvider(
        [this](std::string_view name) -> SceneBuilder
        {
            // An empty builder means that the name is unknown here, which makes HasScene false.
            if (name != "FromFiles")
                return {};
            return [this](Scene& scene)
            {
                GetWorld().CreateGameObjectInScene("Loaded", &scene);
                return true;
            };
        });
    EXPECT_TRUE(scenes->HasScene("FromFiles"));
    EXPECT_FALSE(scenes->HasScene("Other"));
    EXPECT_NE(scenes->LoadScene("FromFiles"), nullptr);
    EXPECT_NE(GetWorld().FindGameObject("Loaded"), nullptr);
}

// Replaces its own scene from inside OnFrame, the case where destroying the old objects at once
// would pull the running component from under its own call.
class SceneLoader : public Component
{
    ENGINE_COMPONENT(SceneLoader, Component)

public:
    bool done = false;
    void OnFrame() override
    {
        if (done)
            return;
        done = true;
        GetWorld().GetSceneManager().LoadScene("Forest");
        // Still alive here: the old scene's objects go at the end of the frame.
        SetName("still here");
    }
};

TEST_F(SceneTest, ASingleLoadFromInsideAFrameDestroysTheOldObjectsAtTheEndOfTheFrame)
{
    scenes->LoadScene("Town");
    Ref<SceneLoader> loader(Create("Loader")->AddComponent<SceneLoader>());
    trace.Clear();
    Step();
    EXPECT_FALSE(loader);
    EXPECT_EQ(trace.Count("unloaded Town"), 1u);
    EXPECT_EQ(trace.Count("loaded Forest single"), 1u);
    EXPECT_NE(GetWorld().FindGameObject("ForestRoot"), nullptr);
}

TEST_F(SceneTest, FindingAcrossLoadedScenes)
{
    scenes->LoadScene("Town");
    scenes->LoadScene("Forest", LoadSceneMode::Additive);
    auto tracers = GetWorld().FindObjectsOfType<TracingComponent>();
    // Two, not four: the child objects carry no tracer. The scenes are listed in load order.
    ASSERT_EQ(tracers.size(), 2u);
    EXPECT_EQ(tracers[0]->GetName(), "TownRoot");
    EXPECT_EQ(tracers[1]->GetName(), "ForestRoot");
    // With TownRoot inactive the plain search skips to ForestRoot; passing true also counts
    // inactive objects.
    tracers[0]->GetGameObject().SetActive(false);
    EXPECT_EQ(GetWorld().FindObjectOfType<TracingComponent>()->GetName(), "ForestRoot");
    EXPECT_EQ(GetWorld().FindObjectsOfType<TracingComponent>(true).size(), 2u);

    GameObject* tagged = Create("Tagged");
    tagged->SetTag("Player");
    EXPECT_EQ(GetWorld().FindWithTag("Player"), tagged);
    tagged->MarkSurviveSceneLoads();
    EXPECT_EQ(GetWorld().FindGameObjectsWithTag("Player").size(), 1u);
    EXPECT_EQ(GetWorld().FindWithTag("Nobody"), nullptr);
}

} // namespace
} // namespace Engine::Testing
