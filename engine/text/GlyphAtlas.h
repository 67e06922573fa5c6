#pragma once

#include <cstdint>
#include <vector>

namespace Engine
{

// One 8-bit coverage texture that rasterised glyphs are packed into, row by row (shelves). The
// renderer uploads it when it changed; when it is full it is emptied and the glyph cache with it.
class GlyphAtlas
{
public:
    static constexpr int SIZE = 2048;
    static constexpr int PADDING = 1;

    struct Slot
    {
        int x = 0;
        int y = 0;
        bool placed = false;
    };

    GlyphAtlas();

    // Room for a width x height bitmap, or an unplaced slot when the atlas is full.
    Slot Place(int width, int height);
    void Write(const Slot& slot, int width, int height, const std::uint8_t* rows, int pitch);
    void Reset();

    const std::vector<std::uint8_t>& Pixels() const { return pixels; }
    // Bumped by every change, so the renderer knows to upload.
    std::uint64_t Version() const { return version; }
    // Bumped by Reset: glyph positions from before are gone.
    std::uint64_t Generation() const { return generation; }

private:
    std::vector<std::uint8_t> pixels;
    int shelfX = 0;
    int shelfY = 0;
    int shelfHeight = 0;
    std::uint64_t version = 1;
    std::uint64_t generation = 1;
};

} // namespace Engine
