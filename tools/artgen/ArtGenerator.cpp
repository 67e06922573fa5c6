#include "tools/artgen/ArtGenerator.h"

#include <fstream>
#include <functional>
#include <system_error>

#include "engine/assets/ImageLoader.h"
#include "tools/artgen/CreatureArt.h"
#include "tools/artgen/GlbWriter.h"
#include "tools/artgen/HeroArt.h"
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
        {"Art/Characters", HeroArt::Build},        {"Art/Creatures", CreatureArt::Slime},
        {"Art/Creatures", CreatureArt::Beetle},    {"Art/Weapons", PropArt::SwordBronze},
        {"Art/Weapons", PropArt::SwordFrost},      {"Art/Weapons", PropArt::SwordFlame},
        {"Art/Pets", PropArt::PetChick},           {"Art/Pets", PropArt::PetFox},
        {"Art/Environment", PropArt::GroundGrass}, {"Art/Environment", PropArt::GroundDirt},
        {"Art/Environment", PropArt::GroundStone}, {"Art/Environment", PropArt::RockSmall},
        {"Art/Environment", PropArt::RockLarge},   {"Art/Environment", PropArt::TreePine},
        {"Art/Environment", PropArt::TreeRound},   {"Art/Environment", PropArt::Portal},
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

} // namespace

bool ArtGenerator::WriteAll(const std::filesystem::path& contentFolder, std::vector<std::string>& written,
                            std::string& error)
{
    for (const ModelEntry& entry : Models())
    {
        const ModelDescription model = entry.build();
        const std::string relative = std::string(entry.folder) + "/" + model.name + ".glb";
        if (!MakeFolder(contentFolder / entry.folder, error))
            return false;
        const std::vector<std::uint8_t> bytes = GlbWriter::Write(model);
        std::ofstream out(contentFolder / relative, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        if (!out)
        {
            error = "cannot write " + (contentFolder / relative).string();
            return false;
        }
        written.push_back(relative);
    }

    if (!MakeFolder(contentFolder / "Art/UI", error))
        return false;
    for (const Sprite& sprite : SpriteArt::Build())
    {
        const std::string relative = "Art/UI/" + sprite.name + ".png";
        if (!Engine::ImageLoader::WritePng((contentFolder / relative).string(), sprite.canvas.Image(), error))
            return false;
        written.push_back(relative);
    }
    return true;
}

} // namespace Artgen
