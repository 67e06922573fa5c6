#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace Engine
{

// Shared by an object and every Ref to it. The object clears `object` when it goes away, so a Ref
// reads empty from then on; the block itself lives until the last Ref lets go of it.
struct ObjectHandle
{
    class Object* object = nullptr;
    std::uint32_t refs = 0;
};

// Anything with identity: game objects, components, scenes, data assets.
class Object
{
public:
    using InstanceId = std::int64_t;

    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    // Unique for the run and never reused, not even after the object is gone.
    InstanceId GetInstanceId() const { return instanceId; }

    virtual const std::string& GetName() const { return name; }
    virtual void SetName(std::string_view newName) { name.assign(newName); }

    // True once a (deferred) destruction has been requested; the object stays usable until it is
    // actually destroyed at the end of the frame.
    bool IsDestroyRequested() const { return destroyRequested; }

    // Destroys a game object (with its children) or a component at the end of the frame, after
    // disabling it. A delay postpones the request by that many seconds of game time. Other objects
    // (assets) are not destroyed this way; a warning says so.
    static void Destroy(Object* object, float delaySeconds = 0.0f);
    // The same at once, for tests and tools. Not to be used on an object whose code is running.
    static void DestroyImmediate(Object* object);

    // Used by Ref: the block is made on first use.
    ObjectHandle* AcquireHandle() const;
    static void ReleaseHandle(ObjectHandle* handle)
    {
        if (handle != nullptr && --handle->refs == 0)
            delete handle;
    }

protected:
    explicit Object(std::string_view name = {});

    void MarkDestroyRequested() { destroyRequested = true; }

private:
    friend class World;

    // Empties every Ref at once, also one made later: the world calls it when an object is
    // destroyed while its memory has to outlive the destruction (its own code may be running).
    void DetachRefs();

    InstanceId instanceId;
    std::string name;
    mutable ObjectHandle* handle = nullptr;
    bool destroyRequested = false;
    bool refsDetached = false;
};

} // namespace Engine
