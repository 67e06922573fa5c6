/*
 * Runs the trigger at the end of a collision once the other object passes the tag test; a mismatch
 * returns before the variables are touched.
 */
#include "loomwork/core/igniters/IgniterCollisionExitTag.h"

#include "loomwork/core/igniters/VolumeIgniterSupport.h"

namespace Loomwork::Core
{

void IgniterCollisionExitTag::OnCollisionExit(const Engine::Collision& collision)
{
    Engine::GameObject* other = collision.gameObject;
    // Short-circuiting keeps CompareTag from being called on a null object.
    if (other == nullptr || !other->CompareTag(withTag))
        return;
    // Must precede the trigger, which may start work that reads these variables.
    StoreSelfAndCollider(storeSelf, storeCollider, GetGameObject(), other);
    ExecuteTrigger(other);
}

void IgniterCollisionExitTag::Reflect(Engine::TypeBuilder<IgniterCollisionExitTag>& type)
{
    type.Name("Loomwork.Core.IgniterCollisionExitTag")
        .Base<Igniter>()
        .Field("withTag", &IgniterCollisionExitTag::withTag)
        .Field("storeSelf", &IgniterCollisionExitTag::storeSelf)
        .Field("storeCollider", &IgniterCollisionExitTag::storeCollider);
}

} // namespace Loomwork::Core
