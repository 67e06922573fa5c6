#pragma once

#include <vector>

#include "engine/input/InputEvent.h"

namespace Engine
{

// Where raw input comes from: the window's event queue, or a script. The input system asks once
// per frame for the events that arrived since the last call.
class InputSource
{
public:
    virtual ~InputSource() = default;
    // Appends this frame's events, oldest first.
    virtual void Poll(std::vector<InputEvent>& events) = 0;
};

} // namespace Engine
