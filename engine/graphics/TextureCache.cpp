/*
 * Turns images and textures filled at run time into GL textures, each uploaded on first use and
 * found again afterwards. Images are keyed by their address and kept until the cache is destroyed;
 * runtime textures are keyed by id, uploaded again when their version changes, and freed by
 * ReleaseUnused once their source is gone. Whatever has no pixels gets a shared white texel, which
 * leaves a colour multiplied by it unchanged. An upload changes the binding of the active texture
 * unit and a hit does not, so callers must bind the returned name themselves.
 */
#include "engine/graphics/TextureCache.h"

#include <epoxy/gl.h>

#include "engine/assets/Assets.h"
#include "engine/assets/ImageData.h"
#include "engine/render/Texture.h"

namespace Engine
{

TextureCache::TextureCache()
{
    ImageData pixel;
    pixel.width = 1;
    pixel.height = 1;
    pixel.pixels = {255, 255, 255, 255};
    white = Upload(pixel);
}

TextureCache::~TextureCache()
{
    // Deleting needs the GL context, so the cache has to go before the context does.
    for (auto& [key, entry] : textures)
        glDeleteTextures(1, &entry.texture);
    for (auto& [key, entry] : runtime)
        glDeleteTextures(1, &entry.texture);
    glDeleteTextures(1, &white);
}

unsigned TextureCache::Get(const std::shared_ptr<const ImageData>& image)
{
    if (image == nullptr || image->IsEmpty())
        return white;
    auto found = textures.find(image.get());
    if (found != textures.end())
        return found->second.texture;
    const unsigned texture = Upload(*image);
    textures.emplace(image.get(), Entry{image, texture});
    return texture;
}

unsigned TextureCache::Get(const std::shared_ptr<const Texture>& texture)
{
    if (texture == nullptr)
        return white;
    // The path is resolved on each call, and the lookup by address hits only if the loader hands
    // out the same ImageData again.
    if (texture->IsImage())
        return texture->ImagePath().empty() ? white : Get(Assets::LoadImage(texture->ImagePath()));
    if (texture->Pixels().empty())
        return white;
    // Adds a blank entry for an unknown id; a texture of 0 marks it as not yet made.
    RuntimeEntry& entry = runtime[texture->Id()];
    if (entry.texture != 0 && entry.version == texture->Version())
        return entry.texture;
    entry.source = texture;
    if (entry.texture == 0)
    {
        glGenTextures(1, &entry.texture);
        glBindTexture(GL_TEXTURE_2D, entry.texture);
        // Filled again and again (a video's frames): no mipmaps to rebuild, filtered, not repeated.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    }
    glBindTexture(GL_TEXTURE_2D, entry.texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // The same size overwrites the storage in place. Another size allocates it anew under the same
    // GL name, so names handed out earlier stay valid.
    if (entry.width == texture->Width() && entry.height == texture->Height())
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, entry.width, entry.height, GL_RGBA, GL_UNSIGNED_BYTE,
                        texture->Pixels().data());
    else
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture->Width(), texture->Height(), 0, GL_RGBA,
                     GL_UNSIGNED_BYTE, texture->Pixels().data());
    entry.width = texture->Width();
    entry.height = texture->Height();
    entry.version = texture->Version();
    return entry.texture;
}

void TextureCache::ReleaseUnused()
{
    for (auto at = runtime.begin(); at != runtime.end();)
    {
        if (at->second.source.expired())
        {
            glDeleteTextures(1, &at->second.texture);
            // erase returns the next entry, so the iterator is advanced only in the other branch.
            at = runtime.erase(at);
        }
        else
        {
            ++at;
        }
    }
}

unsigned TextureCache::Upload(const ImageData& image)
{
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, image.width, image.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 image.pixels.data());
    glGenerateMipmap(GL_TEXTURE_2D);
    // Small images (the placeholder checker, pixel art) stay crisp; larger ones are filtered.
    const bool small = image.width <= 16 && image.height <= 16;
    // Both sides must be at most 16: 16x16 is sampled unfiltered, 17x16 is filtered with mipmaps.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, small ? GL_NEAREST : GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, small ? GL_NEAREST : GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    return texture;
}

} // namespace Engine
