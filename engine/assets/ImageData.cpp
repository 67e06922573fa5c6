/*
 * Builds the placeholder checker as opaque RGBA bytes, choosing each pixel's colour from the
 * parity of its cell column plus cell row.
 */
#include "engine/assets/ImageData.h"

namespace Engine
{

ImageData ImageData::Checker(int size, int cells)
{
    ImageData image;
    image.width = size;
    image.height = size;
    image.pixels.resize(static_cast<std::size_t>(size) * size * 4);
    // Clamped to one pixel when cells exceeds size, so the divisions below never divide by zero.
    const int cell = size / cells > 0 ? size / cells : 1;
    for (int y = 0; y < size; ++y)
    {
        for (int x = 0; x < size; ++x)
        {
            const bool magenta = ((x / cell) + (y / cell)) % 2 == 0;
            std::uint8_t* pixel = &image.pixels[(static_cast<std::size_t>(y) * size + x) * 4];
            pixel[0] = magenta ? 255 : 0;
            pixel[1] = 0;
            pixel[2] = magenta ? 255 : 0;
            pixel[3] = 255;
        }
    }
    return image;
}

} // namespace Engine
