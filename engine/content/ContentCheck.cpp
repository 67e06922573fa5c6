/*
 * Checks content by loading it and collecting what goes wrong. Run and RunScene both pass their
 * work to Checking, which points the global Resources at the root under test, supplies a world if
 * there is none, and puts the previous root back afterwards. CheckAll builds the listed scenes,
 * then walks the directory for templates, data assets and unlisted scenes. Because Resources is
 * shared state, nothing else should load content during a check.
 */
#include "engine/content/ContentCheck.h"

#include "engine/content/Resources.h"
#include "engine/content/SceneContent.h"
#include "engine/world/World.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <set>

namespace Engine
{

namespace
{

bool EndsWith(const std::string& text, std::string_view suffix)
{
    return text.size() >= suffix.size() &&
           text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

// Builds the scene through a factory that makes each root a template, then destroys those roots at
// once, so a check leaves no scene objects in the caller's world.
void BuildForCheck(World& world, const ContentRoot& root, const std::string& name, ContentErrors& errors)
{
    std::vector<GameObject*> made;
    SceneContent::BuildSceneFile(
        world, root, root.SceneFile(name),
        [&world](std::string_view objectName, std::unique_ptr<Transform> transform)
        { return world.CreateTemplate(objectName, std::move(transform)); },
        errors, &made);
    for (GameObject* object : made)
    {
        world.DestroyImmediate(object);
    }
}

// Runs `check` with the root's resources reporting into the list. The objects read are templates of
// the current world (a world of our own when there is none): templates get no callbacks, so no
// game code runs while checking. A template used in several places reports its problems once.
ContentErrors Checking(const ContentRoot& root, const std::function<void(World&, ContentErrors&)>& check)
{
    ContentErrors errors;
    ContentRoot previous = Resources::GetContentRoot();
    {
        // A world made here has to become the current one, since the check below runs on
        // World::Current(). It lives until the end of this block, before the old root returns.
        std::unique_ptr<World> own = World::Current() == nullptr ? std::make_unique<World>() : nullptr;
        Resources::SetContentRoot(root);
        Resources::SetErrorSink(&errors);
        check(*World::Current(), errors);
        // The sink points at a local list, so it is removed before that list goes away. Clear then
        // drops what was loaded from the checked root.
        Resources::SetErrorSink(nullptr);
        Resources::Clear();
    }
    Resources::SetContentRoot(previous);
    ContentErrors unique;
    for (const ContentError& error : errors)
    {
        // Keeps the first of equal problems in the order found; equality ignores line and column.
        if (std::find(unique.begin(), unique.end(), error) == unique.end())
        {
            unique.push_back(error);
        }
    }
    return unique;
}

// Every listed scene, then every template and data asset file, then scene files nothing lists.
void CheckAll(World& world, const ContentRoot& root, ContentErrors& errors)
{
    std::vector<std::string> scenes = SceneContent::ReadSceneList(root, errors);
    std::set<std::string> listed;
    for (const std::string& name : scenes)
    {
        // Stored relative to the root, the same form the file walk compares against below.
        listed.insert(root.Relative(root.SceneFile(name)));
        BuildForCheck(world, root, name, errors);
    }

    std::vector<std::filesystem::path> files;
    // With an error code the walk ends on an unreadable directory instead of throwing.
    std::error_code failed;
    for (auto it = std::filesystem::recursive_directory_iterator(root.Directory(), failed);
         !failed && it != std::filesystem::recursive_directory_iterator(); it.increment(failed))
    {
        if (it->is_regular_file(failed))
        {
            files.push_back(it->path());
        }
    }
    // Directory order is unspecified; sorting makes the report the same on each run.
    std::sort(files.begin(), files.end());
    for (const auto& file : files)
    {
        std::string relative = root.Relative(file);
        std::string error;
        if (EndsWith(relative, ".object.json"))
        {
            // Cuts the suffix to get the resource path: props/crate.object.json becomes
            // props/crate.
            std::string path = relative.substr(0, relative.size() - std::string_view(".object.json").size());
            if (auto refused = ContentRoot::CheckResourcePath(path))
            {
                errors.push_back({root.Display(file), "/", *refused});
                continue;
            }
            // The error text is not read here; problems reach the list through the sink that
            // Checking sets.
            Resources::CheckTemplate(path, error);
        }
        else if (EndsWith(relative, ".asset.json"))
        {
            std::string path = relative.substr(0, relative.size() - std::string_view(".asset.json").size());
            if (auto refused = ContentRoot::CheckResourcePath(path))
            {
                errors.push_back({root.Display(file), "/", *refused});
                continue;
            }
            Resources::LoadForContent(path, error);
        }
        else if (EndsWith(relative, ".scene.json") && listed.count(relative) == 0)
        {
            errors.push_back(
                {root.Display(file), "/", "not listed in scenes.json, so no scene name reaches it"});
        }
    }
}

} // namespace

ContentErrors ContentCheck::RunScene(const ContentRoot& root, const std::string& sceneName)
{
    return Checking(root,
                    [&](World& world, ContentErrors& errors)
                    {
                        std::vector<std::string> scenes = SceneContent::ReadSceneList(root, errors);
                        // A name missing from the list builds nothing, so only problems in the
                        // list itself come back.
                        if (std::find(scenes.begin(), scenes.end(), sceneName) != scenes.end())
                        {
                            BuildForCheck(world, root, sceneName, errors);
                        }
                    });
}

ContentErrors ContentCheck::Run(const ContentRoot& root)
{
    return Checking(root, [&](World& world, ContentErrors& errors) { CheckAll(world, root, errors); });
}

} // namespace Engine
