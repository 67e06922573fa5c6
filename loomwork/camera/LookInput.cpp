/*
 * Turns raw touch and mouse state into the answers the look motors ask for: how far a finger
 * dragged, which button must be held, and whether a mouse movement should be ignored. The
 * functions keep no state of their own; the caller owns the remembered lock state and passes it in
 * each time.
 */
#include "loomwork/camera/LookInput.h"

#include "engine/input/Input.h"
#include "engine/input/Screen.h"
#include "engine/math/Mathf.h"

namespace Loomwork::Camera
{
namespace
{

bool InArea(const Engine::Rect& normalized, const Engine::Vector2& point, const Engine::Vector2& screen)
{
    // The area is scaled from fractions to pixels, edges included: x 0.5 and width 0.5 on a
    // 1920-pixel screen accept 960 to 1920.
    const float left = normalized.x * screen.x;
    const float bottom = normalized.y * screen.y;
    return point.x >= left && point.x <= left + normalized.width * screen.x && point.y >= bottom &&
           point.y <= bottom + normalized.height * screen.y;
}

} // namespace

bool LookInput::TouchDrag(const Engine::Rect& area, Engine::Vector2& drag)
{
    const Engine::Vector2 screen = Engine::Screen::Size();
    // Guards the divisions by the screen size below.
    if (screen.x <= 0.0f || screen.y <= 0.0f)
        return false;
    for (int i = 0; i < Engine::Input::TouchCount(); ++i)
    {
        const Engine::Touch touch = Engine::Input::GetTouch(i);
        if (touch.phase != Engine::TouchPhase::Moved)
            continue;
        if (!InArea(area, touch.position, screen) || !InArea(area, touch.startPosition, screen))
            continue;
        // A 192-pixel move on a 1920-pixel width gives 0.1, so the same swipe counts alike at any
        // resolution.
        drag = {touch.deltaPosition.x / screen.x, touch.deltaPosition.y / screen.y};
        return true;
    }
    return false;
}

int LookInput::MouseButtonFor(std::int32_t scheme)
{
    // Scheme 3 gives button 2; 0 and anything outside 1 to 3 give -1.
    return scheme >= 1 && scheme <= 3 ? scheme - 1 : -1;
}

bool LookInput::LockStateChanged(Engine::CursorLockMode& remembered, float mouseX, float mouseY)
{
    const Engine::CursorLockMode now = Engine::Cursor::GetLockState();
    // A lock change seen without movement is not stored, so it stays pending until a frame that
    // has some.
    if (now == remembered || Engine::Mathf::Approximately(mouseX + mouseY, 0.0f))
        return false;
    remembered = now;
    return true;
}

} // namespace Loomwork::Camera
