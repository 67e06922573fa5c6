/*
 * Packs bitmaps left to right on shelves stacked towards higher y. Place only reserves room and
 * Write fills it in; single glyphs are not removed, so space comes back only through Reset.
 */
#include "engine/text/GlyphAtlas.h"

#include <algorithm>
#include <cstring>

namespace Engine
{

GlyphAtlas::GlyphAtlas() : pixels(static_cast<std::size_t>(SIZE) * SIZE, 0)
{
    Reset();
    // Reset has just raised the count, so it is put back to start at 1.
    generation = 1;
}

GlyphAtlas::Slot GlyphAtlas::Place(int width, int height)
{
    if (width <= 0 || height <= 0 || width + PADDING > SIZE || height + PADDING > SIZE)
        return {};
    // At x 2040 a width of 10 does not fit (2051 > 2048), so a new shelf starts past the tallest
    // bitmap of this one.
    if (shelfX + width + PADDING > SIZE)
    {
        shelfY += shelfHeight + PADDING;
        shelfX = 0;
        shelfHeight = 0;
    }
    if (shelfY + height + PADDING > SIZE)
        return {};
    Slot slot{shelfX, shelfY, true};
    shelfX += width + PADDING;
    shelfHeight = std::max(shelfHeight, height);
    return slot;
}

void GlyphAtlas::Write(const Slot& slot, int width, int height, const std::uint8_t* rows, int pitch)
{
    if (!slot.placed || rows == nullptr)
        return;
    for (int y = 0; y < height; ++y)
    {
        std::memcpy(&pixels[static_cast<std::size_t>(slot.y + y) * SIZE + slot.x],
                    rows + static_cast<std::ptrdiff_t>(y) * pitch, static_cast<std::size_t>(width));
    }
    ++version;
}

void GlyphAtlas::Reset()
{
    std::fill(pixels.begin(), pixels.end(), 0);
    // A solid corner for drawing untextured shapes with the atlas bound.
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 2; ++x)
            pixels[static_cast<std::size_t>(y) * SIZE + x] = 255;
    // The first shelf starts beyond the solid corner, which would otherwise be overwritten.
    shelfX = 2 + PADDING;
    shelfY = 0;
    shelfHeight = 0;
    ++version;
    ++generation;
}

} // namespace Engine
