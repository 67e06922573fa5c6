#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/text/GlyphAtlas.h"
#include "engine/text/GlyphInfo.h"

namespace Engine
{

// The fonts text is drawn with, rasterised by FreeType into one glyph atlas. A text names its font
// by resource path (a .ttf/.otf/.ttc under content/); an empty name, or one that cannot be read,
// is the default font (DejaVu Sans, its bold face for bold). A character the font lacks is taken
// from the default font and then from the CJK font (WenQuanYi Micro Hei), so Latin and CJK mix in
// one string.
class FontLibrary
{
public:
    // Raster sizes are capped: larger text scales the glyph pictures up.
    static constexpr int MAX_RASTER_PIXELS = 96;

    static FontLibrary& Get();
    ~FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    // A face id for the font and style; 0 (the default face) when nothing else fits.
    int Resolve(std::string_view font, bool bold);
    // The glyph of the character at about that many pixels, with fallback fonts for missing ones.
    const GlyphInfo& Glyph(int face, char32_t codePoint, int pixelSize);
    // Line height and ascender of a face, in em.
    float LineHeight(int face) const;
    float Ascender(int face) const;

    GlyphAtlas& Atlas() { return atlas; }
    bool HasFonts() const { return !faces.empty(); }

    // Whether the font file of a resource path is one FreeType can draw; the reason when not.
    static bool CheckFontFile(const class ContentRoot& root, std::string_view resourcePath,
                              std::string& error);

    // The cached glyphs of a glyph atlas that had to be emptied.
    void ForgetGlyphs();

private:
    FontLibrary();
    struct Face;
    int LoadFace(std::shared_ptr<const std::vector<std::uint8_t>> bytes, std::string name,
                 bool synthesizeBold);
    bool Rasterise(int face, char32_t codePoint, int pixelSize, GlyphInfo& glyph);

    void* library = nullptr; // FT_Library
    std::vector<std::unique_ptr<Face>> faces;
    std::unordered_map<std::string, int> byName;
    std::unordered_map<std::uint64_t, GlyphInfo> glyphs;
    GlyphAtlas atlas;
    int defaultFace = -1;
    int defaultBoldFace = -1;
    int cjkFace = -1;
};

} // namespace Engine
