/*
 * Turns a font path and a character into a cached glyph with em metrics and a place in the atlas.
 * Resolve yields a face id, loading the font on first use, and Glyph looks the picture up by face,
 * size and character, calling Rasterise on a miss. Face ids are indexes into a list that only
 * grows, so they stay valid for the life of the library. The glyph cache and the atlas must be
 * emptied together, because cached texture coordinates point into the atlas.
 */
#include "engine/text/FontLibrary.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_SYNTHESIS_H

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>

#include "engine/assets/Assets.h"
#include "engine/content/ContentRoot.h"
#include "engine/log/Log.h"

namespace Engine
{

namespace
{

// The fonts the Debian packages in scripts/deps install (fonts-dejavu-core, fonts-wqy-microhei).
constexpr const char* DEFAULT_FONT = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr const char* DEFAULT_BOLD_FONT = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
constexpr const char* CJK_FONT = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";

std::shared_ptr<const std::vector<std::uint8_t>> ReadSystemFont(const char* file)
{
    std::ifstream stream(file, std::ios::binary);
    if (!stream)
        return nullptr;
    auto bytes = std::make_shared<std::vector<std::uint8_t>>((std::istreambuf_iterator<char>(stream)),
                                                             std::istreambuf_iterator<char>());
    // An empty file counts as a missing one; LoadFace turns the null into -1.
    return bytes->empty() ? nullptr : bytes;
}

std::uint64_t GlyphKey(int face, char32_t codePoint, int pixelSize)
{
    // Character in the low 24 bits, size from bit 24, face from bit 40. Code points end at
    // 0x10FFFF and sizes are clamped to 96, so the fields cannot overlap. Face 1, size 32 and 'A'
    // (65) give 2^40 + 32 * 2^24 + 65.
    return (static_cast<std::uint64_t>(face) << 40) | (static_cast<std::uint64_t>(pixelSize) << 24) |
           static_cast<std::uint64_t>(codePoint);
}

} // namespace

struct FontLibrary::Face
{
    std::string name;
    std::shared_ptr<const std::vector<std::uint8_t>> bytes; // FreeType reads from them while the face lives
    FT_Face face = nullptr;
    bool synthesizeBold = false;
    float lineHeight = 1.2f;
    float ascender = 0.9f;
    // The size last set on the FreeType face, so Rasterise sets it again only when it changes.
    int pixelSize = 0;
};

FontLibrary& FontLibrary::Get()
{
    static FontLibrary instance;
    return instance;
}

FontLibrary::FontLibrary()
{
    FT_Library ft = nullptr;
    if (FT_Init_FreeType(&ft) != 0)
    {
        Log::Error("FreeType could not be started; text is not drawn");
        return;
    }
    library = ft;
    // The regular font is loaded first so that it gets id 0, which Resolve falls back to.
    defaultFace = LoadFace(ReadSystemFont(DEFAULT_FONT), DEFAULT_FONT, false);
    defaultBoldFace = LoadFace(ReadSystemFont(DEFAULT_BOLD_FONT), DEFAULT_BOLD_FONT, false);
    cjkFace = LoadFace(ReadSystemFont(CJK_FONT), CJK_FONT, false);
    if (defaultFace < 0)
    {
        Log::Error(std::string("the default font ") + DEFAULT_FONT +
                   " is missing (package fonts-dejavu-core)");
        // This is still -1 when the CJK font is missing too; Resolve then answers 0, and the range
        // checks on face ids cope with the empty list.
        defaultFace = cjkFace;
    }
    if (defaultBoldFace < 0)
        defaultBoldFace = defaultFace;
    if (cjkFace < 0)
        Log::Warning(std::string("the CJK font ") + CJK_FONT + " is missing (package fonts-wqy-microhei)");
}

FontLibrary::~FontLibrary()
{
    // Faces go before the library, since FT_Done_FreeType would destroy them itself and leave
    // these pointers dangling. Their font bytes are members of the entries and outlive this loop.
    for (auto& face : faces)
        FT_Done_Face(face->face);
    if (library != nullptr)
        FT_Done_FreeType(static_cast<FT_Library>(library));
}

int FontLibrary::LoadFace(std::shared_ptr<const std::vector<std::uint8_t>> bytes, std::string name,
                          bool synthesizeBold)
{
    if (library == nullptr || bytes == nullptr)
        return -1;
    FT_Face face = nullptr;
    if (FT_New_Memory_Face(static_cast<FT_Library>(library), bytes->data(),
                           static_cast<FT_Long>(bytes->size()), 0, &face) != 0)
    {
        Log::Error(name + ": not a font FreeType can read; the default font is used");
        return -1;
    }
    if (!FT_IS_SCALABLE(face))
    {
        FT_Done_Face(face);
        Log::Error(name + ": not a scalable font; the default font is used");
        return -1;
    }
    auto entry = std::make_unique<Face>();
    entry->name = std::move(name);
    // Moving the shared pointer leaves the buffer where it is, so the address given to FreeType
    // stays good.
    entry->bytes = std::move(bytes);
    entry->face = face;
    entry->synthesizeBold = synthesizeBold;
    // Font units become em here: a height of 2400 at 2000 units per em is a line height of 1.2. A
    // face reporting no units is read as 1000 per em.
    const float units = static_cast<float>(face->units_per_EM > 0 ? face->units_per_EM : 1000);
    entry->lineHeight = static_cast<float>(face->height) / units;
    entry->ascender = static_cast<float>(face->ascender) / units;
    faces.push_back(std::move(entry));
    return static_cast<int>(faces.size() - 1);
}

int FontLibrary::Resolve(std::string_view font, bool bold)
{
    if (font.empty() || library == nullptr)
        return std::max(bold ? defaultBoldFace : defaultFace, 0);
    // Bold gets a key and a face of its own, because emboldening is a property of the loaded face:
    // one path can be loaded twice.
    const std::string key = std::string(font) + (bold ? "#bold" : "");
    auto found = byName.find(key);
    if (found != byName.end())
        return found->second;
    int face = -1;
    if (auto bytes = Assets::LoadFontFile(font))
        face = LoadFace(bytes, Assets::DisplayName(font), bold);
    if (face < 0)
        face = std::max(bold ? defaultBoldFace : defaultFace, 0);
    // A failed load is remembered as well, so a bad path is read and logged once rather than for
    // each text that uses it.
    byName.emplace(key, face);
    return face;
}

float FontLibrary::LineHeight(int face) const
{
    return face >= 0 && static_cast<std::size_t>(face) < faces.size() ? faces[face]->lineHeight : 1.2f;
}

float FontLibrary::Ascender(int face) const
{
    return face >= 0 && static_cast<std::size_t>(face) < faces.size() ? faces[face]->ascender : 0.9f;
}

const GlyphInfo& FontLibrary::Glyph(int face, char32_t codePoint, int pixelSize)
{
    // Clamping comes before the key is built, so requests for 96 and 200 pixels share one entry.
    pixelSize = std::clamp(pixelSize, 4, MAX_RASTER_PIXELS);
    const std::uint64_t key = GlyphKey(face, codePoint, pixelSize);
    auto found = glyphs.find(key);
    // An entry from an earlier atlas generation is rasterised anew, as its coordinates no longer
    // point at its picture.
    if (found != glyphs.end() && found->second.generation == atlas.Generation())
        return found->second;
    GlyphInfo glyph;
    // The text's font first, then the default and the CJK fonts for what it lacks.
    const int candidates[] = {face, defaultFace, cjkFace};
    bool done = false;
    for (int candidate : candidates)
    {
        if (candidate >= 0 && static_cast<std::size_t>(candidate) < faces.size() &&
            Rasterise(candidate, codePoint, pixelSize, glyph))
        {
            done = true;
            break;
        }
    }
    // A character no candidate font has is shown as U+FFFD and cached under its own key. The test
    // for U+FFFD itself ends the recursion when that is missing too, leaving an invisible glyph
    // with no advance.
    if (!done && codePoint != U'\uFFFD')
    {
        glyph = Glyph(face, U'\uFFFD', pixelSize);
    }
    if (atlas.Generation() != glyph.generation && glyph.visible)
    {
        // The atlas was emptied while this glyph was placed: start over in the fresh atlas.
        return Glyph(face, codePoint, pixelSize);
    }
    return glyphs[key] = glyph;
}

bool FontLibrary::Rasterise(int faceIndex, char32_t codePoint, int pixelSize, GlyphInfo& glyph)
{
    Face& entry = *faces[faceIndex];
    FT_Face face = entry.face;
    const FT_UInt index = FT_Get_Char_Index(face, codePoint);
    // Index 0 is FreeType's missing glyph. Returning before anything is written leaves the result
    // untouched for the next candidate font.
    if (index == 0)
        return false;
    if (entry.pixelSize != pixelSize)
    {
        FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(pixelSize));
        entry.pixelSize = pixelSize;
    }
    if (FT_Load_Glyph(face, index, FT_LOAD_DEFAULT) != 0)
        return false;
    if (entry.synthesizeBold)
        FT_GlyphSlot_Embolden(face->glyph);
    const float size = static_cast<float>(pixelSize);
    // The linear advance is 16.16 fixed-point pixels: 688128 is 10.5 pixels, which at size 20 is
    // 0.525 em.
    glyph.advance = static_cast<float>(face->glyph->linearHoriAdvance) / 65536.0f / size;
    // Emboldened glyphs get 4% more room. This advance is in 1/64 pixel, so 640 at size 20 is 0.5
    // em and adds 0.02.
    if (entry.synthesizeBold)
        glyph.advance += static_cast<float>(face->glyph->advance.x) / 64.0f / size * 0.04f;
    // Set before the early returns, so that blanks also match the current generation and are
    // served from the cache.
    glyph.generation = atlas.Generation();
    if (FT_Render_Glyph(face->glyph, FT_RENDER_MODE_NORMAL) != 0)
        return true; // a blank with an advance
    const FT_Bitmap& bitmap = face->glyph->bitmap;
    const int width = static_cast<int>(bitmap.width), height = static_cast<int>(bitmap.rows);
    if (width == 0 || height == 0)
        return true;
    GlyphAtlas::Slot slot = atlas.Place(width, height);
    // Emptying the atlas makes every cached position wrong, so the cache is dropped with it and
    // this glyph takes the new generation. If the bitmap does not fit even then, it stays a blank
    // that keeps its advance.
    if (!slot.placed)
    {
        Log::Warning("the glyph atlas is full; it is emptied and refilled");
        atlas.Reset();
        ForgetGlyphs();
        glyph.generation = atlas.Generation();
        slot = atlas.Place(width, height);
        if (!slot.placed)
            return true;
    }
    atlas.Write(slot, width, height, bitmap.buffer, bitmap.pitch);
    const float atlasSize = static_cast<float>(GlyphAtlas::SIZE);
    glyph.left = static_cast<float>(face->glyph->bitmap_left) / size;
    glyph.top = static_cast<float>(face->glyph->bitmap_top) / size;
    glyph.width = static_cast<float>(width) / size;
    glyph.height = static_cast<float>(height) / size;
    glyph.u0 = static_cast<float>(slot.x) / atlasSize;
    glyph.v0 = static_cast<float>(slot.y) / atlasSize;
    glyph.u1 = static_cast<float>(slot.x + width) / atlasSize;
    glyph.v1 = static_cast<float>(slot.y + height) / atlasSize;
    glyph.visible = true;
    return true;
}

bool FontLibrary::CheckFontFile(const ContentRoot& root, std::string_view resourcePath, std::string& error)
{
    std::string file;
    auto bytes = Assets::TryLoadFontFile(root, resourcePath, error, &file);
    if (bytes == nullptr)
        return false;
    // A FreeType instance of its own keeps the check away from the shared library: no face is
    // added and no glyph cached.
    FT_Library ft = nullptr;
    if (FT_Init_FreeType(&ft) != 0)
    {
        error = "FreeType could not be started";
        return false;
    }
    FT_Face face = nullptr;
    const bool readable =
        FT_New_Memory_Face(ft, bytes->data(), static_cast<FT_Long>(bytes->size()), 0, &face) == 0 &&
        FT_IS_SCALABLE(face);
    // A font that opened but is not scalable still has a face to close.
    if (face != nullptr)
        FT_Done_Face(face);
    FT_Done_FreeType(ft);
    if (!readable)
        error = file + ": not a scalable font FreeType can read";
    return readable;
}

void FontLibrary::ForgetGlyphs()
{
    glyphs.clear();
}

} // namespace Engine
