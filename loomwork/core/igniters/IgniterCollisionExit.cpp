/*
 * Handles the end of a collision in the order filter, store, trigger, so a contact that fails the
 * filter changes no variable and starts nothing.
 */
#include "loomwork/core/igniters/IgniterCollisionExit.h"

#include "engine/physics/Collider.h"
#include "loomwork/core/igniters/VolumeIgniterSupport.h"

namespace Loomwork::Core
{

void IgniterCollisionExit::OnCollisionExit(const Engine::Collision& collision)
{
    Engine::GameObject* other = collision.gameObject;
    // A collision without an object is dropped even when no filter is set, as there would be no
    // invoker to pass.
    if (other == nullptr)
        return;
    // An empty reference accepts each object; otherwise the owner of the referenced collider must
    // be the object that separated.
    const Engine::Collider* only = otherCollider.Get();
    if (only != nullptr && &only->GetGameObject() != other)
        return;
    StoreSelfAndCollider(storeSelf, storeCollider, GetGameObject(), other);
    ExecuteTrigger(other);
}

void IgniterCollisionExit::Reflect(Engine::TypeBuilder<IgniterCollisionExit>& type)
{
    type.Name("Loomwork.Core.IgniterCollisionExit")
        .Base<Igniter>()
        .Field("otherCollider", &IgniterCollisionExit::otherCollider)
        .Field("storeSelf", &IgniterCollisionExit::storeSelf)
        .Field("storeCollider", &IgniterCollisionExit::storeCollider);
}

} // namespace Loomwork::Core
