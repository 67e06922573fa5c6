#pragma once

#include <string>
#include <vector>

#include "tools/artgen/Canvas.h"

namespace Artgen
{

// A UI image and the name of its file (without ".png").
struct Sprite
{
    std::string name;
    Canvas canvas;
};

// The UI sprites: buttons and a panel (drawn to be nine-sliced: their corners fit in the border
// each lists in docs/assets.md), the touch stick's base and knob, and icons.
class SpriteArt
{
public:
    static std::vector<Sprite> Build();
};

} // namespace Artgen
