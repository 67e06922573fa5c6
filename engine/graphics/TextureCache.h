#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>

namespace Engine
{

struct ImageData;

// Images uploaded as textures once and kept while the renderer lives. The white texture stands in
// for "no texture".
class TextureCache
{
public:
    TextureCache();
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    unsigned Get(const std::shared_ptr<const ImageData>& image);
    unsigned White() const { return white; }
    static unsigned Upload(const ImageData& image);

private:
    struct Entry
    {
        std::shared_ptr<const ImageData> image; // kept so the key stays unique
        unsigned texture = 0;
    };
    std::unordered_map<const ImageData*, Entry> textures;
    unsigned white = 0;
};

} // namespace Engine
