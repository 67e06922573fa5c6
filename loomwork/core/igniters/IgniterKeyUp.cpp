/*
 * Polls the key each frame and runs the trigger on its release, with the igniter's own object as
 * invoker.
 */
#include "loomwork/core/igniters/IgniterKeyUp.h"

#include "engine/input/Input.h"

namespace Loomwork::Core
{

void IgniterKeyUp::OnFrame()
{
    if (Engine::Input::GetKeyUp(keyCode))
        ExecuteTrigger();
}

void IgniterKeyUp::Reflect(Engine::TypeBuilder<IgniterKeyUp>& type)
{
    type.Name("Loomwork.Core.IgniterKeyUp").Base<Igniter>().Field("keyCode", &IgniterKeyUp::keyCode);
}

} // namespace Loomwork::Core
