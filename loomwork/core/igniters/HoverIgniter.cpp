/*
 * Compares the shared hover result with this object each frame and turns changes into enter and
 * exit calls.
 */
#include "loomwork/core/igniters/HoverIgniter.h"

#include "loomwork/core/igniters/CursorRay.h"

namespace Loomwork::Core
{

void HoverIgniter::OnFrame()
{
    const bool over = HoveredObject() == &GetGameObject();
    if (over != isMouseOver)
    {
        // Stored before the callbacks, so they already read the new state.
        isMouseOver = over;
        if (over)
            OnHoverEnter();
        else
            OnHoverExit();
    }
    OnHoverFrame();
}

} // namespace Loomwork::Core
