/*
 * Fires on a key press made while the mouse is over the object.
 */
#include "loomwork/core/igniters/IgniterHoverPressKey.h"

#include "engine/input/Input.h"

namespace Loomwork::Core
{

void IgniterHoverPressKey::OnHoverFrame()
{
    // A key already down when the mouse arrives does not fire; it must be pressed again.
    if (isMouseOver && Engine::Input::GetKeyDown(keyCode))
        ExecuteTrigger();
}

void IgniterHoverPressKey::Reflect(Engine::TypeBuilder<IgniterHoverPressKey>& type)
{
    type.Name("Loomwork.Core.IgniterHoverPressKey")
        .Base<Igniter>()
        .Field("keyCode", &IgniterHoverPressKey::keyCode);
}

} // namespace Loomwork::Core
