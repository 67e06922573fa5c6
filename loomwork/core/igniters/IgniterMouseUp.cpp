/*
 * Polls one mouse button each frame and fires when it goes up.
 */
#include "loomwork/core/igniters/IgniterMouseUp.h"

#include "engine/input/Input.h"

namespace Loomwork::Core
{

void IgniterMouseUp::OnFrame()
{
    // The cast works because the enum's values are key codes, limited to 323 to 325 in Reflect.
    if (Engine::Input::GetKeyUp(static_cast<int>(mouseButton)))
        ExecuteTrigger();
}

void IgniterMouseUp::Reflect(Engine::TypeBuilder<IgniterMouseUp>& type)
{
    type.Name("Loomwork.Core.IgniterMouseUp")
        .Base<Igniter>()
        .Field("mouseButton", &IgniterMouseUp::mouseButton)
        .Range(323, 325);
}

} // namespace Loomwork::Core
