#pragma once

#include "engine/input/TouchPhase.h"
#include "engine/math/Vector2.h"

namespace Engine
{

// One finger this frame. Positions are screen pixels with the origin at the bottom left.
struct Touch
{
    int fingerId = 0;
    Vector2 position;
    // Movement since the previous frame; zero in the frame the finger went down.
    Vector2 deltaPosition;
    // Where the finger went down.
    Vector2 startPosition;
    TouchPhase phase = TouchPhase::Began;
    // Real seconds since the finger's previous report.
    float deltaTime = 0.0f;
    int tapCount = 1;
};

} // namespace Engine
