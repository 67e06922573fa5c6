#pragma once

#include "engine/scene/Ref.h"
#include "engine/world/WorldSystem.h"

namespace Loomwork::Core
{

class SaveLoadManager;

// Tells the save manager when a registered component has been destroyed, after the component's
// own destruction steps, so its registration can keep the state it ended with.
class SaveDestructionWatch : public Engine::WorldSystem
{
public:
    void Watch(SaveLoadManager& manager);
    void OnComponentDestroyed(Engine::Component& component) override;

private:
    Engine::Ref<SaveLoadManager> manager;
};

} // namespace Loomwork::Core
