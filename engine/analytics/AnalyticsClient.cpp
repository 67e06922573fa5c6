#include "engine/analytics/AnalyticsClient.h"

#include "engine/routines/Waits.h"
#include "engine/world/World.h"

namespace Engine
{

namespace
{

Routine DeliverWhenDone(AnalyticsCheckPtr check, std::function<void(AnalyticsStatus)> continuation)
{
    // A named local, not a temporary of the yield expression (see ActionWait).
    WaitUntil until{[check] { return check->IsDone(); }};
    co_yield std::move(until);
    if (continuation)
        continuation(check->Status());
}

} // namespace

void AnalyticsClient::CheckAndFixPrerequisites(std::function<void(AnalyticsStatus)> continuation)
{
    AnalyticsCheckPtr check = StartPrerequisiteCheck();
    if (World* world = World::Current())
        world->StartRoutine(DeliverWhenDone(std::move(check), std::move(continuation)));
}

} // namespace Engine
