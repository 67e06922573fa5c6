#pragma once

#include <cstdint>
#include <vector>

namespace Engine
{

// Decoded pixels: RGBA, 8 bits a channel, rows from the top.
struct ImageData
{
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;

    bool IsEmpty() const { return width <= 0 || height <= 0; }
    // The placeholder shown for a texture that could not be read: a magenta and black checker.
    static ImageData Checker(int size = 8, int cells = 2);
};

} // namespace Engine
