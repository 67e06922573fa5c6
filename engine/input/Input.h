/*
 * Gives game code static access to keys, mouse, named axes, virtual buttons and touches. Each
 * query fetches the current world's InputState anew and forwards to it, so nothing is stored here
 * and a state installed between two calls is seen by the second. The null checks supply the
 * defaults and come first, so that nothing is forwarded without a state.
 */
#pragma once

#include <string_view>

#include "engine/input/InputState.h"

namespace Engine
{

// Game code's view of this frame's input (the current world's input state). Without one, every
// query reads as nothing pressed, zero and no touches.
class Input
{
public:
    static bool GetKey(KeyCode code) { return State() != nullptr && State()->GetKey(code); }
    static bool GetKeyDown(KeyCode code) { return State() != nullptr && State()->GetKeyDown(code); }
    static bool GetKeyUp(KeyCode code) { return State() != nullptr && State()->GetKeyUp(code); }
    // The same by the number content stores.
    static bool GetKey(int code) { return GetKey(static_cast<KeyCode>(code)); }
    static bool GetKeyDown(int code) { return GetKeyDown(static_cast<KeyCode>(code)); }
    static bool GetKeyUp(int code) { return GetKeyUp(static_cast<KeyCode>(code)); }
    static bool AnyKey() { return State() != nullptr && State()->AnyKey(); }
    static bool AnyKeyDown() { return State() != nullptr && State()->AnyKeyDown(); }

    static bool GetMouseButton(int button) { return State() != nullptr && State()->GetMouseButton(button); }
    static bool GetMouseButtonDown(int button)
    {
        return State() != nullptr && State()->GetMouseButtonDown(button);
    }
    static bool GetMouseButtonUp(int button)
    {
        return State() != nullptr && State()->GetMouseButtonUp(button);
    }
    static Vector2 MousePosition() { return State() != nullptr ? State()->MousePosition() : Vector2::Zero(); }
    static Vector2 MouseDelta() { return State() != nullptr ? State()->MouseDelta() : Vector2::Zero(); }
    static Vector2 MouseScrollDelta()
    {
        return State() != nullptr ? State()->MouseScrollDelta() : Vector2::Zero();
    }

    // Names are matched exactly; an unknown one reads 0 and is logged once per name.
    static float GetAxis(std::string_view name) { return State() != nullptr ? State()->GetAxis(name) : 0.0f; }
    static float GetAxisRaw(std::string_view name)
    {
        return State() != nullptr ? State()->GetAxisRaw(name) : 0.0f;
    }
    // Buttons are axes too: a name set up with keys counts as held while a key of either direction
    // is.
    static bool GetButton(std::string_view name) { return State() != nullptr && State()->GetButton(name); }
    static bool GetButtonDown(std::string_view name)
    {
        return State() != nullptr && State()->GetButtonDown(name);
    }
    static bool GetButtonUp(std::string_view name)
    {
        return State() != nullptr && State()->GetButtonUp(name);
    }

    static int TouchCount() { return State() != nullptr ? State()->TouchCount() : 0; }
    // An index outside 0 to TouchCount() - 1 gives a default Touch.
    static Touch GetTouch(int index) { return State() != nullptr ? State()->GetTouch(index) : Touch{}; }

    // Null until InputState::SetCurrent has installed a state in the current world.
    static const InputState* State() { return InputState::Current(); }
};

} // namespace Engine
