#include "engine/content/ContentCheck.h"

#include "engine/content/Resources.h"
#include "engine/content/SceneContent.h"
#include "engine/world/World.h"

#include <algorithm>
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

} // namespace

ContentErrors ContentCheck::Run(const ContentRoot& root)
{
    ContentErrors errors;
    ContentRoot previous = Resources::GetContentRoot();
    {
        // The objects read are templates of the current world (a world of our own when there is
        // none): templates get no callbacks, so no game code runs while checking.
        std::unique_ptr<World> own = World::Current() == nullptr ? std::make_unique<World>() : nullptr;
        World& world = *World::Current();
        Resources::SetContentRoot(root);
        Resources::SetErrorSink(&errors);

        std::vector<std::string> scenes = SceneContent::ReadSceneList(root, errors);
        std::set<std::string> listed;
        for (const std::string& name : scenes)
        {
            listed.insert(root.Relative(root.SceneFile(name)));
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

        std::vector<std::filesystem::path> files;
        std::error_code failed;
        for (auto it = std::filesystem::recursive_directory_iterator(root.Directory(), failed);
             !failed && it != std::filesystem::recursive_directory_iterator(); it.increment(failed))
        {
            if (it->is_regular_file(failed))
            {
                files.push_back(it->path());
            }
        }
        std::sort(files.begin(), files.end());
        for (const auto& file : files)
        {
            std::string relative = root.Relative(file);
            std::string error;
            if (EndsWith(relative, ".object.json"))
            {
                std::string path =
                    relative.substr(0, relative.size() - std::string_view(".object.json").size());
                if (auto refused = ContentRoot::CheckResourcePath(path))
                {
                    errors.push_back({root.Display(file), "/", *refused});
                    continue;
                }
                Resources::CheckTemplate(path, error);
            }
            else if (EndsWith(relative, ".asset.json"))
            {
                std::string path =
                    relative.substr(0, relative.size() - std::string_view(".asset.json").size());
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
        Resources::SetErrorSink(nullptr);
        Resources::Clear();
    }
    Resources::SetContentRoot(previous);

    // A template used in several places reports its problems once.
    ContentErrors unique;
    for (const ContentError& error : errors)
    {
        if (std::find(unique.begin(), unique.end(), error) == unique.end())
        {
            unique.push_back(error);
        }
    }
    return unique;
}

} // namespace Engine
