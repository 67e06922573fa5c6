/*
 * Prepares the body on the first frame, then stores each entering object and fires only for those
 * whose tag matches.
 */
#include "loomwork/core/igniters/IgniterTriggerEnterTag.h"

#include "engine/physics/Collider.h"
#include "loomwork/core/igniters/IgniterSupport.h"

namespace Loomwork::Core
{

void IgniterTriggerEnterTag::OnFirstFrame()
{
    RequireKinematicBody(GetGameObject());
}

void IgniterTriggerEnterTag::OnTriggerEnter(Engine::Collider& other)
{
    Engine::GameObject& entering = other.GetGameObject();
    // Stored ahead of the tag test, so an object with the wrong tag still replaces the previous
    // one in storeCollider. Moving this below the test would leave the stores unchanged for such
    // objects.
    StoreSelfAndCollider(storeSelf, storeCollider, GetGameObject(), &entering);
    // An empty tag never matches.
    if (objectWithTag.empty() || !entering.CompareTag(objectWithTag))
        return;
    // The stores already hold this same object when the trigger runs.
    ExecuteTrigger(&entering);
}

void IgniterTriggerEnterTag::Reflect(Engine::TypeBuilder<IgniterTriggerEnterTag>& type)
{
    type.Name("Loomwork.Core.IgniterTriggerEnterTag")
        .Base<Igniter>()
        .Field("objectWithTag", &IgniterTriggerEnterTag::objectWithTag)
        .Field("storeSelf", &IgniterTriggerEnterTag::storeSelf)
        .Field("storeCollider", &IgniterTriggerEnterTag::storeCollider);
}

} // namespace Loomwork::Core
