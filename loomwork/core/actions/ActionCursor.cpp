/*
 * Applies up to three independent changes to the engine's global cursor state, in one call. With
 * all three flags off, the action does nothing and the list goes on.
 */
#include "loomwork/core/actions/ActionCursor.h"

namespace Loomwork::Core
{

bool ActionCursor::InstantExecute(const Target& invoker, ActionSpan actions, int index)
{
    (void)actions;
    (void)index;
    // The hotspot is passed only together with the image, so editing it has no effect while
    // changeTexture is off.
    if (changeTexture)
        Engine::Cursor::SetImage(texture.GetValue(invoker.Get()).path, hotspot);
    if (changeCursorLock)
        Engine::Cursor::SetLockState(cursorLockMode);
    if (changeVisibility)
        Engine::Cursor::SetVisible(isVisible);
    return true;
}

void ActionCursor::Reflect(Engine::TypeBuilder<ActionCursor>& type)
{
    type.Name("Loomwork.Core.ActionCursor")
        .Base<IAction>()
        .Field("changeTexture", &ActionCursor::changeTexture)
        .Field("texture", &ActionCursor::texture)
        .Field("hotspot", &ActionCursor::hotspot)
        .Field("changeCursorLock", &ActionCursor::changeCursorLock)
        .Field("cursorLockMode", &ActionCursor::cursorLockMode)
        .Choices({"none", "locked", "confined"})
        .Field("changeVisibility", &ActionCursor::changeVisibility)
        .Field("isVisible", &ActionCursor::isVisible);
}

} // namespace Loomwork::Core
