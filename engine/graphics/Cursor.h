#pragma once

#include <string>
#include <string_view>

#include "engine/math/Vector2.h"

namespace Engine
{

enum class CursorLockMode : int
{
    None = 0,     // the pointer moves freely
    Locked = 1,   // hidden and held in place; the mouse reports motion only
    Confined = 2, // kept inside the window
};

// The system pointer: shown or hidden, held, and its image. Each world keeps its own state (a
// headless run has no pointer, but the state still reads back); while SDL's video is running the
// window's pointer follows every change.
class Cursor
{
public:
    static bool IsVisible();
    static void SetVisible(bool visible);
    static CursorLockMode GetLockState();
    static void SetLockState(CursorLockMode mode);

    // An image resource ("UI/Pointer") as the pointer, `hotspot` in pixels from its top-left
    // corner; an empty path goes back to the system arrow. A missing image keeps the current
    // pointer (false, with the asset's error line); the hotspot is kept inside the image.
    static bool SetImage(std::string_view resourcePath, const Vector2& hotspot);
    static std::string GetImage();
    static Vector2 GetHotspot();
};

} // namespace Engine
