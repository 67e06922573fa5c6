/*
 * Looks a scene up by name in the scene manager of this component's own world and passes when it
 * is loaded.
 */
#include "loomwork/core/conditions/ConditionSceneLoaded.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/world/World.h"

namespace Loomwork::Core
{

bool ConditionSceneLoaded::Check()
{
    if (sceneName.empty())
        return false;
    const Engine::Scene* scene = GetGameObject().GetWorld().GetSceneManager().GetSceneByName(sceneName);
    // Being found is not enough, as a scene can be known to the manager without being loaded.
    return scene != nullptr && scene->IsLoaded();
}

void ConditionSceneLoaded::Reflect(Engine::TypeBuilder<ConditionSceneLoaded>& type)
{
    type.Name("Loomwork.Core.ConditionSceneLoaded")
        .Base<ICondition>()
        .Field("sceneName", &ConditionSceneLoaded::sceneName);
}

} // namespace Loomwork::Core
