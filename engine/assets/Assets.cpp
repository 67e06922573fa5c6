/*
 * Turns resource paths into shared, read-only assets. A Load call looks in one process-wide cache
 * and, on a miss, runs the matching TryLoad call, which finds the file through FindFile, reads and
 * decodes it, and hands back either the asset or a reason. The Load call logs that reason and
 * stores the outcome, good or bad, under the path, so a failing path is neither read nor logged
 * again until the cache is emptied. GetCache ties the cache to one content root and must be the
 * way in, since it drops entries of an earlier root.
 */
#include "engine/assets/Assets.h"

#include <fstream>
#include <iterator>
#include <map>

#include "engine/assets/GltfLoader.h"
#include "engine/assets/ImageLoader.h"
#include "engine/content/ContentRoot.h"
#include "engine/content/Resources.h"
#include "engine/log/Log.h"

namespace Engine
{

namespace
{

using Bytes = std::vector<std::uint8_t>;

constexpr std::string_view MODEL_SUFFIXES[] = {".glb", ".gltf"};
constexpr std::string_view IMAGE_SUFFIXES[] = {".png", ".jpg", ".jpeg"};
constexpr std::string_view FONT_SUFFIXES[] = {".ttf", ".otf", ".ttc"};

// Keys are the paths as the caller wrote them, so "Models/Hero" and "Models/Hero.glb" become two
// entries, each with its own load. The transparent std::less<> lets find take a string_view
// without building a string.
struct Cache
{
    // The root directory the entries below were read from; GetCache compares it with the current
    // one.
    std::filesystem::path rootDirectory;
    std::map<std::string, std::shared_ptr<const ModelAsset>, std::less<>> models;
    std::map<std::string, std::shared_ptr<const ImageData>, std::less<>> images;
    // Unlike the other two maps, this one can hold null values: they mark font paths that failed
    // to load.
    std::map<std::string, std::shared_ptr<const Bytes>, std::less<>> fonts;
};

Cache& GetCache()
{
    static Cache cache;
    // A new content root (tests, --content) makes every cached file stale.
    const ContentRoot& root = Resources::GetContentRoot();
    if (cache.rootDirectory != root.Directory())
    {
        // Assets that callers still hold stay alive through their shared_ptr; the cache just gives
        // up its own share.
        cache = Cache{};
        cache.rootDirectory = root.Directory();
    }
    return cache;
}

// The size test must come first, or the subtraction would wrap around for a text shorter than the
// suffix. Case matters: "Button.PNG" does not end in ".png".
bool EndsWith(std::string_view text, std::string_view suffix)
{
    return text.size() >= suffix.size() && text.substr(text.size() - suffix.size()) == suffix;
}

std::optional<Bytes> ReadBytes(const std::filesystem::path& file)
{
    std::ifstream stream(file, std::ios::binary);
    if (!stream)
        return std::nullopt;
    // The extra parentheses around the first iterator keep this from being parsed as a function
    // declaration.
    return Bytes((std::istreambuf_iterator<char>(stream)), std::istreambuf_iterator<char>());
}

// The cached asset, else the one read now, else (with its one error line) the placeholder.
template <class T, class Try, class Placeholder>
std::shared_ptr<const T> Cached(std::map<std::string, std::shared_ptr<const T>, std::less<>>& cache,
                                std::string_view resourcePath, Try tryLoad, Placeholder placeholder)
{
    auto found = cache.find(resourcePath);
    if (found != cache.end())
        return found->second;
    std::string error;
    std::shared_ptr<const T> asset = tryLoad(Resources::GetContentRoot(), resourcePath, error);
    if (asset == nullptr)
    {
        Log::Error(error + "; shown as a placeholder");
        asset = placeholder();
    }
    // The placeholder is stored like a real asset, which is what keeps a bad path to one error
    // line and one attempt.
    cache.emplace(std::string(resourcePath), asset);
    return asset;
}

} // namespace

std::optional<std::filesystem::path> Assets::FindFile(const ContentRoot& root, std::string_view path,
                                                      std::span<const std::string_view> suffixes,
                                                      std::string_view kind, std::string& error)
{
    // Refused paths stop here, before the root is asked about any file.
    if (auto refused = ContentRoot::CheckResourcePath(path))
    {
        error = std::string(kind) + " path '" + std::string(path) + "': " + *refused;
        return std::nullopt;
    }
    for (std::string_view suffix : suffixes)
    {
        // A path that already carries a known suffix gets one lookup and no fallback: a missing
        // "Hero.glb" does not go on to try "Hero.gltf". An unknown ending such as "Hero.v2" falls
        // through to the loop below, which tries "Hero.v2.glb" and so on.
        if (EndsWith(path, suffix))
        {
            if (auto file = root.Find(path, ""))
                return file;
            error = root.Display(root.Directory() / std::string(path)) + ": no such " + std::string(kind) +
                    " file";
            return std::nullopt;
        }
    }
    for (std::string_view suffix : suffixes)
    {
        if (auto file = root.Find(path, suffix))
            return file;
    }
    // Joins the suffixes for the message, for example ".glb, .gltf".
    std::string tried;
    for (std::string_view suffix : suffixes)
        tried += (tried.empty() ? "" : ", ") + std::string(suffix);
    error = root.Display(root.Directory() / std::string(path)) + " (" + tried + "): no such " +
            std::string(kind) + " file";
    return std::nullopt;
}

std::shared_ptr<const ModelAsset> Assets::TryLoadModel(const ContentRoot& root, std::string_view resourcePath,
                                                       std::string& error)
{
    auto file = Assets::FindFile(root, resourcePath, MODEL_SUFFIXES, "model", error);
    if (!file)
        return nullptr;
    std::string reason;
    // The whole content root is the allowed folder, so a model may refer to buffers and images in
    // other folders of the root, not just its own.
    std::optional<ModelAsset> model = GltfLoader::Load(*file, root.Directory(), reason);
    if (!model)
    {
        error = root.Display(*file) + ": " + reason;
        return nullptr;
    }
    return std::make_shared<const ModelAsset>(std::move(*model));
}

std::shared_ptr<const ImageData> Assets::TryLoadImage(const ContentRoot& root, std::string_view resourcePath,
                                                      std::string& error)
{
    auto file = Assets::FindFile(root, resourcePath, IMAGE_SUFFIXES, "image", error);
    if (!file)
        return nullptr;
    std::optional<Bytes> bytes = ReadBytes(*file);
    // Preset for the case where ReadBytes gives nothing and Decode is therefore not run.
    std::string reason = "cannot be read";
    std::optional<ImageData> image = bytes ? ImageLoader::Decode(*bytes, reason) : std::nullopt;
    if (!image)
    {
        error = root.Display(*file) + ": " + reason;
        return nullptr;
    }
    return std::make_shared<const ImageData>(std::move(*image));
}

std::shared_ptr<const ModelAsset> Assets::LoadModel(std::string_view resourcePath)
{
    return Cached(GetCache().models, resourcePath, &Assets::TryLoadModel, &Assets::PlaceholderModel);
}

std::shared_ptr<const ImageData> Assets::LoadImage(std::string_view resourcePath)
{
    return Cached(GetCache().images, resourcePath, &Assets::TryLoadImage, &Assets::PlaceholderImage);
}

// An empty file counts as unreadable. `found` is filled as soon as the file is located, so it is
// set even when reading then fails, and left untouched when no file is found.
std::shared_ptr<const Bytes> Assets::TryLoadFontFile(const ContentRoot& root, std::string_view resourcePath,
                                                     std::string& error, std::string* found)
{
    auto file = Assets::FindFile(root, resourcePath, FONT_SUFFIXES, "font", error);
    if (!file)
        return nullptr;
    if (found != nullptr)
        *found = root.Display(*file);
    std::optional<Bytes> read = ReadBytes(*file);
    if (!read || read->empty())
    {
        error = root.Display(*file) + ": cannot be read";
        return nullptr;
    }
    return std::make_shared<const Bytes>(std::move(*read));
}

// Repeats the steps of Cached with nullptr as the fallback. TryLoadFontFile cannot be handed to
// Cached as it is, because its default fourth argument is lost through a function pointer.
std::shared_ptr<const Bytes> Assets::LoadFontFile(std::string_view resourcePath)
{
    Cache& cache = GetCache();
    auto found = cache.fonts.find(resourcePath);
    // A hit may be null: that path failed earlier and its error has already been logged.
    if (found != cache.fonts.end())
        return found->second;
    std::string error;
    std::shared_ptr<const Bytes> bytes = TryLoadFontFile(Resources::GetContentRoot(), resourcePath, error);
    if (bytes == nullptr)
        Log::Error(error + "; the default font is used");
    cache.fonts.emplace(std::string(resourcePath), bytes);
    return bytes;
}

// Joins the path to the root without looking at the disk, so it also names files that do not
// exist.
std::string Assets::DisplayName(std::string_view resourcePath)
{
    const ContentRoot& root = Resources::GetContentRoot();
    return root.Display(root.Directory() / std::string(resourcePath));
}

std::shared_ptr<const ModelAsset> Assets::PlaceholderModel()
{
    // Built on first use and then shared by every failed path; Clear does not release it.
    static const auto model = std::make_shared<const ModelAsset>(ModelAsset::Placeholder());
    return model;
}

std::shared_ptr<const ImageData> Assets::PlaceholderImage()
{
    static const auto image = std::make_shared<const ImageData>(ImageData::Checker());
    return image;
}

void Assets::Clear()
{
    // GetCache may already have emptied the maps if the root changed; clearing them again does no
    // harm. rootDirectory stays valid.
    Cache& cache = GetCache();
    cache.models.clear();
    cache.images.clear();
    cache.fonts.clear();
}

} // namespace Engine
