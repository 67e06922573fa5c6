#include "tools/artgen/ArtGenerator.h"

#include <cmath>
#include <fstream>
#include <functional>
#include <system_error>

#include <nlohmann/json.hpp>

#include "engine/assets/ImageLoader.h"
#include "tools/artgen/CreatureArt.h"
#include "tools/artgen/GlbWriter.h"
#include "tools/artgen/HeroArt.h"
#include "tools/artgen/PetArt.h"
#include "tools/artgen/PropArt.h"
#include "tools/artgen/SpriteArt.h"

namespace Artgen
{

namespace
{

struct ModelEntry
{
    const char* folder; // below the content folder
    std::function<ModelDescription()> build;
};

const std::vector<ModelEntry>& Models()
{
    static const std::vector<ModelEntry> models = {
        {"Art/Characters", HeroArt::Build},
        {"Art/Creatures", CreatureArt::Slime},
        {"Art/Creatures", CreatureArt::Beetle},
        {"Art/Weapons", PropArt::SwordBronze},
        {"Art/Weapons", PropArt::SwordFrost},
        {"Art/Weapons", PropArt::SwordFlame},
        {"Art/Pets", PetArt::Chick},
        {"Art/Pets", PetArt::Fox},
        {"Art/Environment", PropArt::GroundGrass},
        {"Art/Environment", PropArt::GroundDirt},
        {"Art/Environment", PropArt::GroundStone},
        {"Art/Environment", PropArt::RockSmall},
        {"Art/Environment", PropArt::RockLarge},
        {"Art/Environment", PropArt::TreePine},
        {"Art/Environment", PropArt::TreeRound},
        {"Art/Environment", PropArt::Portal},
    };
    return models;
}

bool MakeFolder(const std::filesystem::path& folder, std::string& error)
{
    std::error_code code;
    std::filesystem::create_directories(folder, code);
    if (code)
    {
        error = "cannot create " + folder.string() + ": " + code.message();
        return false;
    }
    return true;
}

// Writes `relative` below the content folder, making its folder first, and lists it.
bool WriteFile(const std::filesystem::path& contentFolder, const std::string& relative,
               const std::vector<std::uint8_t>& bytes, std::vector<std::string>& written, std::string& error)
{
    const std::filesystem::path file = contentFolder / relative;
    if (!MakeFolder(file.parent_path(), error))
        return false;
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out)
    {
        error = "cannot write " + file.string();
        return false;
    }
    written.push_back(relative);
    return true;
}

// A data asset or template file as the content folder holds them: the type first, two-space indents, a final
// line break.
std::vector<std::uint8_t> DataAssetBytes(const nlohmann::ordered_json& asset)
{
    const std::string text = asset.dump(2) + "\n";
    return {text.begin(), text.end()};
}

// The bone `index` and those below it as template objects, in the engine's axes (the model file's
// x mirrored, as the loader reads it).
nlohmann::ordered_json BoneObject(const ModelDescription& model, int index)
{
    const Bone& bone = model.bones[static_cast<std::size_t>(index)];
    nlohmann::ordered_json object = {{"id", bone.name}, {"name", bone.name}};
    // Written as short decimals (the float 0.4 as 0.4, not 0.4000000059604645).
    auto decimal = [](float value) { return std::round(static_cast<double>(value) * 1e4) / 1e4 + 0.0; };
    object["transform"] = {
        {"position", {decimal(-bone.position.x), decimal(bone.position.y), decimal(bone.position.z)}}};
    nlohmann::ordered_json children = nlohmann::ordered_json::array();
    for (std::size_t i = 0; i < model.bones.size(); ++i)
    {
        if (model.bones[i].parent == index)
            children.push_back(BoneObject(model, static_cast<int>(i)));
    }
    if (!children.empty())
        object["children"] = children;
    return object;
}

// A skinned model as an object template: its bones as objects (what animators move) and the mesh
// on an object of its own, skinned to the bones below the first one.
nlohmann::ordered_json ModelTemplate(const ModelDescription& model, const std::string& path)
{
    nlohmann::ordered_json children = nlohmann::ordered_json::array();
    for (std::size_t i = 0; i < model.bones.size(); ++i)
    {
        if (model.bones[i].parent < 0)
            children.push_back(BoneObject(model, static_cast<int>(i)));
    }
    children.push_back({{"id", "mesh"},
                        {"name", model.name + "Mesh"},
                        {"components",
                         {{{"type", "Engine.SkinnedMeshRenderer"},
                           {"model", path},
                           {"rootBone", {{"ref", model.bones.front().name}}}}}}});
    return {{"name", model.name}, {"children", children}};
}

} // namespace

bool ArtGenerator::WriteAll(const std::filesystem::path& contentFolder, std::vector<std::string>& written,
                            std::string& error)
{
    for (const ModelEntry& entry : Models())
    {
        const ModelDescription model = entry.build();
        const std::string path = std::string(entry.folder) + "/" + model.name;
        if (!WriteFile(contentFolder, path + ".glb", GlbWriter::Write(model), written, error))
            return false;
        if (!model.bones.empty() && !WriteFile(contentFolder, path + ".object.json",
                                               DataAssetBytes(ModelTemplate(model, path)), written, error))
            return false;
        // A clip asset per animation, what controllers and character states refer to.
        for (const Clip& clip : model.clips)
        {
            const nlohmann::ordered_json asset = {{"type", "Engine.AnimationClip"},
                                                  {"model", path},
                                                  {"animation", clip.name},
                                                  {"loop", clip.loop}};
            const std::string file = path + "Clips/" + clip.name + ".asset.json";
            if (!WriteFile(contentFolder, file, DataAssetBytes(asset), written, error))
                return false;
        }
    }

    if (!MakeFolder(contentFolder / "Art/UI", error))
        return false;
    for (const Sprite& sprite : SpriteArt::Build())
    {
        const std::string path = "Art/UI/" + sprite.name;
        if (!Engine::ImageLoader::WritePng((contentFolder / (path + ".png")).string(), sprite.canvas.Image(),
                                           error))
            return false;
        written.push_back(path + ".png");
        // The sprite asset UI images name; sliced ones carry their border (left, bottom, right, top).
        nlohmann::ordered_json asset = {{"type", "Engine.Sprite"}, {"texturePath", path}};
        if (sprite.border > 0)
            asset["border"] = {sprite.border, sprite.border, sprite.border, sprite.border};
        if (!WriteFile(contentFolder, path + ".asset.json", DataAssetBytes(asset), written, error))
            return false;
    }
    return true;
}

} // namespace Artgen
