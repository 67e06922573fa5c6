#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace Artgen
{

// Writes every generated art asset below a content folder: models under Art/Characters,
// Art/Creatures, Art/Weapons, Art/Pets and Art/Environment (.glb), UI sprites under Art/UI (.png).
// The same bytes every run, so the committed files can be checked against a fresh run.
class ArtGenerator
{
public:
    // The files written, as paths relative to `contentFolder` in the order written; false with
    // the reason when a folder or file cannot be written.
    static bool WriteAll(const std::filesystem::path& contentFolder, std::vector<std::string>& written,
                         std::string& error);
};

} // namespace Artgen
