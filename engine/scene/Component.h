#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/routines/Routine.h"
#include "engine/routines/RoutineHandle.h"
#include "engine/routines/RoutineHost.h"
#include "engine/scene/ComponentType.h"
#include "engine/scene/Object.h"

namespace Engine
{

class CopyContext;
class GameObject;
class Transform;
class World;

// Behaviour attached to a GameObject. The engine calls the virtual callbacks below; a component
// is put in a per-frame dispatch list only when its class overrides that callback, so an empty
// callback costs nothing per frame.
//
// A component is made with its default constructor and attached afterwards, so its game object
// is not known in the constructor: set-up that needs it belongs in OnCreated.
class Component : public Object, public RoutineHost
{
public:
    using EngineComponentSelf = Component;
    static const ComponentType& StaticType();
    virtual const ComponentType& GetType() const { return StaticType(); }

    ~Component() override;

    // The runtime type as cached when the component was attached (no virtual call).
    const ComponentType& RuntimeType() const { return *type; }

    GameObject& GetGameObject() const { return *owner; }
    Transform& GetTransform() const;

    LogContext RoutineLogContext() const override { return this; }
    World& GetWorld() const;

    // A component is named after its game object.
    const std::string& GetName() const override;
    void SetName(std::string_view newName) override;
    const std::string& GetTag() const;
    bool CompareTag(std::string_view tag) const;

    bool IsEnabled() const { return enabled; }
    void SetEnabled(bool value);
    // Enabled and its game object active in the hierarchy: the state the callbacks follow.
    bool IsActiveAndEnabled() const { return enabledNotified; }
    // OnCreated has run.
    bool IsCreated() const { return created; }

    // Lookups on the own game object and its hierarchy (see GameObject).
    template <class T> T* GetComponent() const;
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T> T* GetComponentInParent(bool includeInactive = false) const;

    // Starts a routine hosted by this component; it runs up to its first yield before this
    // returns. The host's routines stop when its game object is deactivated or destroyed
    // (disabling only the component does not stop them). A host whose object is inactive cannot
    // start routines: an error is logged and an empty handle returned.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(const RoutineHandle& handle);
    void StopAllRoutines();

    // Callbacks. Exceptions thrown from them are logged and stop only that call.
    virtual void OnCreated() {}
    virtual void OnEnabled() {}
    virtual void OnDisabled() {}
    virtual void OnFirstFrame() {}
    virtual void OnFrame() {}
    virtual void OnAfterFrame() {}
    virtual void OnPhysicsStep() {}
    virtual void OnApplicationPause(bool paused) { (void)paused; }
    virtual void OnApplicationQuit() {}
    virtual void OnDestroyed() {}

    // A copy's own step (ObjectCopier): called on each component of a copied tree once every
    // component of the copy has its content fields, before the copy gets any callback above.
    // `original` is the component it was copied from, of the same type; `copies` maps the tree's
    // objects and components to their copies. Runtime state that should look the same on a copy
    // is carried here; whatever is not starts fresh. The steps run in tree order, so one that sets
    // state of another copied component must not depend on that component's own step.
    virtual void OnCopied(const Component& original, const CopyContext& copies)
    {
        (void)original;
        (void)copies;
    }

protected:
    Component();

private:
    friend class GameObject;
    friend class World;
    friend class DispatchList;

    enum Dispatch : std::uint8_t
    {
        DISPATCH_FRAME = 0,
        DISPATCH_AFTER_FRAME,
        DISPATCH_PHYSICS,
        DISPATCH_FIRST_FRAME,
        DISPATCH_COUNT
    };

    GameObject* owner = nullptr;
    const ComponentType* type = nullptr;
    std::int32_t dispatchSlot[DISPATCH_COUNT] = {-1, -1, -1, -1};
    bool enabled = true;
    bool created = false;
    bool enabledNotified = false;
    bool started = false;
    bool destroying = false;
};

} // namespace Engine

#include "engine/scene/GameObject.h"
