#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/routines/Routine.h"
#include "engine/routines/RoutineHandle.h"
#include "engine/routines/RoutineScheduler.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/ObjectHost.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneManager.h"
#include "engine/services/WorldServices.h"
#include "engine/time/Clock.h"
#include "engine/world/DispatchList.h"
#include "engine/world/WorldSettings.h"
#include "engine/world/WorldSystem.h"

namespace Engine
{

// One running game: its objects, scenes, clock, routines and systems, and the frame loop.
//
// A frame (Step) runs, in this order:
//   1 systems' BeginFrame (platform events, input)
//   2 finished asynchronous scene loads and unloads, with their notifications
//   3 first-frame calls of newly enabled components
//   4 fixed steps while the accumulator allows (none while the step is 0): physics-step callbacks,
//     then the systems' FixedStep (physics, contacts, triggers)
//   5 systems' UIEvents
//   6 frame callbacks
//   7 routines: frame, game-time and real-time waits, predicates, asynchronous operations
//   8 systems' Animation
//   9 after-frame callbacks
//  10 systems' Render
//  11 end-of-frame waits, then deferred destruction; systems' EndFrame
//
// Each thread has a current world (World::Current), which free helpers such as Time, Random and
// GameObject::Create use: the newest world made on the thread, and a world while it steps, loads
// a scene or is torn down. Two worlds may run side by side on two threads: each owns its services
// (GetServices) and shares only the type registries filled at start-up. World::Scope (from
// ObjectHost) makes a world current for a scope.
class World final : public ObjectHost
{
public:
    explicit World(WorldSettings settings = {});
    ~World() override;

    // The world running on the calling thread (see above), or nullptr.
    static World* Current();

    // ---- the frame
    // One frame of the fixed delta (headless: never sleeps).
    void Step();
    // One frame that lasted realDelta seconds (window mode passes the measured time).
    void Step(float realDelta);
    // Runs frames until count have run or quitting was requested; returns the frames run.
    int RunFrames(int count);
    // Runs frames until game time reaches seconds (or quitting, or maxFrames frames, which bounds
    // a run whose time scale is 0); returns the frames run.
    int RunForGameSeconds(double seconds, int maxFrames);
    bool IsInFrame() const { return inFrame; }

    Clock& GetClock() { return clock; }
    const Clock& GetClock() const { return clock; }
    SceneManager& GetSceneManager() override { return *sceneManager; }
    RoutineScheduler& GetRoutines() override { return routines; }
    const WorldSettings& GetSettings() const { return settings; }
    void SetFrameDelta(float delta) { settings.frameDelta = delta; }

    // ---- objects
    // Under parent (in its scene) when given, else a root of the active scene.
    GameObject* CreateGameObject(std::string_view name = "GameObject", Transform* parent = nullptr) override;
    // The same with a transform of a subclass (a UI rectangle transform).
    GameObject* CreateGameObject(std::string_view name, Transform* parent,
                                 std::unique_ptr<Transform> transform);
    template <class TTransform>
    GameObject* CreateGameObjectWith(std::string_view name, Transform* parent = nullptr)
    {
        return CreateGameObject(name, parent, std::make_unique<TTransform>());
    }
    // A root of the given scene (used by scene builders while the scene loads).
    GameObject* CreateGameObjectInScene(std::string_view name, Scene* scene,
                                        std::unique_ptr<Transform> transform = {});
    // A root that belongs to no scene: a template. It never becomes active.
    GameObject* CreateTemplate(std::string_view name, std::unique_ptr<Transform> transform = {});

    // Deferred: the object (with its children) or component is disabled and destroyed at the end
    // of the frame. A positive delay waits that many seconds of game time first.
    void Destroy(GameObject* object, float delaySeconds = 0.0f) override;
    void Destroy(Component* component, float delaySeconds = 0.0f) override;
    // At once (tests and tools): disable callbacks, then destroy callbacks children first.
    void DestroyImmediate(GameObject* object) override;
    void DestroyImmediate(Component* component) override;
    // Runs the pending destructions now; only outside callbacks (tests, tools).
    void FlushDestroyed() override;

    std::size_t GetObjectCount() const { return objects.size(); }

    // ---- lookups across the loaded scenes (hierarchy order, scenes in load order, then the
    // objects kept across loads). Without includeInactive, inactive objects are skipped.
    template <class T> T* FindObjectOfType(bool includeInactive = false) const
    {
        T* found = nullptr;
        VisitLoadedObjects(includeInactive,
                           [&](const GameObject& object)
                           {
                               found = object.GetComponent<T>();
                               return found == nullptr;
                           });
        return found;
    }
    template <class T> std::vector<T*> FindObjectsOfType(bool includeInactive = false) const
    {
        std::vector<T*> found;
        VisitLoadedObjects(includeInactive,
                           [&](const GameObject& object)
                           {
                               object.GetComponents<T>(found);
                               return true;
                           });
        return found;
    }
    // Active objects only.
    GameObject* FindWithTag(std::string_view tag) const;
    std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag) const;
    GameObject* FindGameObject(std::string_view name) const;

