/*
 * Polls the key's held state each frame, so a key held for ten frames runs the trigger ten times.
 */
#include "loomwork/core/igniters/IgniterWhileKeyDown.h"

#include "engine/input/Input.h"

namespace Loomwork::Core
{

void IgniterWhileKeyDown::OnFrame()
{
    if (Engine::Input::GetKey(key))
        ExecuteTrigger();
}

void IgniterWhileKeyDown::Reflect(Engine::TypeBuilder<IgniterWhileKeyDown>& type)
{
    // Registered as "key", whereas the press and release igniters use "keyCode".
    type.Name("Loomwork.Core.IgniterWhileKeyDown").Base<Igniter>().Field("key", &IgniterWhileKeyDown::key);
}

} // namespace Loomwork::Core
