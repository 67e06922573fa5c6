/*
 * Times the player's stay through three physics callbacks that share startTime and
 * hasBeenExecuted: entering starts the count, staying tests it, leaving restarts it.
 */
#include "loomwork/core/igniters/IgniterPlayerStayTimeout.h"

#include "engine/physics/Collider.h"
#include "loomwork/core/igniters/StayRule.h"

namespace Loomwork::Core
{

void IgniterPlayerStayTimeout::OnTriggerEnter(Engine::Collider& other)
{
    if (IsColliderPlayer(other))
        EnterStay(startTime, hasBeenExecuted);
}

void IgniterPlayerStayTimeout::OnTriggerStay(Engine::Collider& other)
{
    // The player test must come first: StayExpired sets hasBeenExecuted when it returns true, so
    // another collider would use up the entry's one firing. With duration 2 and an entry at 10, a
    // callback at 12 does not fire; the first one after 12 does.
    if (IsColliderPlayer(other) && StayExpired(duration, startTime, hasBeenExecuted))
        ExecuteTrigger(&other.GetGameObject());
}

void IgniterPlayerStayTimeout::OnTriggerExit(Engine::Collider& other)
{
    if (IsColliderPlayer(other))
        LeaveStay(startTime);
}

void IgniterPlayerStayTimeout::Reflect(Engine::TypeBuilder<IgniterPlayerStayTimeout>& type)
{
    type.Name("Loomwork.Core.IgniterPlayerStayTimeout")
        .Base<Igniter>()
        .Field("duration", &IgniterPlayerStayTimeout::duration)
        .AtLeast(0);
}

} // namespace Loomwork::Core
