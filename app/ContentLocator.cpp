#include "app/ContentLocator.h"

#include <filesystem>
#include <vector>

#ifndef QUILLMARK_SOURCE_DIR
#define QUILLMARK_SOURCE_DIR ""
#endif

namespace Quillmark
{

namespace
{

bool LooksLikeContent(const std::filesystem::path& directory)
{
    std::error_code ignored;
    return std::filesystem::is_regular_file(directory / "scenes.json", ignored);
}

} // namespace

std::optional<Engine::ContentRoot> ContentLocator::Locate(const std::optional<std::string>& given,
                                                          std::string& error)
{
    std::error_code failed;
    if (given)
    {
        if (!std::filesystem::is_directory(*given, failed))
        {
            error = "the content folder " + *given + " does not exist";
            return std::nullopt;
        }
        return Engine::ContentRoot(*given, *given);
    }
    std::vector<std::filesystem::path> candidates;
    std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", failed);
    if (!failed)
    {
        std::filesystem::path directory = executable.parent_path();
        candidates.push_back(directory / ".." / "share" / "quillmark" / "content");
        candidates.push_back(directory / ".." / ".." / ".." / "content");
    }
    if (std::string source = QUILLMARK_SOURCE_DIR; !source.empty())
    {
        candidates.push_back(std::filesystem::path(source) / "content");
    }
    for (const auto& candidate : candidates)
    {
        if (LooksLikeContent(candidate))
        {
            return Engine::ContentRoot(std::filesystem::weakly_canonical(candidate, failed), "content");
        }
    }
    error = "no content folder found beside the executable; give one with --content DIR";
    return std::nullopt;
}

} // namespace Quillmark
