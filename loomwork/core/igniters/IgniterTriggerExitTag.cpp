/*
 * Prepares the body on the first frame, then filters leaving objects by tag, and stores and fires
 * only for those that pass.
 */
#include "loomwork/core/igniters/IgniterTriggerExitTag.h"

#include "engine/physics/Collider.h"
#include "loomwork/core/igniters/IgniterSupport.h"

namespace Loomwork::Core
{

void IgniterTriggerExitTag::OnFirstFrame()
{
    RequireKinematicBody(GetGameObject());
}

void IgniterTriggerExitTag::OnTriggerExit(Engine::Collider& other)
{
    Engine::GameObject& leaving = other.GetGameObject();
    // An empty tag lets every leaving collider through.
    if (!objectWithTag.empty() && !leaving.CompareTag(objectWithTag))
        return;
    // Reached only by accepted objects, so a leaving object with another tag does not disturb the
    // stored values. The write precedes the firing so that the trigger's work sees the current
    // object.
    StoreSelfAndCollider(storeSelf, storeCollider, GetGameObject(), &leaving);
    ExecuteTrigger(&leaving);
}

void IgniterTriggerExitTag::Reflect(Engine::TypeBuilder<IgniterTriggerExitTag>& type)
{
    type.Name("Loomwork.Core.IgniterTriggerExitTag")
        .Base<Igniter>()
        .Field("objectWithTag", &IgniterTriggerExitTag::objectWithTag)
        .Field("storeSelf", &IgniterTriggerExitTag::storeSelf)
        .Field("storeCollider", &IgniterTriggerExitTag::storeCollider);
}

} // namespace Loomwork::Core
