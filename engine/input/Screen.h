#pragma once

#include "engine/input/InputState.h"

namespace Engine
{

// The screen in pixels, as the input source last reported it.
class Screen
{
public:
    static float Width() { return Size().x; }
    static float Height() { return Size().y; }
    static Vector2 Size()
    {
        const InputState* state = InputState::Current();
        return state != nullptr
                   ? state->ScreenSize()
                   : Vector2(InputState::DEFAULT_SCREEN_WIDTH, InputState::DEFAULT_SCREEN_HEIGHT);
    }
};

} // namespace Engine
