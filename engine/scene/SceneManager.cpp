/*
 * Builds, activates and tears down scenes, either at once or from a queue that ProcessPending
 * drains. A load runs its builder on a scene that is not yet in the loaded list, releases the old
 * scenes for a single load, then publishes the new one and refreshes its roots. An unload moves
 * the scene to a second list, where it stays alive until its roots are gone; FinishReleases then
 * raises the unload event and frees it. Builders and event listeners run inside an
 * ObjectHost::CallbackScope.
 */
#include "engine/scene/SceneManager.h"

#include "engine/scene/ObjectHost.h"

#include <fmt/format.h>

#include <exception>

#include "engine/log/Assert.h"
#include "engine/log/ExceptionBoundary.h"
#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace Engine
{

SceneManager::SceneManager(World& owner, ObjectHost& ownerHost) : world(owner), host(ownerHost)
{
    // Held apart from the loaded list, so single loads, name lookups and the scene count pass it
    // by.
    persistent.reset(new Scene(world, PERSISTENT_SCENE_NAME, true));
    persistent->loaded = true;
    // A world starts with one empty scene, so objects can be made before any load.
    Scene* initial = CreateScene(DEFAULT_SCENE_NAME);
    // Assigned directly, so no activeSceneChanged is raised for the starting scene.
    active = initial;
}

SceneManager::~SceneManager() = default;

void SceneManager::RegisterScene(std::string_view name, SceneBuilder builder)
{
    // Registering a name again replaces its earlier builder.
    builders[std::string(name)] = std::move(builder);
}

void SceneManager::SetSceneProvider(SceneProvider sceneProvider)
{
    provider = std::move(sceneProvider);
}

SceneBuilder SceneManager::FindBuilder(std::string_view name) const
{
    auto it = builders.find(name);
    // An empty registered builder counts as absent, and the provider is asked instead.
    if (it != builders.end() && it->second)
        return it->second;
    if (provider)
        return provider(name);
    return {};
}

bool SceneManager::HasScene(std::string_view name) const
{
    return static_cast<bool>(FindBuilder(name));
}

Scene* SceneManager::LoadScene(std::string_view name, LoadSceneMode mode)
{
    ObjectHost::Scope current(host);
    return DoLoad(name, mode);
}

Scene* SceneManager::DoLoad(std::string_view name, LoadSceneMode mode)
{
    SceneBuilder builder = FindBuilder(name);
    if (!builder)
    {
        Log::Error(fmt::format("Scene '{}' could not be loaded: no scene of that name is known", name));
        return nullptr;
    }

    // The constructor is private, so std::make_unique could not reach it. Until the scene joins
    // the loaded list this pointer is its sole owner, and an early return frees it.
    std::unique_ptr<Scene> built(new Scene(world, name, false));
    Scene* scene = built.get();
    bool ok = false;
    {
        // The inner block closes this scope before the cleanup and the IsSafePoint test further
        // down.
        ObjectHost::CallbackScope scope(host);
        try
        {
            ok = builder(*scene);
            if (!ok)
                Log::Error(fmt::format("Scene '{}' could not be loaded: building it failed", name));
        }
        catch (...)
        {
            Log::Error(fmt::format("Scene '{}' could not be loaded: {}", name, DescribeCurrentException()));
        }
    }
    // The loop ends because each DestroyTree call takes its root out of the scene's list; the
    // scene must be empty before it is freed on return.
    if (!ok)
    {
        // Nothing in it ever became active, so no code of it can be running.
        while (!scene->roots.empty())
            host.DestroyTree(*scene->roots.back());
        return nullptr;
    }

    if (mode == LoadSceneMode::Single)
    {
        // ReleaseScene erases from the loaded list, so the walk uses a copy. The new scene has not
        // joined that list yet and is not released with the old ones.
        std::vector<Scene*> old;
        for (const auto& each : scenes)
            old.push_back(each.get());
        for (Scene* each : old)
            ReleaseScene(each);
        // Called between frames or from the loop itself: the old objects go before the new ones
        // wake. From inside a callback they go at the end of the frame instead, since the caller
        // may be one of them.
        if (host.IsSafePoint())
            host.FlushDestroyed();
    }

    // Checked first so that the message is not formatted when debug logging is off.
    if (Log::IsEnabled(LogLevel::Debug))
    {
        Log::Debug(fmt::format("Scene '{}' loaded ({}, {} root objects)", name,
                               mode == LoadSceneMode::Single ? "single" : "additive", scene->roots.size()));
    }
    scenes.push_back(std::move(built));
    // Must be set before RefreshActive below, since objects stay inactive in a scene that has not
    // finished loading. The raw pointer is still good: moving the unique_ptr does not move the
    // scene.
    scene->loaded = true;
    if (mode == LoadSceneMode::Single || active == nullptr)
        SetActiveInternal(scene);

    // Waking one root may run code that destroys or adds others. The copy keeps the walk steady,
    // and a destroyed root's Ref reads empty where a raw pointer would dangle.
    std::vector<Ref<GameObject>> roots(scene->roots.begin(), scene->roots.end());
    for (const auto& root : roots)
    {
        if (GameObject* object = root.Get())
            host.RefreshActive(*object);
    }
    {
        ObjectHost::CallbackScope scope(host);
        sceneLoaded.Invoke(scene, mode);
    }
    return scene;
}

AsyncOperationPtr SceneManager::LoadSceneAsync(std::string_view name, LoadSceneMode mode)
{
    auto operation = std::make_shared<AsyncOperation>();
    // An unknown name still gives an operation, already completed as failed, not a null pointer.
    // The builder found here is not kept; ProcessPending looks it up again, so the outcome can
    // differ by then.
    if (!FindBuilder(name))
    {
        Log::Error(fmt::format("Scene '{}' could not be loaded: no scene of that name is known", name));
        operation->Complete(false);
        return operation;
    }
    PendingOperation entry;
    entry.isLoad = true;
    // Copied because the caller's text may be gone by the time the queue is drained.
    entry.name.assign(name);
    entry.mode = mode;
    entry.operation = operation;
    pending.push_back(std::move(entry));
    return operation;
}

AsyncOperationPtr SceneManager::UnloadSceneAsync(Scene* scene)
{
    auto operation = std::make_shared<AsyncOperation>();
    if (scene == nullptr)
    {
        Log::Warning("No scene was given to unload");
        operation->Complete(false);
        return operation;
    }
    if (scene->persistent)
    {
        Log::Warning("The scene of objects kept across scene loads cannot be unloaded");
        operation->Complete(false);
        return operation;
    }
    if (!scene->IsLoaded())
    {
        Log::Warning(fmt::format("Scene '{}' is not loaded and cannot be unloaded", scene->GetName()));
        operation->Complete(false);
        return operation;
    }
    PendingOperation entry;
    entry.isLoad = false;
    // A Ref, since an earlier entry in the queue may unload the scene first. With two unloads
    // queued for one scene, the first succeeds and the second completes as failed.
    entry.target = Ref<Scene>(scene);
    entry.operation = operation;
    pending.push_back(std::move(entry));
    return operation;
}

Scene* SceneManager::CreateScene(std::string_view name)
{
    scenes.emplace_back(new Scene(world, name, false));
    Scene* scene = scenes.back().get();
    scene->loaded = true;
    return scene;
}

bool SceneManager::SetActiveScene(Scene* scene)
{
    // The persistent scene counts as loaded too, so it needs its own test.
    if (scene == nullptr || scene->persistent || !scene->IsLoaded())
    {
        Log::Warning("Only a loaded scene can be the active scene");
        return false;
    }
    SetActiveInternal(scene);
    return true;
}

void SceneManager::SetActiveInternal(Scene* scene)
{
    if (active == scene)
        return;
    Scene* previous = active;
    // Switched before the event, so a listener that asks for the active scene gets the new one.
    active = scene;
    ObjectHost::CallbackScope callbacks(host);
    activeSceneChanged.Invoke(previous, scene);
}

Scene* SceneManager::GetSceneByName(std::string_view name) const
{
    for (const auto& scene : scenes)
    {
        // Names need not be unique; the earliest loaded match wins.
        if (scene->IsLoaded() && scene->GetName() == name)
            return scene.get();
    }
    return nullptr;
}

bool SceneManager::MoveGameObjectToScene(GameObject* object, Scene* scene)
{
    if (object == nullptr || scene == nullptr)
        return false;
    if (!Require(object->GetTransform().GetParent() == nullptr,
                 "Only a root game object can be moved to another scene", object))
        return false;
    if (!Require(!scene->unloading, "A game object cannot be moved into a scene that is being unloaded",
                 object))
        return false;
    if (object->destroying)
        return false;
    // Already there: success, and its place among the roots is unchanged.
    if (object->scene == scene)
        return true;
    // Has to come before SetSceneRecursive, which replaces the scene pointer that names the old
    // list. A template has no scene and so sits in no list.
    if (object->scene != nullptr)
        object->scene->RemoveRoot(object);
    host.SetSceneRecursive(*object, scene);
    scene->AddRoot(object, scene->roots.size());
    host.RefreshActive(*object);
    return true;
}

void SceneManager::MarkSurviveSceneLoads(GameObject* object)
{
    if (object == nullptr)
        return;
    // The whole tree is kept, even when a child was passed, because only roots can move between
    // scenes.
    GameObject& root = object->GetTransform().GetRoot().GetGameObject();
    if (root.scene == nullptr)
    {
        Log::Warning("A template cannot be kept across scene loads", object);
        return;
    }
    root.surviveSceneLoads = true;
    MoveGameObjectToScene(&root, persistent.get());
}

void SceneManager::ReleaseScene(Scene* scene)
{
    if (scene->unloading)
        return;
    // Set first: IsLoaded turns false at once, and a repeated call for this scene returns early.
    scene->unloading = true;
    for (auto it = scenes.begin(); it != scenes.end(); ++it)
    {
        if (it->get() == scene)
        {
            // Ownership moves before the erase, which would otherwise free the scene while its
            // objects still point to it.
            releasing.push_back(std::move(*it));
            scenes.erase(it);
            break;
        }
    }
    if (active == scene)
        active = nullptr;
    // Copied so that the walk does not depend on whether Destroy changes the scene's list.
    std::vector<GameObject*> roots = scene->roots;
    for (GameObject* root : roots)
        host.Destroy(root, 0.0f);
}

bool SceneManager::DoUnload(Scene* scene)
{
    ReleaseScene(scene);
    // Falls back to the earliest loaded scene. After unloading active A from [A, B], B becomes
    // active; after the last scene goes, the active scene stays null until the next load.
    if (active == nullptr && !scenes.empty())
        SetActiveInternal(scenes.front().get());
    if (host.IsSafePoint())
        host.FlushDestroyed();
    return true;
}

void SceneManager::ProcessPending()
{
    if (pending.empty())
        return;
    // Work queued by callbacks during the batch lands in the emptied list and waits for the next
    // call, so the loop cannot feed itself.
    std::vector<PendingOperation> batch = std::move(pending);
    pending.clear();
    for (PendingOperation& entry : batch)
    {
        bool ok = false;
        // Entries run in queue order and affect each other: a single load of A followed by an
        // unload of old scene B completes the unload as failed, since the load has already
        // released B.
        if (entry.isLoad)
        {
            ok = DoLoad(entry.name, entry.mode) != nullptr;
        }
        else if (Scene* scene = entry.target.Get(); scene != nullptr && scene->IsLoaded())
        {
            ok = DoUnload(scene);
        }
        else
        {
            Log::Warning("The scene to unload is no longer loaded");
        }
        ObjectHost::CallbackScope scope(host);
        entry.operation->Complete(ok);
    }
}

void SceneManager::FinishReleases()
{
    // Finished scenes leave the releasing list before any listener runs, because a listener that
    // unloads another scene would grow that list under the iterator. They live until the function
    // returns, so listeners can still read them.
    std::vector<std::unique_ptr<Scene>> done;
    for (auto it = releasing.begin(); it != releasing.end();)
    {
        if ((*it)->roots.empty())
        {
            done.push_back(std::move(*it));
            it = releasing.erase(it);
        }
        else
        {
            // A root that appeared while the scene was going (a child detached from a dying root)
            // goes too, at the next flush, instead of keeping the scene alive for ever.
            std::vector<GameObject*> roots = (*it)->roots;
            for (GameObject* root : roots)
                host.Destroy(root, 0.0f);
            ++it;
        }
    }
    for (auto& scene : done)
    {
        ObjectHost::CallbackScope scope(host);
        sceneUnloaded.Invoke(scene.get());
    }
}

void SceneManager::UnloadEverything()
{
    // Queued operations are dropped without being completed.
    pending.clear();
    auto destroyAll = [this](Scene& scene)
    {
        // The back is read afresh each time, as destroy callbacks can add roots.
        while (!scene.roots.empty())
            host.DestroyTree(*scene.roots.back());
    };
    // Destroy callbacks may make new objects (in the active scene, or a new one), also in a scene
    // already emptied: go round until every scene is empty, by index since the lists may grow.
    for (bool emptied = false; !emptied;)
    {
        // The loop stops only after a full pass that found nothing to destroy. If pass one empties
        // a scene, pass two has to confirm that no callback refilled it.
        emptied = true;
        auto sweep = [&](std::vector<std::unique_ptr<Scene>>& list)
        {
            for (std::size_t i = 0; i < list.size(); ++i)
            {
                if (list[i]->roots.empty())
                    continue;
                emptied = false;
                destroyAll(*list[i]);
            }
        };
        sweep(scenes);
        sweep(releasing);
        if (!persistent->roots.empty())
        {
            emptied = false;
            destroyAll(*persistent);
        }
    }
    // Kept until the sweeps are over, since callbacks may still create objects in the active
    // scene; cleared before the scenes are freed.
    active = nullptr;
    scenes.clear();
    releasing.clear();
}

} // namespace Engine
