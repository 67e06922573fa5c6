/*
 * Prepares the body on the first frame, then handles each entering collider in a fixed order:
 * store, filter, fire.
 */
#include "loomwork/core/igniters/IgniterTriggerEnter.h"

#include "engine/physics/Collider.h"
#include "loomwork/core/igniters/IgniterSupport.h"

namespace Loomwork::Core
{

void IgniterTriggerEnter::OnFirstFrame()
{
    RequireKinematicBody(GetGameObject());
}

void IgniterTriggerEnter::OnTriggerEnter(Engine::Collider& other)
{
    // Comes before the filter, so the stores name the latest object to enter, which need not be
    // the one that last fired the trigger.
    StoreSelfAndCollider(storeSelf, storeCollider, GetGameObject(), &other.GetGameObject());
    // An unset otherCollider gives null here, which IsOtherCollider accepts for every object.
    if (!IsOtherCollider(otherCollider.Get(), other.GetGameObject()))
        return;
    ExecuteTrigger(&other.GetGameObject());
}

void IgniterTriggerEnter::Reflect(Engine::TypeBuilder<IgniterTriggerEnter>& type)
{
    type.Name("Loomwork.Core.IgniterTriggerEnter")
        .Base<Igniter>()
        .Field("otherCollider", &IgniterTriggerEnter::otherCollider)
        .Field("storeSelf", &IgniterTriggerEnter::storeSelf)
        .Field("storeCollider", &IgniterTriggerEnter::storeCollider);
}

} // namespace Loomwork::Core
