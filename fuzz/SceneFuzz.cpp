// The content reader over a whole content folder made from one input: scenes, templates that
// instance each other and data assets, read by the check and loaded and played as the game does.
//
// An input is a list of files, each starting with a line "=== <path below content/>", e.g.
//   === scenes/S.scene.json
//   {"objects": [{"template": "T/A"}]}
//   === T/A.object.json
//   {"children": [{"template": "T/A"}]}
// Text before the first such line is the scene S. Every scene file becomes a listed scene. Inputs
// run to many kilobytes and dozens of files, so template chains and expansions are within reach.
#include "app/Application.h"
#include "engine/content/ContentCheck.h"
#include "engine/content/Resources.h"
#include "engine/content/SceneContent.h"
#include "engine/input/InputSystem.h"
#include "engine/log/Log.h"
#include "engine/navigation/NavigationSystem.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/ui/UISystem.h"
#include "engine/world/World.h"

#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace
{

constexpr std::size_t MAX_FILES = 64;
constexpr std::string_view HEADER = "=== ";

struct File
{
    std::string path;
    std::string text;
};

std::vector<File> Split(std::string_view input)
{
    std::vector<File> files;
    File current{"scenes/S.scene.json", {}};
    bool any = false;
    while (!input.empty())
    {
        size_t end = input.find('\n');
        std::string_view line = input.substr(0, end == std::string_view::npos ? input.size() : end + 1);
        input.remove_prefix(line.size());
        if (line.substr(0, HEADER.size()) == HEADER)
        {
            if (any || !current.text.empty())
            {
                files.push_back(std::move(current));
            }
            std::string_view path = line.substr(HEADER.size());
            while (!path.empty() && (path.back() == '\n' || path.back() == '\r'))
            {
                path.remove_suffix(1);
            }
            current = File{std::string(path), {}};
            any = true;
            continue;
        }
        current.text += line;
    }
    files.push_back(std::move(current));
    return files;
}

// Only names a content folder could hold; the harness never writes outside its own folder.
bool Acceptable(const std::string& path)
{
    for (char c : path)
    {
        if (c < '!' || c > '~')
        {
            return false;
        }
    }
    return !Engine::ContentRoot::CheckResourcePath(path) && path.size() > 5 &&
           path.compare(path.size() - 5, 5, ".json") == 0 && path != "scenes.json";
}

const std::filesystem::path& Folder()
{
    static const std::filesystem::path folder = []
    {
        std::filesystem::path base = std::filesystem::exists("/dev/shm")
                                         ? std::filesystem::path("/dev/shm")
                                         : std::filesystem::temp_directory_path();
        return base / ("quillmark-fuzz-scene-" + std::to_string(getpid()));
    }();
    return folder;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool prepared = []
    {
        Engine::Log::SetConsoleEnabled(false);
        Quillmark::RegisterGameTypes();
        return true;
    }();
    (void)prepared;

    std::error_code ignored;
    std::filesystem::remove_all(Folder(), ignored);
    std::filesystem::create_directories(Folder() / "scenes");
    std::vector<std::string> scenes;
    size_t written = 0;
    for (const File& file : Split(std::string_view(reinterpret_cast<const char*>(data), size)))
    {
        if (written == MAX_FILES || !Acceptable(file.path))
        {
            continue;
        }
        std::filesystem::path target = Folder() / file.path;
        std::filesystem::create_directories(target.parent_path(), ignored);
        std::ofstream(target, std::ios::binary) << file.text;
        ++written;
        const std::string prefix = "scenes/";
        const std::string suffix = ".scene.json";
        if (file.path.rfind(prefix, 0) == 0 && file.path.size() > prefix.size() + suffix.size() &&
            file.path.find('/', prefix.size()) == std::string::npos &&
            file.path.compare(file.path.size() - suffix.size(), suffix.size(), suffix) == 0)
        {
            scenes.push_back(
                file.path.substr(prefix.size(), file.path.size() - prefix.size() - suffix.size()));
        }
    }
    {
        Engine::Json list = {{"scenes", scenes}};
        std::ofstream(Folder() / "scenes.json") << list.dump();
    }

    Engine::ContentRoot root(Folder(), "content");
    {
        Engine::World world;
        world.AddSystem<Engine::InputSystem>();
        world.AddSystem<Engine::PhysicsSystem>();
        world.AddSystem<Engine::NavigationSystem>();
        world.AddSystem<Engine::UISystem>();
        // A smaller bound than the game's keeps each run quick; the same code stops both.
        Engine::ContentLimits limits;
        limits.maxObjectsPerLoad = 20'000;
        Engine::Resources::SetLimits(limits);
        Engine::ContentCheck::Run(root);
        Engine::Resources::SetContentRoot(root);
        Engine::SceneContent::InstallSceneProvider(world);
        for (const std::string& scene : scenes)
        {
            if (world.GetSceneManager().LoadScene(scene) != nullptr)
            {
                world.Step();
                world.Step();
            }
        }
        Engine::Resources::SetContentRoot(Engine::ContentRoot());
    }
    return 0;
}
