/*
 * Polls the button each frame and fires as long as it is down.
 */
#include "loomwork/core/igniters/IgniterWhileMouseDown.h"

#include "engine/input/Input.h"

namespace Loomwork::Core
{

void IgniterWhileMouseDown::OnFrame()
{
    // MouseButton values are key codes, not button indices, hence GetKey and not GetMouseButton.
    if (Engine::Input::GetKey(static_cast<int>(mouseButton)))
        ExecuteTrigger();
}

void IgniterWhileMouseDown::Reflect(Engine::TypeBuilder<IgniterWhileMouseDown>& type)
{
    type.Name("Loomwork.Core.IgniterWhileMouseDown")
        .Base<Igniter>()
        .Field("mouseButton", &IgniterWhileMouseDown::mouseButton)
        .Range(323, 325);
}

} // namespace Loomwork::Core
