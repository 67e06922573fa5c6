/*
 * Polls one mouse button each frame and fires when it goes down.
 */
#include "loomwork/core/igniters/IgniterMouseDown.h"

#include "engine/input/Input.h"

namespace Loomwork::Core
{

void IgniterMouseDown::OnFrame()
{
    // The enum's values serve directly as key codes, matching the 323 to 325 range set in Reflect.
    if (Engine::Input::GetKeyDown(static_cast<int>(mouseButton)))
        ExecuteTrigger();
}

void IgniterMouseDown::Reflect(Engine::TypeBuilder<IgniterMouseDown>& type)
{
    type.Name("Loomwork.Core.IgniterMouseDown")
        .Base<Igniter>()
        .Field("mouseButton", &IgniterMouseDown::mouseButton)
        .Range(323, 325);
}

} // namespace Loomwork::Core
