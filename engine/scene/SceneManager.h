#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/events/Event.h"
#include "engine/routines/AsyncOperation.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Scene.h"

namespace Engine
{

class GameObject;
class ObjectHost;
class World;

enum class LoadSceneMode : std::uint8_t
{
    Single,
    Additive
};

// Fills a scene being loaded (creates its objects with World::CreateGameObjectInScene). Returning
// false fails the load; the objects made so far are discarded.
using SceneBuilder = std::function<bool(Scene& scene)>;
// Finds the builder of a scene name that was not registered directly (e.g. from content files);
// an empty builder means there is no such scene.
using SceneProvider = std::function<SceneBuilder(std::string_view name)>;

// Loads and unloads scenes. A single load replaces every loaded scene (destroying every object not
// marked to survive scene loads); an additive load adds one. A load builds the scene first, so a
// failed single load leaves the current scenes as they are. Objects of the new scene get their
// creation and enable calls after the whole scene is built, then `sceneLoaded` is raised.
//
// Synchronous loads happen at once. Asynchronous loads and unloads happen at the start of the next
// frame (frame step 2); their operation is done then, so a routine waiting for it resumes in that
// frame's routine step.
class SceneManager
{
public:
    static constexpr std::string_view PERSISTENT_SCENE_NAME = "DontDestroyOnLoad";
    static constexpr std::string_view DEFAULT_SCENE_NAME = "Untitled";

    SceneManager(World& world, ObjectHost& host);
    ~SceneManager();
    SceneManager(const SceneManager&) = delete;
    SceneManager& operator=(const SceneManager&) = delete;

    void RegisterScene(std::string_view name, SceneBuilder builder);
    void SetSceneProvider(SceneProvider provider);
    bool HasScene(std::string_view name) const;

    // The new scene, or nullptr (with an error line) when the name is unknown or building failed.
    Scene* LoadScene(std::string_view name, LoadSceneMode mode = LoadSceneMode::Single);
    AsyncOperationPtr LoadSceneAsync(std::string_view name, LoadSceneMode mode = LoadSceneMode::Single);
    // The persistent scene cannot be unloaded (the operation fails with a warning).
    AsyncOperationPtr UnloadSceneAsync(Scene* scene);
    // A new empty, loaded scene (added to the loaded scenes, not made active).
    Scene* CreateScene(std::string_view name);

    // The scene new objects go to. Single loads make the new scene active.
    Scene* GetActiveScene() const { return active; }
    bool SetActiveScene(Scene* scene);

    // Loaded scenes in load order, without the persistent scene.
    std::size_t GetSceneCount() const { return scenes.size(); }
    Scene* GetSceneAt(std::size_t index) const
    {
        return index < scenes.size() ? scenes[index].get() : nullptr;
    }
    Scene* GetSceneByName(std::string_view name) const;
    Scene& GetPersistentScene() const { return *persistent; }
    // Every loaded scene in search order: the loaded scenes, then the persistent one.
    template <class Visitor> void ForEachLoadedScene(Visitor&& visitor) const
    {
        for (const auto& scene : scenes)
        {
            if (scene->loaded && !scene->unloading)
                visitor(*scene);
        }
        visitor(*persistent);
    }

    // Moves a root object (with its tree) to another loaded scene; a template root put into a
    // scene becomes part of it (and active, when its flags say so).
    bool MoveGameObjectToScene(GameObject* object, Scene* scene);
    void MarkSurviveSceneLoads(GameObject* object);

    // Frame step 2.
    void ProcessPending();
    // After deferred destruction: scenes whose objects are all gone raise `sceneUnloaded` and go.
    void FinishReleases();
    // World teardown: every scene goes, without notifications.
    void UnloadEverything();

    Event<Scene*, LoadSceneMode> sceneLoaded;
    Event<Scene*> sceneUnloaded;
    Event<Scene*, Scene*> activeSceneChanged;

private:
    friend class World;

    struct PendingOperation
    {
        bool isLoad = true;
        std::string name;
        LoadSceneMode mode = LoadSceneMode::Single;
        Ref<Scene> target;
        AsyncOperationPtr operation;
    };

    Scene* DoLoad(std::string_view name, LoadSceneMode mode);
    bool DoUnload(Scene* scene);
    SceneBuilder FindBuilder(std::string_view name) const;
    void ReleaseScene(Scene* scene);
    void SetActiveInternal(Scene* scene);

    World& world;
    ObjectHost& host;
    std::vector<std::unique_ptr<Scene>> scenes;
    std::unique_ptr<Scene> persistent;
    Scene* active = nullptr;
    std::map<std::string, SceneBuilder, std::less<>> builders;
    SceneProvider provider;
    std::vector<PendingOperation> pending;
    std::vector<std::unique_ptr<Scene>> releasing; // unloaded, waiting for their objects to go
};

} // namespace Engine
