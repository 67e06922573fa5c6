/*
 * Turns scenes.json into a checked list of scene names, and scene files into objects of a world.
 * InstallSceneProvider joins the two: when a scene is asked for by name, the list is read afresh,
 * and a listed name yields a builder that runs BuildSceneFile later. Problems are gathered in
 * ContentErrors, and reading goes on past a bad entry so that one run can report several.
 */
#include "engine/content/SceneContent.h"

#include "engine/content/Resources.h"
#include "engine/world/World.h"

#include <set>

namespace Engine
{

bool SceneContent::IsValidSceneName(std::string_view name)
{
    // CheckResourcePath gives a true value when it objects to the text, hence the negation. The
    // extra test for '/' keeps a name to one path part: Demo passes, menus/Demo does not.
    return !ContentRoot::CheckResourcePath(name) && name.find('/') == std::string_view::npos;
}

std::vector<std::string> SceneContent::ReadSceneList(const ContentRoot& root, ContentErrors& errors)
{
    // Errors from before this call may belong to other files, so the loop starts at the first new
    // one. If the caller brings 2 errors and this read adds 3, indexes 2 to 4 are looked at.
    size_t firstNew = errors.size();
    std::string text;
    std::vector<std::string> names = ReadSceneNames(root, errors, text);
    for (size_t i = firstNew; i < errors.size(); ++i)
    {
        if (errors[i].line == 0 && !text.empty())
        {
            errors[i].Locate(text);
        }
    }
    return names;
}

std::vector<std::string> SceneContent::ReadSceneNames(const ContentRoot& root, ContentErrors& errors,
                                                      std::string& text)
{
    std::vector<std::string> names;
    const std::filesystem::path file = root.ScenesList();
    const std::string display = root.Display(file);
    // Passing an error code picks the overload of is_regular_file that does not throw; a failed
    // query gives false and so counts as missing.
    std::error_code ignored;
    if (!std::filesystem::is_regular_file(file, ignored))
    {
        errors.push_back({display, "/", "missing: it lists the game's scenes"});
        return names;
    }
    if (!root.Contains(file))
    {
        errors.push_back({display, "/", "leads outside the content folder"});
        return names;
    }
    Json document;
    if (!ContentReader::ParseFile(file.string(), display, document, errors, &text))
    {
        return names;
    }
    if (!document.is_object() || !document.contains("scenes"))
    {
        errors.push_back({display, "/", "expected an object with scenes"});
        return names;
    }
    for (const auto& [key, value] : document.items())
    {
        // An unknown key is reported but does not end the read, so the names are still returned.
        if (key != "scenes")
        {
            errors.push_back({display, "/" + key, "unknown field"});
        }
    }
    const Json& list = document["scenes"];
    if (!list.is_array())
    {
        errors.push_back({display, "/scenes", "expected an array of scene names"});
        return names;
    }
    std::set<std::string> seen;
    for (size_t i = 0; i < list.size(); ++i)
    {
        std::string path = "/scenes/" + std::to_string(i);
        // The string test must come first, as get_ref throws when the value has another type.
        if (!list[i].is_string() || !IsValidSceneName(list[i].get_ref<const std::string&>()))
        {
            errors.push_back({display, path, "expected a scene name"});
            continue;
        }
        const std::string& name = list[i].get_ref<const std::string&>();
        // The name enters the set before its file is checked, so a repeat is reported as a repeat
        // even when the file is missing too. For [A, B, A] with both files present, index 2 gets
        // the error and the result is A, B.
        if (!seen.insert(name).second)
        {
            errors.push_back({display, path, "scene " + name + " is listed twice"});
            continue;
        }
        if (!root.Contains(root.SceneFile(name)) ||
            !std::filesystem::is_regular_file(root.SceneFile(name), ignored))
        {
            errors.push_back({display, path, "no file " + root.Relative(root.SceneFile(name))});
            continue;
        }
        names.push_back(name);
    }
    return names;
}

bool SceneContent::BuildSceneFile(World& world, const ContentRoot& root, const std::filesystem::path& file,
                                  const ContentReader::RootFactory& makeRoot, ContentErrors& errors,
                                  std::vector<GameObject*>* roots)
{
    const std::string display = root.Display(file);
    Json document;
    std::string text;
    // A file that does not parse ends here, before roots is written, so the caller's vector keeps
    // its old contents.
    if (!ContentReader::ParseFile(file.string(), display, document, errors, &text))
    {
        return false;
    }
    ContentReader reader(&world, display, makeRoot, Resources::Source());
    reader.SetSourceText(std::move(text));
    ReadContext& context = reader.Context();
    if (!document.is_object())
    {
        context.Error("expected an object with objects");
    }
    else
    {
        for (const auto& [key, value] : document.items())
        {
            // The result needs a named variable: an unnamed temporary would be destroyed at once
            // instead of lasting through the errors and reads of this iteration.
            auto scope = context.Enter(key);
            if (key != "objects")
            {
                context.Error("unknown field");
                continue;
            }
            if (!value.is_array())
            {
                context.Error("expected an array");
                continue;
            }
            for (size_t i = 0; i < value.size(); ++i)
            {
                auto index = context.Enter(i);
                reader.ReadObject(value[i], nullptr);
            }
        }
        // Runs after the loop has read all the entries, so that objects from the end of the file
        // exist by then too.
        reader.ResolveReferences();
    }
    if (roots != nullptr)
    {
        *roots = reader.Roots();
    }
    // These are this reader's errors alone, so problems the caller already had do not make a good
    // file fail.
    ContentErrors found = reader.Errors();
    errors.insert(errors.end(), found.begin(), found.end());
    return CountErrors(found) == 0;
}

bool SceneContent::BuildSceneFile(World& world, const ContentRoot& root, const std::filesystem::path& file,
                                  const ContentReader::PlainRootFactory& makePlainRoot, ContentErrors& errors,
                                  std::vector<GameObject*>* roots)
{
    return BuildSceneFile(world, root, file, ContentReader::FromPlain(makePlainRoot), errors, roots);
}

void SceneContent::InstallSceneProvider(World& world)
{
    // Both lambdas keep this plain pointer, so the world must outlive the provider and the
    // builders it hands out.
    World* target = &world;
    world.GetSceneManager().SetSceneProvider(
        [target](std::string_view name) -> SceneBuilder
        {
            const ContentRoot& root = Resources::GetContentRoot();
            if (!root.IsSet() || !IsValidSceneName(name))
            {
                return {};
            }
            ContentErrors listErrors;
            std::vector<std::string> names = ReadSceneList(root, listErrors);
            if (std::find(names.begin(), names.end(), name) == names.end())
            {
                return {};
            }
            std::filesystem::path file = root.SceneFile(name);
            // The path is captured by value because the builder runs after this call has returned
            // and its locals are gone.
            return [target, file](Scene& scene)
            {
                const ContentRoot& contentRoot = Resources::GetContentRoot();
                ContentErrors errors;
                bool built = BuildSceneFile(
                    *target, contentRoot, file,
                    [target, &scene](std::string_view objectName, std::unique_ptr<Transform> transform)
                    { return target->CreateGameObjectInScene(objectName, &scene, std::move(transform)); },
                    errors);
                Resources::ReportErrors(errors);
                return built;
            };
        });
}

} // namespace Engine
