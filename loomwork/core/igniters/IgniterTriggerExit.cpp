/*
 * Prepares the body on the first frame, then handles each leaving collider in a fixed order:
 * filter, store, fire.
 */
#include "loomwork/core/igniters/IgniterTriggerExit.h"

#include "engine/physics/Collider.h"
#include "loomwork/core/igniters/IgniterSupport.h"

namespace Loomwork::Core
{

void IgniterTriggerExit::OnFirstFrame()
{
    RequireKinematicBody(GetGameObject());
}

void IgniterTriggerExit::OnTriggerExit(Engine::Collider& other)
{
    // Returning before the stores are written keeps the last accepted object in them when some
    // other object leaves.
    if (!IsOtherCollider(otherCollider.Get(), other.GetGameObject()))
        return;
    // Must stay ahead of ExecuteTrigger, so that whatever the trigger runs reads this exit's
    // objects and not the previous ones.
    StoreSelfAndCollider(storeSelf, storeCollider, GetGameObject(), &other.GetGameObject());
    ExecuteTrigger(&other.GetGameObject());
}

void IgniterTriggerExit::Reflect(Engine::TypeBuilder<IgniterTriggerExit>& type)
{
    type.Name("Loomwork.Core.IgniterTriggerExit")
        .Base<Igniter>()
        .Field("otherCollider", &IgniterTriggerExit::otherCollider)
        .Field("storeSelf", &IgniterTriggerExit::storeSelf)
        .Field("storeCollider", &IgniterTriggerExit::storeCollider);
}

} // namespace Loomwork::Core
