#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

#include "engine/content/ContentRoot.h"
#include "engine/content/Resources.h"
#include "engine/content/SceneContent.h"
#include "engine/world/World.h"

namespace Engine::Testing
{

// A temporary content folder that the world's resources and scene loads read from while it
// exists; it is removed, and the content root put back, when it goes.
class ContentFolder
{
public:
    explicit ContentFolder(World& world)
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "quillmark-content-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr)
            throw std::runtime_error("mkdtemp failed");
        directory = pattern;
        Resources::SetContentRoot(ContentRoot(directory, "content"));
        SceneContent::InstallSceneProvider(world);
    }
    ~ContentFolder()
    {
        Resources::SetContentRoot(ContentRoot());
        std::error_code ignored;
        std::filesystem::remove_all(directory, ignored);
    }
    ContentFolder(const ContentFolder&) = delete;
    ContentFolder& operator=(const ContentFolder&) = delete;

    void Write(const std::string& relativePath, const std::string& text) const
    {
        const std::filesystem::path file = directory / relativePath;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << text;
    }

    const std::filesystem::path& Directory() const { return directory; }

private:
    std::filesystem::path directory;
};

} // namespace Engine::Testing
