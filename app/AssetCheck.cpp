/*
 * Tries to decode the models, images, fonts and videos that content names, so an unusable one is
 * reported at the place that names it. Run collects the JSON files under the content root and
 * passes them to one Checker, which parses each file, walks its values and compares typed entries
 * with a table of asset fields. The checker keeps decode results across files, so an asset used in
 * many places is loaded once but reported at each of them.
 */
#include "app/AssetCheck.h"

#include <filesystem>
#include <map>
#include <string_view>

#include "engine/assets/Assets.h"
#include "engine/content/ContentReader.h"
#include "engine/reflection/Json.h"
#include "engine/text/FontLibrary.h"
#include "engine/video/VideoPlayer.h"

namespace Quillmark
{

namespace
{

// Selects the loader in Decode and is part of the cache key there.
enum class AssetKind
{
    Model,
    Image,
    Font,
    Video
};

struct AssetField
{
    std::string_view type;
    std::string_view field;
    AssetKind kind;
};

// The fields content uses to name binary assets.
constexpr AssetField ASSET_FIELDS[] = {
    {"Engine.MeshRenderer", "model", AssetKind::Model},
    {"Engine.SkinnedMeshRenderer", "model", AssetKind::Model},
    {"Engine.ModelInstance", "model", AssetKind::Model},
    {"Engine.Material", "texture", AssetKind::Image},
    {"Engine.Text", "font", AssetKind::Font},
    {"Engine.VideoPlayer", "video", AssetKind::Video},
};

// Keeps references to the root and the problem list, so both must outlive it.
class Checker
{
public:
    Checker(const Engine::ContentRoot& root, Engine::ContentErrors& problems) : root(root), problems(problems)
    {
    }

    void File(const std::filesystem::path& file)
    {
        const std::string display = root.Display(file);
        Engine::Json document;
        Engine::ContentErrors ignored; // the content check reports unreadable JSON already
        std::string text;
        // A file that cannot be parsed is skipped without adding a problem.
        if (!Engine::ContentReader::ParseFile(file.string(), display, document, ignored, &text))
            return;
        // Points to a local string, so it is set only for the duration of the walk and cleared
        // before that string goes away.
        fileText = &text;
        Walk(document, display, "");
        fileText = nullptr;
    }

private:
    // Visits every nested value and extends the path on the way down: the first element under the
    // key "objects" becomes "/objects/0".
    void Walk(const Engine::Json& value, const std::string& display, const std::string& path)
    {
        if (value.is_array())
        {
            for (std::size_t i = 0; i < value.size(); ++i)
                Walk(value[i], display, path + "/" + std::to_string(i));
            return;
        }
        if (!value.is_object())
            return;
        // A component or asset entry names its type; a template override names its component.
        std::string type;
        if (auto found = value.find("type"); found != value.end() && found->is_string())
            type = found->get<std::string>();
        // An override keeps its values one level down, so "/fields" is added for the reported path
        // to match the file.
        if (auto component = value.find("component"); component != value.end() && component->is_string())
        {
            if (auto fields = value.find("fields"); fields != value.end() && fields->is_object())
                Fields(component->get<std::string>(), *fields, display, path + "/fields");
        }
        if (!type.empty())
            Fields(type, value, display, path);
        for (auto it = value.begin(); it != value.end(); ++it)
            Walk(it.value(), display, path + "/" + it.key());
    }

    void Fields(const std::string& type, const Engine::Json& entry, const std::string& display,
                const std::string& path)
    {
        for (const AssetField& asset : ASSET_FIELDS)
        {
            if (type != asset.type)
                continue;
            auto found = entry.find(std::string(asset.field));
            // A missing, non-string or empty value names no asset, so there is nothing to decode.
            if (found == entry.end() || !found->is_string() || found->get<std::string>().empty())
                continue;
            std::string reason = Decode(asset.kind, found->get<std::string>());
            if (reason.empty())
                continue;
            Engine::ContentError problem(display, path + "/" + std::string(asset.field), reason);
            // The file's text is what lets the problem be placed within the file.
            if (fileText != nullptr)
                problem.Locate(*fileText);
            problems.push_back(std::move(problem));
        }
    }

    // Why the asset cannot be used; empty when it decodes. Each asset is read once per check.
    std::string Decode(AssetKind kind, const std::string& resourcePath)
    {
        // The kind is part of the key because one path may be named as two kinds, each with its
        // own loader; a model "a.glb" is stored as "0:a.glb".
        const std::string key = std::to_string(static_cast<int>(kind)) + ":" + resourcePath;
        auto cached = decoded.find(key);
        if (cached != decoded.end())
            return cached->second;
        std::string error;
        // What the loaders return is not used; only the error text counts.
        if (kind == AssetKind::Model)
            Engine::Assets::TryLoadModel(root, resourcePath, error);
        else if (kind == AssetKind::Image)
            Engine::Assets::TryLoadImage(root, resourcePath, error);
        else if (kind == AssetKind::Video)
            Engine::VideoPlayer::CheckVideo(root, resourcePath, error);
        else
            Engine::FontLibrary::CheckFontFile(root, resourcePath, error);
        // An empty error is stored as well, so good assets are not loaded again either.
        return decoded[key] = error;
    }

    const Engine::ContentRoot& root;
    Engine::ContentErrors& problems;
    std::map<std::string, std::string> decoded;
    const std::string* fileText = nullptr;
};

} // namespace

Engine::ContentErrors AssetCheck::Run(const Engine::ContentRoot& root)
{
    Engine::ContentErrors problems;
    Checker checker(root, problems);
    std::error_code error;
    std::vector<std::filesystem::path> files;
    for (auto it = std::filesystem::recursive_directory_iterator(root.Directory(), error);
         !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error))
    {
        if (it->is_regular_file(error) && it->path().extension() == ".json")
            files.push_back(it->path());
    }
    // Directory iteration has no guaranteed order; sorting makes the problems come out in the same
    // order on each run.
    std::sort(files.begin(), files.end());
    for (const auto& file : files)
        checker.File(file);
    return problems;
}

} // namespace Quillmark
