/*
 * Turns collision callbacks into trigger runs. A callback goes on only if it matches the
 * configured moment; Ignite then asks Accepts, which tests for a given collider or a tag, and
 * executes the trigger with the other object as invoker.
 */
#include "loomwork/core/igniters/CollisionIgniter.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/scene/GameObject.h"
#include "loomwork/core/igniters/IgniterSupport.h"

namespace Loomwork::Core
{

void CollisionIgniter::OnCollisionEnter(const Engine::Collision& collision)
{
    if (moment == Moment::Begins)
        Ignite(collision);
}

void CollisionIgniter::OnCollisionExit(const Engine::Collision& collision)
{
    if (moment == Moment::Ends)
        Ignite(collision);
}

void CollisionIgniter::Ignite(const Engine::Collision& collision)
{
    Engine::GameObject* other = collision.gameObject;
    if (other == nullptr || !Accepts(*other))
        return;
    // Done before the trigger executes, so its actions can already read the stored objects.
    StoreSelfAndCollider(storeSelf, storeCollider, GetGameObject(), other);
    ExecuteTrigger(other);
}

bool ColliderCollisionIgniter::Accepts(const Engine::GameObject& other) const
{
    return IsOtherCollider(otherCollider.Get(), other);
}

bool TagCollisionIgniter::Accepts(const Engine::GameObject& other) const
{
    return other.CompareTag(withTag);
}

} // namespace Loomwork::Core
