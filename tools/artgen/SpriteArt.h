#pragma once

#include <string>
#include <vector>

#include "tools/artgen/Canvas.h"

namespace Artgen
{

// A UI image and the name of its file (without ".png"); `border` (pixels, on every side) is what
// a sliced image keeps unstretched, 0 for images drawn whole.
struct Sprite
{
    std::string name;
    Canvas canvas;
    int border = 0;
};

// The UI sprites: buttons and a panel (drawn to be nine-sliced: their corners fit in the border
// each lists in docs/assets.md), the touch stick's base and knob, and icons.
class SpriteArt
{
public:
    static std::vector<Sprite> Build();
};

} // namespace Artgen
