/*
 * Gives each test its own temporary content folder, points the resource loader at it and lets the
 * world load scenes from it, then undoes this afterwards.
 */
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

#include "engine/content/ContentRoot.h"
#include "engine/content/Resources.h"
#include "engine/content/SceneContent.h"
#include "tests/loomwork/core/CoreTestSupport.h"

namespace Loomwork::Core::Testing
{

// A core fixture with a temporary content folder whose scenes load by name.
class CoreContentFixture : public CoreFixture
{
protected:
    void SetUp() override
    {
        CoreFixture::SetUp();
        // mkdtemp replaces the X characters in place, so the string must be writable and holds the
        // real path afterwards.
        std::string pattern = (std::filesystem::temp_directory_path() / "quillmark-core-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr)
            throw std::runtime_error("mkdtemp failed");
        directory = pattern;
        Engine::Resources::SetContentRoot(Engine::ContentRoot(directory, "content"));
        Engine::SceneContent::InstallSceneProvider(GetWorld());
    }
    void TearDown() override
    {
        CoreFixture::TearDown();
        // The content root is set outside the fixture, so it must be reset or later tests would
        // look into a deleted folder.
        Engine::Resources::SetContentRoot(Engine::ContentRoot());
        std::error_code ignored;
        // The error_code form reports failure without throwing, so a failed clean-up doesn't fail
        // the test.
        std::filesystem::remove_all(directory, ignored);
    }

    void Write(const std::string& relativePath, const std::string& text)
    {
        const std::filesystem::path file = directory / relativePath;
        std::filesystem::create_directories(file.parent_path());
        // The temporary stream closes at the end of the statement, so the file is complete when
        // Write returns.
        std::ofstream(file, std::ios::binary) << text;
    }
    // One scene named Demo with the given objects array.
    void WriteDemo(const std::string& objects)
    {
        Write("scenes.json", R"({"scenes": ["Demo"]})");
        Write("scenes/Demo.scene.json", R"({"objects": )" + objects + "}");
    }

    std::filesystem::path directory;
};

} // namespace Loomwork::Core::Testing
