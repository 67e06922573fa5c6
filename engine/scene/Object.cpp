#include "engine/scene/Object.h"

#include <atomic>

#include "engine/log/Log.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace Engine
{

namespace
{
std::atomic<Object::InstanceId> nextInstanceId{1};
}

Object::Object(std::string_view objectName) : instanceId(nextInstanceId.fetch_add(1)), name(objectName) {}

Object::~Object()
{
    DetachRefs();
}

void Object::DetachRefs()
{
    refsDetached = true;
    if (handle != nullptr)
    {
        handle->object = nullptr;
        ReleaseHandle(handle);
        handle = nullptr;
    }
}

ObjectHandle* Object::AcquireHandle() const
{
    // A Ref made to an object that is already destroyed reads empty from the start.
    if (refsDetached)
        return new ObjectHandle{nullptr, 1};
    if (handle == nullptr)
    {
        // The object keeps one reference of its own so the block (and with it the identity that
        // Refs compare) stays the same for the object's whole life.
        handle = new ObjectHandle{const_cast<Object*>(this), 1};
    }
    ++handle->refs;
    return handle;
}

void Object::Destroy(Object* object, float delaySeconds)
{
    if (object == nullptr)
        return;
    if (auto* gameObject = dynamic_cast<GameObject*>(object))
    {
        gameObject->GetHost().Destroy(gameObject, delaySeconds);
    }
    else if (auto* component = dynamic_cast<Component*>(object))
    {
        component->GetGameObject().GetHost().Destroy(component, delaySeconds);
    }
    else
    {
        Log::Warning("Only game objects and components can be destroyed", object);
    }
}

void Object::DestroyImmediate(Object* object)
{
    if (object == nullptr)
        return;
    if (auto* gameObject = dynamic_cast<GameObject*>(object))
    {
        gameObject->GetHost().DestroyImmediate(gameObject);
    }
    else if (auto* component = dynamic_cast<Component*>(object))
    {
        component->GetGameObject().GetHost().DestroyImmediate(component);
    }
    else
    {
        Log::Warning("Only game objects and components can be destroyed", object);
    }
}

} // namespace Engine
