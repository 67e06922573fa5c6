/*
 * Turns the start of a collision into a trigger run: the other object is filtered first, then
 * stored, then passed on as invoker, so a rejected contact leaves both variables untouched.
 */
#include "loomwork/core/igniters/IgniterCollisionEnter.h"

#include "engine/physics/Collider.h"
#include "loomwork/core/igniters/VolumeIgniterSupport.h"

namespace Loomwork::Core
{

void IgniterCollisionEnter::OnCollisionEnter(const Engine::Collision& collision)
{
    Engine::GameObject* other = collision.gameObject;
    if (other == nullptr)
        return;
    // Objects are compared, not colliders, so contact with a different collider on the same object
    // passes; an empty reference turns the filter off.
    const Engine::Collider* only = otherCollider.Get();
    if (only != nullptr && &only->GetGameObject() != other)
        return;
    StoreSelfAndCollider(storeSelf, storeCollider, GetGameObject(), other);
    ExecuteTrigger(other);
}

void IgniterCollisionEnter::Reflect(Engine::TypeBuilder<IgniterCollisionEnter>& type)
{
    type.Name("Loomwork.Core.IgniterCollisionEnter")
        .Base<Igniter>()
        .Field("otherCollider", &IgniterCollisionEnter::otherCollider)
        .Field("storeSelf", &IgniterCollisionEnter::storeSelf)
        .Field("storeCollider", &IgniterCollisionEnter::storeCollider);
}

} // namespace Loomwork::Core
