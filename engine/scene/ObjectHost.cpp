/*
 * Tracks for each thread which host is current and which are alive, switching the current
 * WorldServices along with the host.
 */
#include "engine/scene/ObjectHost.h"

#include <vector>

namespace Engine
{

namespace
{

thread_local ObjectHost* current = nullptr;
// The hosts made on this thread and still alive, oldest first.
thread_local std::vector<ObjectHost*> living;

} // namespace

ObjectHost* ObjectHost::Current()
{
    return current;
}

void ObjectHost::MakeCurrent(ObjectHost* host)
{
    current = host;
    WorldServices::SetCurrent(host != nullptr ? &host->services : nullptr);
}

ObjectHost::Scope::Scope(ObjectHost& host) : previous(current)
{
    MakeCurrent(&host);
}

ObjectHost::Scope::~Scope()
{
    // Nested scopes unwind to the host each one saved.
    MakeCurrent(previous);
}

void ObjectHost::Arrive()
{
    living.push_back(this);
    MakeCurrent(this);
}

void ObjectHost::Depart()
{
    std::erase(living, this);
    // If A and then B arrived, B's departure makes A current.
    MakeCurrent(living.empty() ? nullptr : living.back());
}

} // namespace Engine
