#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>

namespace Engine
{

struct ImageData;
class Texture;

// Images uploaded as textures once and kept while the renderer lives. The white texture stands in
// for "no texture". Runtime textures (engine/render/Texture.h) are uploaded again when their pixels
// change and freed by ReleaseUnused once nothing holds them.
class TextureCache
{
public:
    TextureCache();
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    unsigned Get(const std::shared_ptr<const ImageData>& image);
    // The texture to bind for a renderer's texture: an image's upload (through the asset cache),
    // or a runtime texture's, refreshed when its pixels changed since the last upload.
    unsigned Get(const std::shared_ptr<const Texture>& texture);
    // Frees the uploads of runtime textures that nothing holds any more.
    void ReleaseUnused();
    unsigned White() const { return white; }
    static unsigned Upload(const ImageData& image);

private:
    struct Entry
    {
        std::shared_ptr<const ImageData> image; // kept so the key stays unique
        unsigned texture = 0;
    };
    struct RuntimeEntry
    {
        std::weak_ptr<const Texture> source;
        unsigned texture = 0;
        std::uint64_t version = 0;
        int width = 0;
        int height = 0;
    };
    std::unordered_map<const ImageData*, Entry> textures;
    std::unordered_map<std::uint64_t, RuntimeEntry> runtime; // by Texture::Id
    unsigned white = 0;
};

} // namespace Engine
