/*
 * Runs a game world: it owns the objects and systems, plays the frame, and tells components when
 * they are created, enabled, disabled or destroyed. Step() goes through the phases in a fixed
 * order and walks frame lists that SyncComponent fills and empties. A change of active state goes
 * through RefreshActive, which sets flags first and calls back afterwards. Destroy only queues;
 * FlushDestroyed does the work late in the frame, and memory that may still be in use waits in the
 * doomed lists for a safe point. Callbacks can re-enter this code, so state flags are written
 * before the callbacks they concern.
 */
#include "engine/world/World.h"

#include <fmt/format.h>

#include <algorithm>
#include <exception>
#include <utility>

#include "engine/log/Assert.h"
#include "engine/log/ExceptionBoundary.h"
#include "engine/log/Log.h"
#include "engine/math/Random.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"

namespace Engine
{

namespace
{

constexpr std::string_view TRANSFORM_ALONE =
    "A Transform cannot be destroyed on its own; destroy its game object instead";

} // namespace

namespace
{
// Without a current world this returns false and leaves both outputs untouched, so the caller must
// look at the result before using them.
bool StampFromCurrentWorld(std::int64_t& frame, double& gameTime)
{
    World* world = World::Current();
    if (world == nullptr)
    {
        return false;
    }
    frame = world->GetClock().FrameCount();
    gameTime = world->GetClock().GameTime();
    return true;
}
} // namespace

// Gives null when no host is current, because static_cast keeps a null pointer null. The cast is
// unchecked, so a second kind of host would break it.
World* World::Current()
{
    // Worlds are the only hosts.
    return static_cast<World*>(ObjectHost::Current());
}

// The scene manager is built last, when the clock is configured, the random seed is set and the
// world has been through Arrive().
World::World(WorldSettings worldSettings) : settings(worldSettings), routines(clock)
{
    clock.SetFixedDeltaTime(settings.fixedStep);
    clock.SetMaxFixedStepsPerFrame(settings.maxFixedStepsPerFrame);
    services.Lend(clock);
    // Every log line says when in the game it was written.
    Log::SetStampSource(&StampFromCurrentWorld);
    Arrive();
    Random::Seed(settings.randomSeed);
    sceneManager = std::make_unique<SceneManager>(*this, *this);
}

// The order matters: objects go first, while systems, routines and scenes still exist for their
// callbacks; then routines stop, systems are told and freed, and the scene manager and services
// follow. Depart() comes last, after everything that might still ask for the current world.
World::~World()
{
    MakeCurrent(this);
    tearingDown = true;
    try
    {
        sceneManager->UnloadEverything();
        // Templates and anything else left.
        while (!objects.empty())
        {
            // Starts from the root of whatever object is last in storage, so a child is not freed
            // while its parent still lists it. Each pass releases at least that tree, which is
            // what ends the loop.
            GameObject& any = *objects.back();
            DestroyTree(any.GetTransform().GetRoot().GetGameObject());
        }
    }
    catch (...)
    {
        // Callbacks are guarded, so only the bookkeeping of a huge tree running out of memory gets
        // here. A destructor must not throw (during unwinding that ends the process), so what is
        // left goes without its callbacks.
        AbandonObjects();
    }
    // Requests still queued have nothing left to act on, since the objects they name are gone by
    // now.
    pendingDestroy.clear();
    timedDestroys.clear();
    FreeDoomed();
    routines.StopEverything();
    NotifySystems("a system's teardown", nullptr, [](WorldSystem& system) { system.OnTeardown(); });
    // Frees systems one at a time from the back, so one attached later goes before those it may
    // have been built on. Every system has had its OnTeardown by then.
    while (!systems.empty())
        systems.pop_back();
    sceneManager.reset();
    // Singletons, hooks, caches and flags go with the world, so the next one starts fresh.
    services.Clear();

    Depart();
}

// ---------------------------------------------------------------------------------------------
// The frame

void World::Step()
{
    Step(settings.frameDelta);
}

// Each system gets its own exception guard, so one that throws does not keep the rest from being
// told. The size is read again on each pass, so a system attached during the round is told in the
// same round; the reference passed to the call survives the vector growing because it points to
// the system and not to the slot.
template <class Context, class Call> void World::NotifySystems(const char* what, Context context, Call&& call)
{
    // Index loop: a system may add another while it is told.
    for (std::size_t i = 0; i < systems.size(); ++i)
        ContainExceptions(what, context, [&] { call(*systems[i]); });
}

void World::Step(float realDelta)
{
    // inFrame catches a frame started within a frame; callbackDepth also catches one started from
    // a callback that runs outside any frame, such as OnDestroyed during a DestroyImmediate call.
    if (inFrame || callbackDepth > 0)
    {
        Log::Error("A frame cannot be started from inside a frame or a callback");
        return;
    }
    Scope current(*this);
    inFrame = true;
    clock.BeginFrame(realDelta);

    // Each phase opens its own CallbackScope and closes it again, so none is left open when the
    // destroy queue is flushed below.
    auto eachSystem = [this](const char* what, auto&& call)
    {
        CallbackScope scope(*this);
        NotifySystems(what, nullptr, call);
    };

    // 1
    eachSystem("a system's frame start", [](WorldSystem& system) { system.BeginFrame(); });
    // 2
    sceneManager->ProcessPending();
    // 3
    {
        CallbackScope scope(*this);
        // Drain also takes members added while it runs, so a component enabled by another's
        // OnFirstFrame has its own first frame now and can join the later phases of this same
        // frame.
        firstFrameList.Drain(
            [this](Component* component)
            {
                // Must be set before AddToFrameLists, which would otherwise put the component back
                // on firstFrameList, and the drain would meet it again without end.
                component->started = true;
                // Joining the lists before OnFirstFrame means that a component disabling itself
                // there is properly taken off them again, and that one which throws still gets its
                // later callbacks.
                AddToFrameLists(*component);
                if (component->RuntimeType().FrameCallbacks() & ComponentType::CALLS_FIRST_FRAME)
                    component->OnFirstFrame();
            },
            [](Component* component) { ReportCurrentException("OnFirstFrame", component); });
    }
    // 4
    while (clock.TakeFixedStep())
    {
        {
            // This block runs once per fixed step, so a frame may have none or several. Within a
            // step the components go before the systems, whose FixedStep then sees what
            // OnPhysicsStep changed.
            CallbackScope scope(*this);
            physicsList.Walk([](Component* component) { component->OnPhysicsStep(); },
                             [](Component* component)
                             { ReportCurrentException("OnPhysicsStep", component); });
        }
        const float step = clock.FixedDeltaTime();
        eachSystem("a system's fixed step", [step](WorldSystem& system) { system.FixedStep(step); });
    }
    clock.EndFixedSteps();
    // 5
    eachSystem("a system's UI events", [](WorldSystem& system) { system.UIEvents(); });
    // 6
    {
        CallbackScope scope(*this);
        // A component that starts being listed during this walk is not reached until the next one,
        // so OnFrame can enable others freely.
        frameList.Walk([](Component* component) { component->OnFrame(); },
                       [](Component* component) { ReportCurrentException("OnFrame", component); });
    }
    // 7
    {
        CallbackScope scope(*this);
        routines.Update();
    }
    // 8
    eachSystem("a system's animation", [](WorldSystem& system) { system.Animation(); });
    // 9
    {
        CallbackScope scope(*this);
        afterFrameList.Walk([](Component* component) { component->OnAfterFrame(); },
                            [](Component* component) { ReportCurrentException("OnAfterFrame", component); });
    }
    // 10
    eachSystem("a system's render", [](WorldSystem& system) { system.Render(); });
    // 11
    {
        CallbackScope scope(*this);
        routines.UpdateEndOfFrame();
    }
    // Due timers are turned into ordinary requests before the flush, so they are carried out in
    // this frame; the other way round they would wait for the next flush.
    ProcessTimedDestroys();
    // Runs before the systems' EndFrame, which therefore sees the world without the destroyed
    // objects. Whatever EndFrame itself destroys through Destroy() waits for a later flush.
    FlushDestroyed();
    eachSystem("a system's frame end", [](WorldSystem& system) { system.EndFrame(); });

    inFrame = false;
}

// Returns the number of frames run, which is below count if a quit was requested. The request is
// looked at between frames, so the frame that raises it is finished first.
int World::RunFrames(int count)
{
    int ran = 0;
    while (ran < count && !quitRequested)
    {
        Step();
        ++ran;
    }
    return ran;
}

// The limit is compared with the clock's total game time and not with the time since the call:
// with the clock at 3.0, asking for 2.0 runs nothing. maxFrames ends the loop if game time does
// not advance.
int World::RunForGameSeconds(double seconds, int maxFrames)
{
    int ran = 0;
    // The small margin absorbs rounding in summed frame times: a clock at 0.9999999999999999
    // counts as having reached 1.0 and does not cost an extra frame.
    while (clock.GameTime() + 1e-9 < seconds && ran < maxFrames && !quitRequested)
    {
        Step();
        ++ran;
    }
    return ran;
}

RoutineHandle World::StartRoutine(Routine routine)
{
    Scope current(*this);
    CallbackScope scope(*this);
    return routines.Start(std::move(routine), nullptr);
}

// Takes ownership of the system, which must not be null. It is already listed and knows its world
// when OnAttached runs, and it stays attached even if OnAttached throws.
void World::AttachSystem(std::unique_ptr<WorldSystem> system)
{
    // Taken before the move below, which leaves the pointer empty; the system itself does not
    // move.
    WorldSystem& ref = *system;
    ref.world = this;
    systems.push_back(std::move(system));
    CallbackScope scope(*this);
    ContainExceptions("a system's attach", nullptr, [&] { ref.OnAttached(); });
}

// ---------------------------------------------------------------------------------------------
// Objects

GameObject* World::NewObject(std::string_view name, Scene* scene, std::unique_ptr<Transform> transform)
{
    std::unique_ptr<GameObject> object(new GameObject(*this, *this, name, scene));
    GameObject* raw = object.get();
    // The size before the push is the slot the object is about to get. ReleaseStorage relies on
    // this index to find the object without searching.
    raw->storageIndex = static_cast<std::int32_t>(objects.size());
    objects.push_back(std::move(object));
    if (!transform)
        transform = std::make_unique<Transform>();
    // The transform is reachable in two ways: the component list owns it, as the object's first
    // entry, and the object keeps a plain pointer to it for direct access. The object is not yet
    // part of a tree or a root list; callers link it and only then refresh its active state.
    Transform* rawTransform = transform.get();
    rawTransform->owner = raw;
    rawTransform->type = &rawTransform->GetType();
    raw->transform = rawTransform;
    raw->components.push_back(std::move(transform));
    return raw;
}

GameObject* World::CreateGameObject(std::string_view name, Transform* parent)
{
    return CreateGameObject(name, parent, nullptr);
}

// A null parent leads to a root in the active scene, and so does a parent that is being destroyed,
// because DestroyTree has already listed its subtree and would miss a new child.
GameObject* World::CreateGameObject(std::string_view name, Transform* parent,
                                    std::unique_ptr<Transform> transform)
{
    if (parent != nullptr && parent->GetGameObject().destroying)
    {
        Log::Warning("A game object cannot be made under one that is being destroyed; it is made as a root",
                     &parent->GetGameObject());
        parent = nullptr;
    }
    if (parent == nullptr)
        return CreateGameObjectInScene(name, nullptr, std::move(transform));

    // The child takes its parent's scene, which is null under a template, so it stays out of
    // scenes as the template does.
    GameObject* object = NewObject(name, parent->GetGameObject().scene, std::move(transform));
    object->transform->parent = parent;
    Transform::StructureChanged();
    parent->children.push_back(object->transform);
    object->transform->MarkDirty();
    parent->OnChildrenChanged();
    // Comes after both links are in place, because the active state is worked out from the parent.
    // Component callbacks may run in here, before the caller gets the object.
    RefreshActive(*object);
    return object;
}

// Picks the scene in steps: the one asked for unless it is unloading, then the active one, then a
// newly made default scene that becomes the active one. A root therefore always ends up in some
// scene.
GameObject* World::CreateGameObjectInScene(std::string_view name, Scene* scene,
                                           std::unique_ptr<Transform> transform)
{
    if (scene != nullptr && scene->unloading)
    {
        Log::Warning(
            "A game object cannot be made in a scene that is being unloaded; it goes to the active scene");
        scene = nullptr;
    }
    if (scene == nullptr)
        scene = sceneManager->GetActiveScene();
    if (scene == nullptr)
    {
        scene = sceneManager->CreateScene(SceneManager::DEFAULT_SCENE_NAME);
        sceneManager->SetActiveInternal(scene);
    }
    GameObject* object = NewObject(name, scene, std::move(transform));
    // Using the current count as the index puts the new root after the existing ones.
    scene->AddRoot(object, scene->GetRootCount());
    RefreshActive(*object);
    return object;
}

// With neither a scene nor a parent, RefreshActive would find the object inactive, so a template
// gets no OnCreated or OnEnabled. It exists until it is destroyed or the world ends.
GameObject* World::CreateTemplate(std::string_view name, std::unique_ptr<Transform> transform)
{
    return NewObject(name, nullptr, std::move(transform));
}

// Changes only the scene pointers. Root lists and active flags are left as they are, so the caller
// has to bring them in line.
void World::SetSceneRecursive(GameObject& object, Scene* scene)
{
    object.scene = scene;
    for (Transform* child : object.transform->children)
        SetSceneRecursive(child->GetGameObject(), scene);
}

// On an active object this runs OnCreated, and OnEnabled if the component is enabled, before the
// attaching call returns.
void World::OnComponentAttached(Component& component)
{
    SyncComponent(component);
}

// A component passes through here twice. The first time it goes to firstFrameList if its type has
// any frame callback, even without OnFirstFrame; the drain in Step marks it started and calls
// again, and now it joins the lists it needs. For example, a type with only OnFrame that is first
// enabled during the OnFrame phase of frame 10 is drained in frame 11 and gets its first OnFrame
// there.
void World::AddToFrameLists(Component& component)
{
    const std::uint8_t calls = component.RuntimeType().FrameCallbacks();
    if (!component.started)
    {
        if (calls != 0)
        {
            firstFrameList.Add(&component);
        }
        else
        {
            component.started = true; // nothing to wait for
        }
        return;
    }
    if (calls & ComponentType::CALLS_FRAME)
        frameList.Add(&component);
    if (calls & ComponentType::CALLS_AFTER_FRAME)
        afterFrameList.Add(&component);
    if (calls & ComponentType::CALLS_PHYSICS_STEP)
        physicsList.Add(&component);
}

// Asks each list in turn, since the caller does not know which of them hold the component.
void World::RemoveFromFrameLists(Component& component)
{
    firstFrameList.Remove(&component);
    frameList.Remove(&component);
    afterFrameList.Remove(&component);
    physicsList.Remove(&component);
}

// Brings a component in line with its object: it compares what should hold now with what was last
// announced and calls back only for the difference. Calling it again without a change does
// nothing, so callers may use it freely.
void World::SyncComponent(Component& component)
{
    GameObject& object = *component.owner;
    // A lambda and not a stored value, because it is asked again after OnCreated, which may have
    // deactivated or destroyed the object.
    auto alive = [&] { return object.activeInHierarchy && !object.destroying && !component.destroying; };
    if (!component.created && alive())
    {
        // Set before the call, so a nested sync from inside OnCreated does not create the
        // component a second time. OnCreated depends only on the object being active; a component
        // that is itself disabled still gets it.
        component.created = true;
        CallbackScope scope(*this);
        ContainExceptions("OnCreated", &component, [&] { component.OnCreated(); });
    }
    // If OnCreated switched its object off, this is false, equal to the enabledNotified of a
    // component never announced, and the method returns without OnEnabled or OnDisabled.
    const bool shouldEnable = alive() && component.enabled && component.created;
    if (shouldEnable == component.enabledNotified)
        return;
    // Recorded before the callbacks, so that an OnEnabled which disables its own component is seen
    // as a new change and gets its OnDisabled from the nested call.
    component.enabledNotified = shouldEnable;
    CallbackScope scope(*this);
    if (shouldEnable)
    {
        // The lists come before the callbacks: if OnEnabled disables the component, the nested
        // call takes it off again. Adding it afterwards would leave a disabled component listed.
        AddToFrameLists(component);
        NotifySystems("a system's enable notification", &component,
                      [&](WorldSystem& system) { system.OnComponentEnabled(component); });
        ContainExceptions("OnEnabled", &component, [&] { component.OnEnabled(); });
    }
    else
    {
        // Off the lists first, so a walk already in progress will not reach the component once it
        // has been told that it is disabled.
        RemoveFromFrameLists(component);
        NotifySystems("a system's disable notification", &component,
                      [&](WorldSystem& system) { system.OnComponentDisabled(component); });
        ContainExceptions("OnDisabled", &component, [&] { component.OnDisabled(); });
    }
}

// Expects activeInHierarchy to be set already and announces it: routines first, then systems, then
// the components.
void World::ApplyActiveChange(GameObject& object)
{
    CallbackScope scope(*this);
    if (!object.activeInHierarchy)
    {
        // Deactivation stops the routines of every component here, including disabled ones, for
        // which SyncComponent would find nothing to do.
        for (std::size_t i = 0; i < object.components.size(); ++i)
            routines.StopAll(object.components[i].get());
    }
    NotifySystems("a system's active notification", &object,
                  [&](WorldSystem& system) { system.OnActiveChanged(object); });
    // Index loop: callbacks may add components to this object.
    for (std::size_t i = 0; i < object.components.size(); ++i)
        SyncComponent(*object.components[i]);
}

// An object is active if its own switch is on, it is not being destroyed, and everything above it
// is active; for a root, what is above is its scene, which must be loaded. A root without a scene
// is inactive.
void World::RefreshActive(GameObject& object)
{
    auto parentActive = [](const GameObject& node)
    {
        const Transform* parent = node.transform->parent;
        if (parent != nullptr)
            return parent->GetGameObject().activeInHierarchy;
        return node.scene != nullptr && node.scene->loaded;
    };
    auto wanted = [](const GameObject& node, bool aboveActive)
    { return node.activeSelf && aboveActive && !node.destroying; };

    const bool active = wanted(object, parentActive(object));
    // If this object's flag stays the same, nothing below it can change on its account, so the
    // subtree is not visited.
    if (active == object.activeInHierarchy)
        return;
    // An object without children needs no list of changed nodes.
    if (object.transform->children.empty())
    {
        object.activeInHierarchy = active;
        ApplyActiveChange(object);
        return;
    }

    // Every flag of the subtree is set before any callback, so callbacks see a consistent
    // hierarchy; the callbacks then follow the flags as they are when each object's turn comes.
    std::vector<Ref<GameObject>> changed;
    auto collect = [&](auto&& self, GameObject& node, bool aboveActive) -> void
    {
        const bool nodeActive = wanted(node, aboveActive);
        // Stops at a node whose flag does not change. Take A over B over C, with B switched off
        // itself: turning A on changes A, finds B still inactive, and leaves C alone.
        if (nodeActive == node.activeInHierarchy)
            return;
        node.activeInHierarchy = nodeActive;
        changed.emplace_back(&node);
        for (Transform* child : node.transform->children)
            self(self, child->GetGameObject(), nodeActive);
    };
    collect(collect, object, parentActive(object));
    for (const auto& ref : changed)
    {
        // An earlier callback may have destroyed this object, which is why the list holds Refs and
        // each is looked up only at its turn.
        if (GameObject* node = ref.Get(); node != nullptr && !node->destroying)
            ApplyActiveChange(*node);
    }
}

// ---------------------------------------------------------------------------------------------
// Destruction

void World::Destroy(GameObject* object, float delaySeconds)
{
    // Only queues the object; no callback runs and nothing is unlinked until FlushDestroyed takes
    // the request.
    if (object == nullptr || object->destroying)
        return;
    // The delay counts in game time: 2.5 seconds asked for at 10.0 falls due at 12.5. The object
    // is not marked as requested, so a later immediate or undelayed call can still destroy it
    // sooner, and the timer then finds nothing.
    if (delaySeconds > 0.0f)
    {
        timedDestroys.push_back({Ref<Object>(object), clock.GameTime() + delaySeconds});
        return;
    }
    if (object->IsDestroyRequested())
        return;
    // The mark keeps the object from being queued more than once.
    object->MarkDestroyRequested();
    pendingDestroy.emplace_back(object);
}

void World::Destroy(Component* component, float delaySeconds)
{
    if (component == nullptr || component->destroying)
        return;
    // An object cannot exist without its transform, so only destroying the object may remove it.
    // The null check above must come first, since this reads the owner.
    if (!Require(component != component->owner->transform, TRANSFORM_ALONE, component))
        return;
    if (delaySeconds > 0.0f)
    {
        timedDestroys.push_back({Ref<Object>(component), clock.GameTime() + delaySeconds});
        return;
    }
    if (component->IsDestroyRequested())
        return;
    component->MarkDestroyRequested();
    pendingDestroy.emplace_back(component);
}

// Entries that are due are moved out before any is acted on, and keep the order in which they were
// scheduled.
void World::ProcessTimedDestroys()
{
    if (timedDestroys.empty())
        return;
    const double now = clock.GameTime();
    std::vector<TimedDestroy> due;
    for (auto it = timedDestroys.begin(); it != timedDestroys.end();)
    {
        if (it->time <= now)
        {
            due.push_back(std::move(*it));
            it = timedDestroys.erase(it);
        }
        else
        {
            ++it;
        }
    }
    for (auto& entry : due)
    {
        // The target may have gone before its time came. Both casts of a null pointer give null,
        // so such an entry is dropped silently.
        Object* target = entry.target.Get();
        if (auto* object = dynamic_cast<GameObject*>(target))
        {
            Destroy(object);
        }
        else if (auto* component = dynamic_cast<Component*>(target))
        {
            Destroy(component);
        }
    }
}

void World::FlushDestroyed()
{
    // Away from a safe point the queue is left as it is for a later flush.
    if (!IsSafePoint())
        return;
    FreeDoomed();
    while (!pendingDestroy.empty())
    {
        // The queue is emptied into a batch, so callbacks can call Destroy() while the batch is
        // iterated. Their requests land in the empty queue and are taken by the next round of this
        // same flush.
        std::vector<Ref<Object>> batch = std::move(pendingDestroy);
        pendingDestroy.clear();
        for (const auto& ref : batch)
        {
            Object* target = ref.Get();
            // With a parent and its child both queued, destroying the parent's tree takes the
            // child along, and the child's own entry then finds nothing.
            if (target == nullptr)
                continue;
            if (auto* object = dynamic_cast<GameObject*>(target))
            {
                if (!object->destroying)
                    DestroyTree(*object);
            }
            else if (auto* component = dynamic_cast<Component*>(target))
            {
                DestroyImmediate(component);
            }
        }
    }
    sceneManager->FinishReleases();
    FreeDoomed();
}

// Callbacks and unlinking are done when this returns. The memory is freed at once only at a safe
// point; otherwise the objects go to the doomed lists.
void World::DestroyImmediate(GameObject* object)
{
    if (object == nullptr || object->destroying)
        return;
    if (IsSafePoint())
        FreeDoomed(); // components kept from earlier may still look at their object
    DestroyTree(*object);
    sceneManager->FinishReleases();
    if (IsSafePoint())
        FreeDoomed();
}

void World::DestroyImmediate(Component* component)
{
    if (component == nullptr || component->destroying)
        return;
    GameObject& object = *component->owner;
    if (!Require(component != object.transform, TRANSFORM_ALONE, component))
        return;
    if (object.destroying)
        return; // goes with its object
    // Set before the callbacks: it makes SyncComponent see the component as no longer alive, so an
    // enabled one gets OnDisabled before OnDestroyed, and it turns a repeated destroy from inside
    // those callbacks into a no-op.
    component->destroying = true;
    {
        CallbackScope scope(*this);
        routines.StopAll(component);
        SyncComponent(*component);
        // A component whose object was never active had no OnCreated, and so gets no OnDestroyed
        // either.
        if (component->created)
            ContainExceptions("OnDestroyed", component, [&] { component->OnDestroyed(); });
        NotifySystems("a system's destroy notification", component,
                      [&](WorldSystem& system) { system.OnComponentDestroyed(*component); });
    }
    RemoveFromFrameLists(*component);
    auto& list = object.components;
    // The position is looked up only now, because the callbacks may have changed the component
    // list.
    for (auto it = list.begin(); it != list.end(); ++it)
    {
        if (it->get() == component)
        {
            std::unique_ptr<Component> doomed = std::move(*it);
            list.erase(it);
            Transform::StructureChanged();
            if (IsSafePoint())
            {
                doomed.reset();
            }
            else
            {
                // A method of this component may still be running further up the call stack, so
                // the memory is kept until FreeDoomed, while its Refs are detached at once.
                doomed->DetachRefs();
                doomedComponents.push_back(std::move(doomed));
            }
            break;
        }
    }
}

// Works in passes over the whole tree: mark, disable parents first, destroy children first, then
// unlink and free. For A with a child B, the calls are OnDisabled on A and B, then OnDestroyed on
// B and A.
void World::DestroyTree(GameObject& root)
{
    // Called from a callback of a subtree whose destruction is already under way (an object
    // destroying its parent at once): that subtree is cut loose and left to the destruction that
    // runs it, so freeing this tree cannot free it under its feet.
    auto cutLoose = [&](auto&& self, GameObject& node) -> void
    {
        auto& children = node.transform->children;
        for (std::size_t i = 0; i < children.size();)
        {
            // Erasing moves the next child into slot i, so the index advances only when nothing
            // was erased.
            if (children[i]->GetGameObject().destroying)
            {
                children[i]->parent = nullptr;
                Transform::StructureChanged();
                children.erase(children.begin() + static_cast<std::ptrdiff_t>(i));
            }
            else
            {
                self(self, children[i]->GetGameObject());
                ++i;
            }
        }
    };
    cutLoose(cutLoose, root);

    // Both orders are noted before any callback. For A with children B and C they are A, B, C and
    // B, C, A.
    std::vector<GameObject*> preorder;
    std::vector<GameObject*> postorder;
    auto collect = [&](auto&& self, GameObject& node) -> void
    {
        preorder.push_back(&node);
        for (Transform* child : node.transform->children)
            self(self, child->GetGameObject());
        postorder.push_back(&node);
    };
    collect(collect, root);

    // Nothing below can be re-parented, destroyed again or given children or components from here
    // on, so the lists stay true while the callbacks run.
    std::vector<bool> wasActive(preorder.size());
    for (std::size_t i = 0; i < preorder.size(); ++i)
    {
        // The old flag is kept because the next lines overwrite it, and systems are to hear only
        // about objects that really were active.
        wasActive[i] = preorder[i]->activeInHierarchy;
        // Every object is marked before the first callback, so a callback on one node already
        // finds the rest of the tree refusing new children and further destruction.
        preorder[i]->destroying = true;
        preorder[i]->activeInHierarchy = false;
    }
    {
        CallbackScope scope(*this);
        // Disable, parents first.
        for (std::size_t i = 0; i < preorder.size(); ++i)
        {
            GameObject& node = *preorder[i];
            for (std::size_t c = 0; c < node.components.size(); ++c)
                routines.StopAll(node.components[c].get());
            if (wasActive[i])
            {
                NotifySystems("a system's active notification", &node,
                              [&](WorldSystem& system) { system.OnActiveChanged(node); });
            }
            // With destroying set this can only disable, and only components that were announced
            // as enabled get OnDisabled.
            for (std::size_t c = 0; c < node.components.size(); ++c)
                SyncComponent(*node.components[c]);
        }
        // Destroy, children first.
        for (GameObject* node : postorder)
        {
            for (std::size_t c = 0; c < node->components.size(); ++c)
            {
                Component* component = node->components[c].get();
                if (component->destroying)
                    continue; // its own destruction is under way and calls it
                component->destroying = true;
                // Stopped a second time, because callbacks since the first pass may have started
                // new routines.
                routines.StopAll(component);
                if (component->created)
                    ContainExceptions("OnDestroyed", component, [&] { component->OnDestroyed(); });
                NotifySystems("a system's destroy notification", component,
                              [&](WorldSystem& system) { system.OnComponentDestroyed(*component); });
            }
        }
    }

    // The root is unlinked only after the callbacks, which can therefore still reach its parent.
    Transform* transform = root.transform;
    if (transform->parent != nullptr)
    {
        Transform* parent = transform->parent;
        auto& siblings = parent->children;
        // Erasing needs a valid position, so this relies on a rule kept wherever links change: a
        // transform with a parent is listed among that parent's children.
        siblings.erase(std::find(siblings.begin(), siblings.end(), transform));
        transform->parent = nullptr;
        Transform::StructureChanged();
        parent->OnChildrenChanged();
    }
    else if (root.scene != nullptr)
    {
        root.scene->RemoveRoot(&root);
    }
    FreeTree(root);
}

// Releases children before their parent and calls no component callbacks; DestroyTree must have
// made them already.
void World::FreeTree(GameObject& object)
{
    std::vector<Transform*> children = object.transform->children;
    for (Transform* child : children)
        FreeTree(child->GetGameObject());
    // These pointers lead to transforms that have just been released, so they are dropped before
    // the parent goes.
    object.transform->children.clear();
    for (auto& component : object.components)
    {
        // The frame lists hold plain pointers, so an entry left behind would be called by the next
        // walk after the component is freed.
        RemoveFromFrameLists(*component);
        routines.StopAll(component.get());
    }
    ReleaseStorage(object);
}

// The way out for a destructor that cannot finish normally: it frees every object without
// callbacks. Marking and detaching cover all objects before the first is freed, so no destructor
// can reach a freed neighbour through a Ref.
void World::AbandonObjects() noexcept
{
    for (const auto& object : objects)
    {
        object->destroying = true;
        for (const auto& component : object->components)
        {
            component->destroying = true;
            RemoveFromFrameLists(*component);
            routines.StopAll(component.get());
            component->DetachRefs();
        }
        object->DetachRefs();
    }
    // The scenes outlive the objects here, so their root lists are emptied before the objects they
    // name are freed.
    for (const auto& scene : sceneManager->scenes)
        scene->roots.clear();
    for (const auto& scene : sceneManager->releasing)
        scene->roots.clear();
    if (sceneManager->persistent)
        sceneManager->persistent->roots.clear();
    // Parents and children point at each other, but no destructor follows those links.
    while (!objects.empty())
        objects.pop_back();
}

// Removes in constant time by swapping with the last slot. With five objects, releasing slot 1
// moves the object from slot 4 into it and sets its index to 1. Storage order is therefore not
// creation order.
void World::ReleaseStorage(GameObject& object)
{
    const auto index = static_cast<std::size_t>(object.storageIndex);
    ENGINE_ASSERT(index < objects.size() && objects[index].get() == &object,
                  "A game object's storage slot does not hold it");
    const std::size_t last = objects.size() - 1;
    if (index != last)
    {
        objects[index].swap(objects[last]);
        objects[index]->storageIndex = static_cast<std::int32_t>(index);
    }
    std::unique_ptr<GameObject> doomed = std::move(objects.back());
    objects.pop_back();
    if (IsSafePoint())
    {
        doomed.reset();
        return;
    }
    // Refs to the components are detached as well as those to the object, so parked objects no
    // longer count as existing while their memory waits.
    for (const auto& component : doomed->components)
        component->DetachRefs();
    doomed->DetachRefs();
    doomedObjects.push_back(std::move(doomed));
}

// Moves the lists into locals, so a destructor that dooms something else adds to the emptied
// members and not to a list being destroyed. The loop goes on until nothing new has turned up.
void World::FreeDoomed()
{
    while (!doomedComponents.empty() || !doomedObjects.empty())
    {
        std::vector<std::unique_ptr<Component>> components = std::move(doomedComponents);
        doomedComponents.clear();
        std::vector<std::unique_ptr<GameObject>> gameObjects = std::move(doomedObjects);
        doomedObjects.clear();
    }
}

// ---------------------------------------------------------------------------------------------
// Lookups and application events

GameObject* World::FindWithTag(std::string_view tag) const
{
    GameObject* found = nullptr;
    VisitLoadedObjects(false,
                       [&](const GameObject& object)
                       {
                           if (object.CompareTag(tag))
                               found = const_cast<GameObject*>(&object);
                           // Returning false ends the visit at the first match; without a match
                           // the result is null.
                           return found == nullptr;
                       });
    return found;
}

std::vector<GameObject*> World::FindGameObjectsWithTag(std::string_view tag) const
{
    std::vector<GameObject*> found;
    VisitLoadedObjects(false,
                       [&](const GameObject& object)
                       {
                           if (object.CompareTag(tag))
                               found.push_back(const_cast<GameObject*>(&object));
                           // Goes on to the end to gather every match; the result is empty if
                           // there is none.
                           return true;
                       });
    return found;
}

// Visits objects on each call, stopping at the first with exactly this name, so callers that need
// the object often should keep the result.
GameObject* World::FindGameObject(std::string_view name) const
{
    GameObject* found = nullptr;
    VisitLoadedObjects(false,
                       [&](const GameObject& object)
                       {
                           if (object.GetName() == name)
                               found = const_cast<GameObject*>(&object);
                           return found == nullptr;
                       });
    return found;
}

// Gathers the components first and calls them afterwards, since a call may create or destroy
// objects and upset the visit. Components created meanwhile are not called. Exceptions are not
// caught here, so each caller wraps its own callback.
void World::ForEachCreatedComponent(const std::function<void(Component&)>& call)
{
    Scope current(*this);
    std::vector<Ref<Component>> targets;
    VisitLoadedObjects(true,
                       [&](const GameObject& object)
                       {
                           for (const auto& component : object.components)
                           {
                               if (component->created && !component->destroying)
                                   targets.emplace_back(component.get());
                           }
                           return true;
                       });
    CallbackScope scope(*this);
    for (const auto& ref : targets)
    {
        // Skips components that an earlier call has destroyed.
        if (Component* component = ref.Get())
            call(*component);
    }
}

void World::NotifyApplicationPause(bool paused)
{
    if (paused == applicationPaused)
        return;
    // Stored before the callbacks, so a nested notification with the same value does nothing.
    applicationPaused = paused;
    ForEachCreatedComponent(
        [&](Component& component) {
            ContainExceptions("OnApplicationPause", &component,
                              [&] { component.OnApplicationPause(paused); });
        });
}

void World::NotifyApplicationQuit()
{
    if (quitNotified)
        return;
    // Set first, so a quit raised again from OnApplicationQuit is ignored and each component hears
    // of it once. quitRequested makes RunFrames and RunForGameSeconds stop before their next
    // frame.
    quitNotified = true;
    quitRequested = true;
    ForEachCreatedComponent(
        [&](Component& component)
        { ContainExceptions("OnApplicationQuit", &component, [&] { component.OnApplicationQuit(); }); });
}

} // namespace Engine
