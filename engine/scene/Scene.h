#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

#include "engine/scene/Object.h"

namespace Engine
{

class GameObject;
class World;

// A loaded (or loading) scene: the ordered list of its root objects. Scenes are made and owned by
// the SceneManager; a Ref<Scene> reads empty once the scene is unloaded.
class Scene final : public Object
{
public:
    ~Scene() override;

    World& GetWorld() const { return *world; }
    const std::vector<GameObject*>& GetRootGameObjects() const { return roots; }
    std::size_t GetRootCount() const { return roots.size(); }
    // Objects of a scene become active only once it has finished loading.
    bool IsLoaded() const { return loaded && !unloading; }
    // The scene that holds the objects kept across scene loads.
    bool IsPersistent() const { return persistent; }
    bool IsUnloading() const { return unloading; }

private:
    friend class SceneManager;
    friend class World;
    friend class Transform;
    friend class GameObject;

    Scene(World& world, std::string_view name, bool persistent);

    void AddRoot(GameObject* root, std::size_t index);
    void RemoveRoot(GameObject* root);
    std::size_t IndexOfRoot(const GameObject* root) const;

    World* world;
    std::vector<GameObject*> roots;
    bool loaded = false;
    bool persistent = false;
    bool unloading = false;
};

} // namespace Engine
