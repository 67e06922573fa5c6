/*
 * Turns a click with the chosen button into a stored world position followed by a firing; clicks
 * with other buttons change nothing.
 */
#include "loomwork/core/igniters/IgniterRaycastMousePosition.h"

#include "loomwork/core/igniters/IgniterSupport.h"

namespace Loomwork::Core
{

void IgniterRaycastMousePosition::OnPointerClick(Engine::PointerEventData& eventData)
{
    if (eventData.button != mouseButton)
        return;
    // Written before the trigger runs, so that whatever it starts can already read this click's
    // position. With no variable named, nothing is stored and the igniter still fires.
    StoreValue(storeWorldPosition, Variables::VariableValue(eventData.pointerCurrentRaycast.worldPosition),
               &GetGameObject());
    ExecuteTrigger();
}

void IgniterRaycastMousePosition::Reflect(Engine::TypeBuilder<IgniterRaycastMousePosition>& type)
{
    type.Name("Loomwork.Core.IgniterRaycastMousePosition")
        .Base<Igniter>()
        .Field("mouseButton", &IgniterRaycastMousePosition::mouseButton)
        .Choices({"Left", "Right", "Middle"})
        .Field("storeWorldPosition", &IgniterRaycastMousePosition::storeWorldPosition);
}

} // namespace Loomwork::Core
