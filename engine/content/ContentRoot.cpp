/*
 * Maps resource paths to files under one content directory and turns files back into names for
 * messages. Find first checks the path's text, then that a regular file exists, and finally that
 * its resolved location lies within the root, so a link leading outside is refused. The canonical
 * root computed at construction serves only that last test; built and displayed paths use the
 * directory as given.
 */
#include "engine/content/ContentRoot.h"

namespace Engine
{

ContentRoot::ContentRoot(std::filesystem::path root, std::string name)
    : directory(std::move(root)), displayName(std::move(name))
{
    std::error_code ignored;
    // Made absolute first, since a relative path that does not exist could otherwise stay
    // relative. A failure leaves this empty, and Contains then refuses every file.
    canonical = std::filesystem::weakly_canonical(std::filesystem::absolute(directory, ignored), ignored);
    if (displayName.empty())
    {
        displayName = directory.string();
    }
    // Display adds its own slash, so "content/" becomes "content"; a lone "/" is kept.
    while (displayName.size() > 1 && displayName.back() == '/')
    {
        displayName.pop_back();
    }
}

std::optional<std::string> ContentRoot::CheckResourcePath(std::string_view path)
{
    if (path.empty())
    {
        return "empty resource path";
    }
    if (path.front() == '/' || path.front() == '~')
    {
        return "resource path must be relative: " + std::string(path);
    }
    for (char c : path)
    {
        if (c == '\\' || c == ':' || c == '\0')
        {
            return "resource path may not contain '\\', ':' or NUL: " + std::string(path);
        }
    }
    size_t start = 0;
    // The bound includes size() so that a trailing slash is caught: "a/" ends with start at 2,
    // which yields an empty part.
    while (start <= path.size())
    {
        size_t end = path.find('/', start);
        if (end == std::string_view::npos)
        {
            end = path.size();
        }
        std::string_view part = path.substr(start, end - start);
        if (part.empty() || part == "." || part == "..")
        {
            return "resource path may not have empty, '.' or '..' parts: " + std::string(path);
        }
        start = end + 1;
    }
    return std::nullopt;
}

bool ContentRoot::Contains(const std::filesystem::path& file) const
{
    std::error_code ignored;
    std::filesystem::path resolved = std::filesystem::weakly_canonical(file, ignored);
    // An empty root would match everything, as the loop below would compare nothing.
    if (ignored || canonical.empty())
    {
        return false;
    }
    auto root = canonical.begin();
    auto it = resolved.begin();
    for (; root != canonical.end(); ++root, ++it)
    {
        // Comparing whole parts keeps /data/content2 out of /data/content, which a string prefix
        // test would let in.
        if (it == resolved.end() || *it != *root)
        {
            return false;
        }
    }
    return true;
}

std::optional<std::filesystem::path> ContentRoot::Find(std::string_view resourcePath,
                                                       std::string_view suffix) const
{
    // A value from CheckResourcePath is the problem text, so having one means refusal.
    if (!IsSet() || CheckResourcePath(resourcePath))
    {
        return std::nullopt;
    }
    std::filesystem::path file = directory / (std::string(resourcePath) + std::string(suffix));
    std::error_code ignored;
    if (!std::filesystem::is_regular_file(file, ignored) || !Contains(file))
    {
        return std::nullopt;
    }
    return file;
}

std::string ContentRoot::Relative(const std::filesystem::path& file) const
{
    // By the name it has in the folder, not where a link leads.
    std::filesystem::path lexical = file.lexically_normal().lexically_relative(directory.lexically_normal());
    if (!lexical.empty() && *lexical.begin() != "..")
    {
        return lexical.generic_string();
    }
    // Reached when the names alone do not place the file under the directory; this form consults
    // the file system and resolves links.
    std::error_code ignored;
    std::filesystem::path relative = std::filesystem::relative(file, directory, ignored);
    if (ignored || relative.empty())
    {
        return file.generic_string();
    }
    return relative.generic_string();
}

std::string ContentRoot::Display(const std::filesystem::path& file) const
{
    return displayName + "/" + Relative(file);
}

std::filesystem::path ContentRoot::SceneFile(std::string_view sceneName) const
{
    return directory / "scenes" / (std::string(sceneName) + ".scene.json");
}

} // namespace Engine
