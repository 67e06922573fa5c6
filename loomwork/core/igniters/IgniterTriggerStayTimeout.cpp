/*
 * Runs one stay timer, kept in startTime and hasBeenExecuted, for all colliders the filter
 * accepts. Entering starts it, the stay callback tests it and fires, and leaving restarts it.
 */
#include "loomwork/core/igniters/IgniterTriggerStayTimeout.h"

#include "engine/physics/Collider.h"
#include "loomwork/core/igniters/IgniterSupport.h"
#include "loomwork/core/igniters/StayRule.h"

namespace Loomwork::Core
{

void IgniterTriggerStayTimeout::OnTriggerEnter(Engine::Collider& other)
{
    // With no filter set, a later entry restarts the shared count: with duration 2 and entries at
    // 10 and 11, firing waits until after 13.
    if (IsOtherCollider(otherCollider.Get(), other.GetGameObject()))
        EnterStay(startTime, hasBeenExecuted);
}

void IgniterTriggerStayTimeout::OnTriggerStay(Engine::Collider& other)
{
    Engine::GameObject& staying = other.GetGameObject();
    // The filter is tested first because StayExpired marks the entry as executed when it returns
    // true; a rejected collider must not use that up.
    if (!IsOtherCollider(otherCollider.Get(), staying) || !StayExpired(duration, startTime, hasBeenExecuted))
        return;
    StoreSelfAndCollider(storeSelf, storeCollider, GetGameObject(), &staying);
    ExecuteTrigger(&staying);
}

void IgniterTriggerStayTimeout::OnTriggerExit(Engine::Collider& other)
{
    // Only the start time moves here, so an igniter that has already fired stays silent until the
    // next accepted entry.
    if (IsOtherCollider(otherCollider.Get(), other.GetGameObject()))
        LeaveStay(startTime);
}

void IgniterTriggerStayTimeout::Reflect(Engine::TypeBuilder<IgniterTriggerStayTimeout>& type)
{
    type.Name("Loomwork.Core.IgniterTriggerStayTimeout")
        .Base<Igniter>()
        .Field("otherCollider", &IgniterTriggerStayTimeout::otherCollider)
        .Field("duration", &IgniterTriggerStayTimeout::duration)
        .AtLeast(0)
        .Field("storeSelf", &IgniterTriggerStayTimeout::storeSelf)
        .Field("storeCollider", &IgniterTriggerStayTimeout::storeCollider);
}

} // namespace Loomwork::Core
