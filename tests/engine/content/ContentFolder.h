#pragma once

#include "engine/content/ContentCheck.h"
#include "engine/content/ContentRoot.h"
#include "engine/content/Resources.h"
#include "engine/content/SceneContent.h"
#include "engine/world/World.h"
#include "tests/engine/content/TempDirectory.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace Engine::Testing
{

// A temporary content folder for a test fixture: files written into it by relative path, its
// scenes loaded by name once it is in use, and the content check run over it.
class ContentFolder
{
protected:
    // Makes the folder the content root and lets the world load its scenes by name.
    void UseContentFolder(World& world)
    {
        root = ContentRoot(directory.Path(), "content");
        Resources::SetContentRoot(root);
        SceneContent::InstallSceneProvider(world);
    }
    // Leaves no content root behind for the next test.
    static void ReleaseContentFolder() { Resources::SetContentRoot(ContentRoot()); }

    void Write(const std::string& relativePath, const std::string& text)
    {
        std::filesystem::path file = directory / relativePath;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << text;
    }
    // One scene named Demo with the given objects array.
    void WriteDemo(const std::string& objects)
    {
        Write("scenes.json", R"({"scenes": ["Demo"]})");
        Write("scenes/Demo.scene.json", R"({"objects": )" + objects + "}");
    }
    // What the content check finds, without line, column and ids: file: path: reason.
    std::vector<std::string> CheckMessages()
    {
        std::vector<std::string> messages;
        for (const ContentError& error : ContentCheck::Run(root))
        {
            messages.push_back(error.Brief());
        }
        return messages;
    }
    // The same in full, as the check prints it and the log shows it: file:line:column: path: reason.
    std::vector<std::string> CheckLines()
    {
        std::vector<std::string> lines;
        for (const ContentError& error : ContentCheck::Run(root))
        {
            lines.push_back(error.ToString());
        }
        return lines;
    }

    TempDirectory directory;
    ContentRoot root;
};

} // namespace Engine::Testing
