/*
 * Keeps a scene's ordered list of root pointers; nothing here writes a root's own scene pointer,
 * so callers have to keep the two in step.
 */
#include "engine/scene/Scene.h"

#include <algorithm>

namespace Engine
{

Scene::Scene(World& owner, std::string_view name, bool isPersistent)
    : Object(name), world(&owner), persistent(isPersistent)
{
}

Scene::~Scene() = default;

void Scene::AddRoot(GameObject* root, std::size_t index)
{
    if (index >= roots.size())
    {
        roots.push_back(root);
    }
    else
    {
        roots.insert(roots.begin() + static_cast<std::ptrdiff_t>(index), root);
    }
}

void Scene::RemoveRoot(GameObject* root)
{
    auto it = std::find(roots.begin(), roots.end(), root);
    if (it != roots.end())
        roots.erase(it);
}

std::size_t Scene::IndexOfRoot(const GameObject* root) const
{
    // A root that is not listed gives the root count, one past the last valid index.
    auto it = std::find(roots.begin(), roots.end(), root);
    return static_cast<std::size_t>(it - roots.begin());
}

} // namespace Engine
