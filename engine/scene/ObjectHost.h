#pragma once

#include <string_view>

#include "engine/services/WorldServices.h"

namespace Engine
{

class Component;
class GameObject;
class RoutineScheduler;
class Scene;
class SceneManager;
class Transform;

// What owns game objects and runs their lifecycle: the world, seen from the scene layer. Game
// objects, components, transforms and the scene manager reach their world through this
// interface, so the scene layer needs nothing above it; World is its one implementation.
//
// Each thread has a current host (World::Current is the same object): the newest made on the
// thread, and a host while it steps, loads or tears down. Free functions read its services.
class ObjectHost
{
public:
    ObjectHost(const ObjectHost&) = delete;
    ObjectHost& operator=(const ObjectHost&) = delete;

    // The host running on the calling thread, or nullptr.
    static ObjectHost* Current();

    // Makes a host the calling thread's current one for a scope (a world driven from a thread
    // other than the one that made it, or one of several worlds on a thread).
    class Scope
    {
    public:
        explicit Scope(ObjectHost& host);
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        ObjectHost* previous;
    };

    // The state the host owns besides its objects; see WorldServices.
    WorldServices& GetServices() { return services; }
    template <class T> T& Service() { return services.Get<T>(); }

    virtual GameObject* CreateGameObject(std::string_view name, Transform* parent) = 0;
    virtual void Destroy(GameObject* object, float delaySeconds) = 0;
    virtual void Destroy(Component* component, float delaySeconds) = 0;
    virtual void DestroyImmediate(GameObject* object) = 0;
    virtual void DestroyImmediate(Component* component) = 0;
    virtual void FlushDestroyed() = 0;
    virtual RoutineScheduler& GetRoutines() = 0;
    virtual SceneManager& GetSceneManager() = 0;

protected:
    ObjectHost() = default;
    virtual ~ObjectHost() = default;

    // Marks code of the game running, during which destruction must stay deferred.
    struct CallbackScope
    {
        explicit CallbackScope(ObjectHost& host) : host(host) { ++host.callbackDepth; }
        ~CallbackScope() { --host.callbackDepth; }
        ObjectHost& host;
    };
    bool IsSafePoint() const { return callbackDepth == 0; }

    // The host becomes the calling thread's current one and stays among the thread's living
    // hosts until Depart; then the newest of the others is current again.
    void Arrive();
    void Depart();
    static void MakeCurrent(ObjectHost* host);

    // First, so it goes last: objects and systems may still use services while they go.
    WorldServices services;
    int callbackDepth = 0;

private:
    friend class Component;
    friend class GameObject;
    friend class Object;
    friend class SceneManager;
    friend class Transform;

    // Brings a component's callbacks in line with its state (created, enabled, destroying).
    virtual void SyncComponent(Component& component) = 0;
    // Recomputes active-in-hierarchy below and including object and sends the callbacks.
    virtual void RefreshActive(GameObject& object) = 0;
    virtual void OnComponentAttached(Component& component) = 0;
    virtual void SetSceneRecursive(GameObject& object, Scene* scene) = 0;
    virtual void DestroyTree(GameObject& root) = 0;
};

} // namespace Engine
