#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/ImageData.h"
#include "engine/assets/ModelAsset.h"

namespace Engine
{

class ContentRoot;

// Binary assets by resource path under the content root, cached for the run: models
// ("Models/Hero" is Models/Hero.glb or Models/Hero.gltf), images ("UI/Button" is UI/Button.png,
// .jpg or .jpeg) and font files (.ttf, .otf, .ttc). A path may also name the file with its
// extension. A missing or unreadable file gives one error line naming it (once per path) and the
// placeholder: the checker cube or the checker image, so a scene with a bad asset still shows.
class Assets
{
public:
    static std::shared_ptr<const ModelAsset> LoadModel(std::string_view resourcePath);
    static std::shared_ptr<const ImageData> LoadImage(std::string_view resourcePath);
    // The font file's bytes, or nullptr (with the error line) when there is none.
    static std::shared_ptr<const std::vector<std::uint8_t>> LoadFontFile(std::string_view resourcePath);

    // Reads without the cache or the log: what the content check uses. Nothing, with the reason,
    // when the asset is missing or does not decode.
    static std::shared_ptr<const ModelAsset> TryLoadModel(const ContentRoot& root,
                                                          std::string_view resourcePath, std::string& error);
    // `file` (when given) names the file found, for messages about what is in it.
    static std::shared_ptr<const std::vector<std::uint8_t>> TryLoadFontFile(const ContentRoot& root,
                                                                            std::string_view resourcePath,
                                                                            std::string& error,
                                                                            std::string* file = nullptr);
    static std::shared_ptr<const ImageData> TryLoadImage(const ContentRoot& root,
                                                         std::string_view resourcePath, std::string& error);

    // The file a resource path names: as given when it ends in one of `suffixes`, else the first
    // suffix that finds a file inside the root; nothing, with the reason, when the path is refused
    // or no file is there. `kind` names the asset in the reason ("no such video file").
    static std::optional<std::filesystem::path> FindFile(const ContentRoot& root,
                                                         std::string_view resourcePath,
                                                         std::span<const std::string_view> suffixes,
                                                         std::string_view kind, std::string& error);

    // How messages name the file of a resource path ("content/Fonts/Title").
    static std::string DisplayName(std::string_view resourcePath);

    static std::shared_ptr<const ModelAsset> PlaceholderModel();
    static std::shared_ptr<const ImageData> PlaceholderImage();

    // Forgets every cached asset (the content root changed).
    static void Clear();
};

} // namespace Engine
