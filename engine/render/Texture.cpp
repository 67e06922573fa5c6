/*
 * Creates textures through two factories, one for image resources and one for pixels set at run
 * time, and checks new pixels before storing them.
 */
#include "engine/render/Texture.h"

#include <atomic>

namespace Engine
{

namespace
{

std::uint64_t NextId()
{
    // Counting starts at 1, so no texture gets the id 0.
    static std::atomic<std::uint64_t> next{1};
    return next.fetch_add(1);
}

} // namespace

Texture::Texture(bool isImage, std::string resourcePath)
    : id(NextId()), image(isImage), path(std::move(resourcePath))
{
}

std::shared_ptr<Texture> Texture::FromImage(std::string resourcePath)
{
    return std::shared_ptr<Texture>(new Texture(true, std::move(resourcePath)));
}

std::shared_ptr<Texture> Texture::Runtime()
{
    return std::shared_ptr<Texture>(new Texture(false, std::string()));
}

bool Texture::SetPixels(int newWidth, int newHeight, std::span<const std::uint8_t> rgba)
{
    if (image || newWidth <= 0 || newHeight <= 0)
        return false;
    // Widened before multiplying, because 40000 × 40000 × 4 would overflow an int.
    const std::size_t expected = static_cast<std::size_t>(newWidth) * static_cast<std::size_t>(newHeight) * 4;
    if (rgba.size() != expected)
        return false;
    width = newWidth;
    height = newHeight;
    pixels.assign(rgba.begin(), rgba.end());
    ++version;
    return true;
}

} // namespace Engine
