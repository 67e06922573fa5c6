#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace Engine
{

// A texture a renderer can show in place of its material's own (`MeshRenderer::mainTexture`):
// an image resource, or pixels filled while the game runs (the frames of a video). It is shared
// by pointer between whoever fills it and every renderer that shows it; the graphics layer
// uploads it when it is first drawn and again whenever its pixels change, and frees the upload
// once the last pointer is gone. Main thread only.
class Texture
{
public:
    // An image resource path ("Textures/Crate"); an empty path shows no texture (white). A
    // missing image shows the placeholder checker and names the file in the log, as a
    // material's texture does.
    static std::shared_ptr<Texture> FromImage(std::string resourcePath);
    // Pixels set in code; white until the first SetPixels.
    static std::shared_ptr<Texture> Runtime();

    bool IsImage() const { return image; }
    const std::string& ImagePath() const { return path; }

    // Replaces the pixels of a runtime texture: RGBA, 8 bits a channel, rows from the top,
    // width × height × 4 bytes. Refused (false, nothing changes) for an image texture, a size
    // that is not positive, or a byte count that does not match.
    bool SetPixels(int newWidth, int newHeight, std::span<const std::uint8_t> rgba);
    int Width() const { return width; }
    int Height() const { return height; }
    const std::vector<std::uint8_t>& Pixels() const { return pixels; }
    // Grows with every accepted SetPixels; an upload older than this is redone.
    std::uint64_t Version() const { return version; }
    // Unique among all textures of the process and never reused.
    std::uint64_t Id() const { return id; }

private:
    Texture(bool isImage, std::string resourcePath);

    std::uint64_t id;
    bool image;
    std::string path;
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;
    std::uint64_t version = 0;
};

} // namespace Engine
