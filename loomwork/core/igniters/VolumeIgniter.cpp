/*
 * Routes enter and leave callbacks into Ignite, which stores, filters through the derived class's
 * Accepts, and fires. The moment given at construction selects the callback that counts and the
 * place of the store step.
 */
#include "loomwork/core/igniters/VolumeIgniter.h"

#include "engine/physics/Collider.h"
#include "engine/scene/GameObject.h"
#include "loomwork/core/igniters/IgniterSupport.h"

namespace Loomwork::Core
{

void VolumeIgniter::OnFirstFrame()
{
    RequireKinematicBody(GetGameObject());
}

void VolumeIgniter::OnTriggerEnter(Engine::Collider& other)
{
    // Both callbacks are overridden for every igniter of this base, so the one that does not match
    // its moment must do nothing.
    if (moment == Moment::Enters)
        Ignite(other.GetGameObject());
}

void VolumeIgniter::OnTriggerExit(Engine::Collider& other)
{
    if (moment == Moment::Leaves)
        Ignite(other.GetGameObject());
}

void VolumeIgniter::Ignite(Engine::GameObject& other)
{
    // The two store steps exclude each other through moment, so the stores are written at most
    // once per event, and before the trigger runs.
    if (moment == Moment::Enters)
        StoreSelfAndCollider(storeSelf, storeCollider, GetGameObject(), &other);
    if (!Accepts(other))
        return;
    if (moment == Moment::Leaves)
        StoreSelfAndCollider(storeSelf, storeCollider, GetGameObject(), &other);
    ExecuteTrigger(&other);
}

bool ColliderVolumeIgniter::Accepts(const Engine::GameObject& other) const
{
    return IsOtherCollider(otherCollider.Get(), other);
}

bool TagVolumeIgniter::Accepts(const Engine::GameObject& other) const
{
    // The empty tag is settled here, without asking CompareTag: false for an enter igniter, true
    // for an exit one.
    if (objectWithTag.empty())
        return moment == Moment::Leaves;
    return other.CompareTag(objectWithTag);
}

} // namespace Loomwork::Core
