#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace Engine
{

// The folder the shipped game is read from, and the one way a resource path or scene name becomes
// a file. Every path handed in is checked first: relative, '/'-separated, no empty, "." or ".."
// parts, no backslashes or drive letters; and the file found must still lie inside the root once
// links are followed. Nothing outside the root is ever opened.
class ContentRoot
{
public:
    ContentRoot() = default;
    // `displayName` is how messages name the root: "content" for the shipped folder, else the
    // folder as the user gave it.
    ContentRoot(std::filesystem::path directory, std::string displayName);

    const std::filesystem::path& Directory() const { return directory; }
    bool IsSet() const { return !directory.empty(); }

    // Why the resource path is refused, or nothing when it is well-formed.
    static std::optional<std::string> CheckResourcePath(std::string_view resourcePath);

    // The existing file for the resource path with that suffix (".asset.json", ".object.json"), or
    // nothing when the path is refused or there is no such file inside the root.
    std::optional<std::filesystem::path> Find(std::string_view resourcePath, std::string_view suffix) const;

    // How messages name a file of the root: "content/scenes/Demo.scene.json".
    std::string Display(const std::filesystem::path& file) const;
    // The file's path relative to the root, '/'-separated.
    std::string Relative(const std::filesystem::path& file) const;

    bool Contains(const std::filesystem::path& file) const;

    std::filesystem::path ScenesList() const { return directory / "scenes.json"; }
    std::filesystem::path SceneFile(std::string_view sceneName) const;

private:
    std::filesystem::path directory;
    std::filesystem::path canonical;
    std::string displayName;
};

} // namespace Engine
