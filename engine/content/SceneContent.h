#pragma once

#include "engine/content/ContentError.h"
#include "engine/content/ContentReader.h"
#include "engine/content/ContentRoot.h"

#include <filesystem>
#include <string>
#include <vector>

namespace Engine
{

class World;

// Scenes as content files: `scenes.json` ({"scenes": ["Demo", ...]}) is the one list of scene
// names, and the scene named Demo is the file scenes/Demo.scene.json ({"objects": [...]}).
class SceneContent
{
public:
    // The listed names in order; problems of the list go to errors.
    static std::vector<std::string> ReadSceneList(const ContentRoot& root, ContentErrors& errors);
    // Whether a text can be a scene name (one path part, no '/' or '..').
    static bool IsValidSceneName(std::string_view name);

    // Builds the file's objects, roots made by makeRoot; false when the file has problems (then
    // they are in errors, and the objects made so far are left to the caller, in `roots`).
    static bool BuildSceneFile(World& world, const ContentRoot& root, const std::filesystem::path& file,
                               const ContentReader::RootFactory& makeRoot, ContentErrors& errors,
                               std::vector<GameObject*>* roots = nullptr);
    // The same with a factory that makes plain roots only (see ContentReader::FromPlain).
    static bool BuildSceneFile(World& world, const ContentRoot& root, const std::filesystem::path& file,
                               const ContentReader::PlainRootFactory& makePlainRoot, ContentErrors& errors,
                               std::vector<GameObject*>* roots = nullptr);

    // Makes the world's scene manager load the listed scenes by name from the content root of
    // Resources. A scene with problems fails to load; its problems go to the log.
    static void InstallSceneProvider(World& world);

private:
    // ReadSceneList's work; `text` receives the file's text so problems can name their line.
    static std::vector<std::string> ReadSceneNames(const ContentRoot& root, ContentErrors& errors,
                                                   std::string& text);
};

} // namespace Engine
