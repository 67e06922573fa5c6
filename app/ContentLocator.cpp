/*
 * Picks the folder the program reads its content from. A folder named by the user settles the
 * matter either way; without one, a list of candidates is built first and then tested in order, so
 * the first that passes LooksLikeContent wins. The filesystem queries take an error code, so a
 * place that is missing or unreadable moves the search on instead of throwing.
 */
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
                                                          std::string& error, std::string* source)
{
    std::error_code failed;
    auto found = [&](const char* how) -> void
    {
        if (source != nullptr)
        {
            *source = how;
        }
    };
    if (given)
    {
        // A given folder only has to exist: it needs no scenes.json, and a wrong one ends in an
        // error rather than falling back to the search.
        if (!std::filesystem::is_directory(*given, failed))
        {
            error = "the content folder " + *given + " does not exist";
            return std::nullopt;
        }
        found("given with --content");
        return Engine::ContentRoot(*given, *given);
    }
    struct Candidate
    {
        std::filesystem::path directory;
        const char* how;
    };
    std::vector<Candidate> candidates;
    candidates.push_back(
        {std::filesystem::current_path(failed) / "content", "the working directory's content/"});
    // Linux's link to the running binary. When it cannot be read, both places relative to the
    // executable are left out and the search goes on.
    std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", failed);
    if (!failed)
    {
        std::filesystem::path directory = executable.parent_path();
        candidates.push_back(
            {directory / ".." / "share" / "quillmark" / "content", "next to the executable"});
        // From /src/build/debug/app three steps up lead to /src, so this tries /src/content.
        candidates.push_back({directory / ".." / ".." / ".." / "content", "next to the executable"});
    }
    if (std::string built = QUILLMARK_SOURCE_DIR; !built.empty())
    {
        candidates.push_back(
            {std::filesystem::path(built) / "content", "the source folder it was built from"});
    }
    for (const Candidate& candidate : candidates)
    {
        if (LooksLikeContent(candidate.directory))
        {
            found(candidate.how);
            return Engine::ContentRoot(std::filesystem::weakly_canonical(candidate.directory, failed),
                                       "content");
        }
    }
    error =
        "no content folder found (looked in the working directory's content/ and next to the executable); "
        "give one with --content DIR";
    return std::nullopt;
}

} // namespace Quillmark
