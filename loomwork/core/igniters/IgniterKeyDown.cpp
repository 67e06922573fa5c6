/*
 * Polls the key each frame and runs the trigger on the press alone, so holding the key does not
 * repeat it.
 */
#include "loomwork/core/igniters/IgniterKeyDown.h"

#include "engine/input/Input.h"

namespace Loomwork::Core
{

void IgniterKeyDown::OnFrame()
{
    if (Engine::Input::GetKeyDown(keyCode))
        ExecuteTrigger();
}

void IgniterKeyDown::Reflect(Engine::TypeBuilder<IgniterKeyDown>& type)
{
    type.Name("Loomwork.Core.IgniterKeyDown").Base<Igniter>().Field("keyCode", &IgniterKeyDown::keyCode);
}

} // namespace Loomwork::Core
