#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "engine/assets/ImageData.h"

namespace Engine
{

// PNG and JPEG files decoded to RGBA.
class ImageLoader
{
public:
    // The pixels, or nothing with the reason in error.
    static std::optional<ImageData> Decode(std::span<const std::uint8_t> bytes, std::string& error);
    // Writes the pixels as a PNG; false with the reason when the file cannot be written.
    static bool WritePng(const std::string& file, const ImageData& image, std::string& error);
};

} // namespace Engine
