#pragma once

#include <cstdint>

#include "engine/input/Cursor.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"

namespace Loomwork::Camera
{

// The look input the orbiting and first-person motors share.
class LookInput
{
public:
    // The drag this frame of the first finger that moved inside `area` (fractions of the screen)
    // and went down there, as fractions of the screen's width and height; false when there is none.
    // A finger that went down elsewhere (on the touch stick) never turns the camera.
    static bool TouchDrag(const Engine::Rect& area, Engine::Vector2& drag);
    // The mouse button a look scheme needs held (0 left, 1 right, 2 middle), or -1 when moving the
    // mouse is enough: the schemes are 0 move, 1/2/3 hold left/right/middle.
    static int MouseButtonFor(std::int32_t scheme);
    // True (and `remembered` updated) when the pointer's lock state changed since it was
    // remembered and the mouse moved (`mouseX` + `mouseY`, its axes this frame): that frame's
    // movement is the pointer's jump, not the player's hand, and turns nothing.
    static bool LockStateChanged(Engine::CursorLockMode& remembered, float mouseX, float mouseY);
};

} // namespace Loomwork::Camera
