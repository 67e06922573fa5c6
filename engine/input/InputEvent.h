#pragma once

#include <string>

#include "engine/input/KeyCode.h"
#include "engine/math/Vector2.h"

namespace Engine
{

// One raw happening reported by an input source. Positions are screen pixels, origin at the
// bottom left (sources flip top-left coordinates themselves).
struct InputEvent
{
    enum class Type
    {
        KeyDown,         // key
        KeyUp,           // key
        MouseButtonDown, // button, position
        MouseButtonUp,   // button, position
        MouseMove,       // position
        MouseScroll,     // delta (y is the wheel, positive away from the user)
        TouchDown,       // fingerId, position
        TouchMove,       // fingerId, position
        TouchUp,         // fingerId, position
        TouchCancel,     // fingerId
        ButtonDown,      // name of a virtual button ("Submit", "Cancel") pressed without a key
        ButtonUp,        // name
        ScreenResize,    // delta = (width, height)
        Text,            // text typed this frame (UTF-8), for input fields
    };

    Type type = Type::KeyDown;
    KeyCode key = KeyCode::None;
    int button = 0;
    int fingerId = 0;
    Vector2 position;
    Vector2 delta;
    // Virtual button name or typed text.
    std::string text;

    static InputEvent Key(KeyCode code, bool down)
    {
        InputEvent e;
        e.type = down ? Type::KeyDown : Type::KeyUp;
        e.key = code;
        return e;
    }
};

} // namespace Engine
