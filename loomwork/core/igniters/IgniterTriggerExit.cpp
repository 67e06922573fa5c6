/*
 * Makes sure the object has a body on the first frame, then filters each leaving collider before
 * storing it and running the trigger.
 */
#include "loomwork/core/igniters/IgniterTriggerExit.h"

#include "engine/physics/Collider.h"
#include "loomwork/core/igniters/VolumeIgniterSupport.h"

namespace Loomwork::Core
{

void IgniterTriggerExit::OnFirstFrame()
{
    RequireKinematicBody(GetGameObject());
}

void IgniterTriggerExit::OnTriggerExit(Engine::Collider& other)
{
    const Engine::Collider* only = otherCollider.Get();
    // Matching by object lets several colliders on one object count alike, so each of them that
    // leaves can fire.
    if (only != nullptr && &only->GetGameObject() != &other.GetGameObject())
        return;
    // Below the filter, unlike in the enter igniter: a rejected exit keeps the previous values.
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
