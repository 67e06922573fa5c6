/*
 * Filters the start of a collision by the other object's tag, and only a match goes on to write
 * the variables and run the trigger.
 */
#include "loomwork/core/igniters/IgniterCollisionEnterTag.h"

#include "loomwork/core/igniters/VolumeIgniterSupport.h"

namespace Loomwork::Core
{

void IgniterCollisionEnterTag::OnCollisionEnter(const Engine::Collision& collision)
{
    Engine::GameObject* other = collision.gameObject;
    // The null test has to come first, because CompareTag is called through the pointer.
    if (other == nullptr || !other->CompareTag(withTag))
        return;
    // Stored before the trigger runs, so whatever it starts can already read both objects.
    StoreSelfAndCollider(storeSelf, storeCollider, GetGameObject(), other);
    ExecuteTrigger(other);
}

void IgniterCollisionEnterTag::Reflect(Engine::TypeBuilder<IgniterCollisionEnterTag>& type)
{
    type.Name("Loomwork.Core.IgniterCollisionEnterTag")
        .Base<Igniter>()
        .Field("withTag", &IgniterCollisionEnterTag::withTag)
        .Field("storeSelf", &IgniterCollisionEnterTag::storeSelf)
        .Field("storeCollider", &IgniterCollisionEnterTag::storeCollider);
}

} // namespace Loomwork::Core
