#include "loomwork/core/services/CoroutinesManager.h"

namespace Loomwork::Core
{

Engine::RoutineHandle CoroutinesManager::Start(Engine::Routine routine)
{
    CoroutinesManager* manager = Instance();
    if (manager != nullptr && manager->GetGameObject().IsActiveInHierarchy())
    {
        return manager->StartRoutine(std::move(routine));
    }
    // While quitting there is no manager any more (and a deactivated one cannot host); the world
    // still runs what is started then, so a list started by a quit notification goes through its
    // instant actions and ends its run instead of staying busy.
    if (Engine::World* world = Engine::World::Current())
        return world->StartRoutine(std::move(routine));
    return {};
}

void CoroutinesManager::Reflect(Engine::TypeBuilder<CoroutinesManager>& type)
{
    type.Name("Loomwork.Core.CoroutinesManager");
}

} // namespace Loomwork::Core
