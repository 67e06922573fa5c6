/*
 * Links a component to its game object and, through that object's host, to the routine scheduler.
 * Name, tag, transform and world are forwarded to the owner, which stays null until the component
 * is attached. Starting and stopping routines passes this component as their host.
 */
#include "engine/scene/Component.h"

#include <fmt/format.h>

#include "engine/log/Log.h"
#include "engine/routines/RoutineScheduler.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace Engine
{

const ComponentType& Component::StaticType()
{
    static const ComponentType type("Component", nullptr);
    return type;
}

Component::Component() = default;

Component::~Component()
{
    // Normally stopped by the world before; a component freed some other way must not leave
    // routines pointing at it.
    if (HasRoutines() && owner != nullptr)
        owner->GetHost().GetRoutines().StopAll(this);
}

// Needs an attached component, as do GetWorld, GetTag and CompareTag: the owner is used without a
// null check.
Transform& Component::GetTransform() const
{
    return owner->GetTransform();
}

World& Component::GetWorld() const
{
    return owner->GetWorld();
}

const std::string& Component::GetName() const
{
    return owner != nullptr ? owner->GetName() : Object::GetName();
}

void Component::SetName(std::string_view newName)
{
    if (owner != nullptr)
    {
        owner->SetName(newName);
    }
    else
    {
        Object::SetName(newName);
    }
}

const std::string& Component::GetTag() const
{
    return owner->GetTag();
}

bool Component::CompareTag(std::string_view tag) const
{
    return owner->CompareTag(tag);
}

// Before attachment only the flag is stored; afterwards a change is also passed to the host.
void Component::SetEnabled(bool value)
{
    if (enabled == value)
        return;
    enabled = value;
    if (owner != nullptr)
        owner->GetHost().SyncComponent(*this);
}

RoutineHandle Component::StartRoutine(Routine routine)
{
    // The null test must come first, as the next one uses the owner.
    if (owner == nullptr || !owner->IsActiveInHierarchy() || destroying)
    {
        Log::Error(
            fmt::format("Routine could not be started because the game object '{}' is inactive", GetName()),
            this);
        return {};
    }
    ObjectHost& host = owner->GetHost();
    // A named local, so it lasts until Start has returned and the routine's first step runs within
    // it.
    ObjectHost::CallbackScope scope(host);
    return host.GetRoutines().Start(std::move(routine), this);
}

void Component::StopRoutine(const RoutineHandle& handle)
{
    RoutineRecord* record = handle.Record();
    // Handles to routines of another host, or of the world, are ignored.
    if (record == nullptr || record->host != this)
        return;
    handle.Stop();
}

void Component::StopAllRoutines()
{
    if (owner != nullptr)
        owner->GetHost().GetRoutines().StopAll(this);
}

} // namespace Engine
