/*
 * Turns PNG or JPEG bytes into RGBA pixels and writes such pixels back out as PNG, both through
 * stb. Decoding goes from cheap checks to costly ones: the byte count, then the header's
 * dimensions, and only then the full decode. Failures leave a reason in error and return early,
 * while success leaves error untouched.
 */
#include "engine/assets/ImageLoader.h"

#include <stb/stb_image.h>
#include <stb/stb_image_write.h>

#include <limits>

namespace Engine
{

namespace
{

// Far beyond any texture the game ships; refuses absurd headers before stb allocates for them.
constexpr int MAX_IMAGE_SIDE = 16384;

} // namespace

std::optional<ImageData> ImageLoader::Decode(std::span<const std::uint8_t> bytes, std::string& error)
{
    if (bytes.empty())
    {
        error = "the file is empty";
        return std::nullopt;
    }
    // stb takes the length as an int, so a larger count would not survive the cast below.
    if (bytes.size() > static_cast<std::size_t>(std::numeric_limits<int>::max()))
    {
        error = "the file is too large";
        return std::nullopt;
    }
    const int size = static_cast<int>(bytes.size());
    int width = 0, height = 0, channels = 0;
    if (stbi_info_from_memory(bytes.data(), size, &width, &height, &channels) == 0)
    {
        error = std::string("not a PNG or JPEG image (") + stbi_failure_reason() + ")";
        return std::nullopt;
    }
    if (width <= 0 || height <= 0 || width > MAX_IMAGE_SIDE || height > MAX_IMAGE_SIDE)
    {
        error = "the image is " + std::to_string(width) + "x" + std::to_string(height) +
                " pixels, more than the " + std::to_string(MAX_IMAGE_SIDE) + " a side allowed";
        return std::nullopt;
    }
    // The final 4 makes stb expand to RGBA; channels still reports the file's own count, so the
    // copy below must multiply by 4 instead.
    stbi_uc* pixels = stbi_load_from_memory(bytes.data(), size, &width, &height, &channels, 4);
    if (pixels == nullptr)
    {
        error = std::string("the image cannot be decoded (") + stbi_failure_reason() + ")";
        return std::nullopt;
    }
    ImageData image;
    image.width = width;
    image.height = height;
    image.pixels.assign(pixels, pixels + static_cast<std::size_t>(width) * height * 4);
    stbi_image_free(pixels);
    return image;
}

bool ImageLoader::WritePng(const std::string& file, const ImageData& image, std::string& error)
{
    // A longer pixel array passes, since only the first width * height * 4 bytes are written.
    if (image.IsEmpty() || image.pixels.size() < static_cast<std::size_t>(image.width) * image.height * 4)
    {
        error = "no pixels to write";
        return false;
    }
    if (stbi_write_png(file.c_str(), image.width, image.height, 4, image.pixels.data(), image.width * 4) == 0)
    {
        error = "cannot write " + file;
        return false;
    }
    return true;
}

} // namespace Engine
