#pragma once

#include <string>
#include <vector>

#include "engine/input/KeyCode.h"

namespace Engine
{

// A named axis or virtual button of the input configuration. Key axes read -1 (negative key
// held), +1 (positive) or 0 raw; the smoothed value walks towards the raw one at `sensitivity`
// units per real second and falls back to 0 at `gravity`, and with `snap` jumps to 0 first when the
// direction reverses. Mouse axes read the frame's movement times `sensitivity`, raw or not.
struct InputAxis
{
    enum class Source
    {
        Keys,
        MouseX,
        MouseY,
        MouseWheel
    };

    std::string name;
    Source source = Source::Keys;
    std::vector<KeyCode> negativeKeys;
    std::vector<KeyCode> positiveKeys;
    float gravity = 3.0f;
    float sensitivity = 3.0f;
    bool snap = true;
    bool invert = false;
};

} // namespace Engine