    // The visitor returns false to stop; returns false when it stopped.
    template <class Visitor> bool VisitLoadedObjects(bool includeInactive, Visitor&& visitor) const
    {
        bool goOn = true;
        sceneManager->ForEachLoadedScene(
            [&](const Scene& scene)
            {
                if (!goOn)
                    return;
                const auto& roots = scene.GetRootGameObjects();
                for (std::size_t i = 0; i < roots.size() && goOn; ++i)
                    goOn = roots[i]->VisitTree(includeInactive, visitor);
            });
        return goOn;
    }

    // ---- routines not tied to any component; they stop only when stopped or at teardown.
    RoutineHandle StartRoutine(Routine routine);

    // ---- systems
    template <class T, class... Args> T& AddSystem(Args&&... args)
    {
        static_assert(std::is_base_of_v<WorldSystem, T>, "AddSystem needs a WorldSystem type");
        auto system = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *system;
        AttachSystem(std::move(system));
        return ref;
    }
    template <class T> T* GetSystem() const
    {
        for (const auto& system : systems)
        {
            if (auto* match = dynamic_cast<T*>(system.get()))
                return match;
        }
        return nullptr;
    }

    // ---- application events
    void RequestQuit() { quitRequested = true; }
    bool IsQuitRequested() const { return quitRequested; }
    // OnApplicationPause to every created component (of loaded scenes) on every change.
    void NotifyApplicationPause(bool paused);
    bool IsApplicationPaused() const { return applicationPaused; }
    // OnApplicationQuit to every created component, once, before anything is destroyed.
    void NotifyApplicationQuit();
    bool HasQuit() const { return quitNotified; }

    // Counters for tests and tools.
    std::size_t FrameListCount() const { return frameList.Count(); }
    std::size_t AfterFrameListCount() const { return afterFrameList.Count(); }
    std::size_t PhysicsListCount() const { return physicsList.Count(); }

private:
    GameObject* NewObject(std::string_view name, Scene* scene, std::unique_ptr<Transform> transform);
    void AttachSystem(std::unique_ptr<WorldSystem> system);

    void SyncComponent(Component& component) override;
    void AddToFrameLists(Component& component);
    void RemoveFromFrameLists(Component& component);
    void ApplyActiveChange(GameObject& object);
    void RefreshActive(GameObject& object) override;
    void OnComponentAttached(Component& component) override;
    void SetSceneRecursive(GameObject& object, Scene* scene) override;

    void DestroyTree(GameObject& root) override;
    void FreeTree(GameObject& object);
    void ReleaseStorage(GameObject& object);
    // Frees every object left without callbacks: teardown's last resort when it cannot go on.
    void AbandonObjects() noexcept;
    // Frees what was destroyed at once from inside running code (see doomedObjects).
    void FreeDoomed();
    void ProcessTimedDestroys();

    // Tells every system, each inside its own exception boundary.
    template <class Context, class Call> void NotifySystems(const char* what, Context context, Call&& call);

    void ForEachCreatedComponent(const std::function<void(Component&)>& call);

    WorldSettings settings;
    Clock clock;
    RoutineScheduler routines;
    std::vector<std::unique_ptr<WorldSystem>> systems;
    std::vector<std::unique_ptr<GameObject>> objects;
    // Destroyed at once while game code was running: their callbacks have run and their Refs read
    // empty, but the memory stays until the next safe point, since the caller may be one of them.
    std::vector<std::unique_ptr<GameObject>> doomedObjects;
    std::vector<std::unique_ptr<Component>> doomedComponents;
    std::unique_ptr<SceneManager> sceneManager;

    DispatchList frameList{Component::DISPATCH_FRAME};
    DispatchList afterFrameList{Component::DISPATCH_AFTER_FRAME};
    DispatchList physicsList{Component::DISPATCH_PHYSICS};
    DispatchList firstFrameList{Component::DISPATCH_FIRST_FRAME};

    struct TimedDestroy
    {
        Ref<Object> target;
        double time = 0.0;
    };
    std::vector<Ref<Object>> pendingDestroy;
    std::vector<TimedDestroy> timedDestroys;

    bool inFrame = false;
    bool quitRequested = false;
    bool quitNotified = false;
    bool applicationPaused = false;
    bool tearingDown = false;
};

} // namespace Engine
