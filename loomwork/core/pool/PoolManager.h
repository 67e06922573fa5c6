#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/reflection/Reflect.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"
#include "loomwork/core/pool/PoolObject.h"
#include "loomwork/core/services/Singleton.h"

namespace Loomwork::Pool
{

// Keeps inactive copies of templates for reuse, under a container object per template below the
// manager's own object. A picked copy may come back inactive: the caller positions and activates
// it. Copies that were destroyed are dropped from their pool.
class PoolManager : public Core::Singleton<PoolManager>
{
    ENGINE_COMPONENT(PoolManager, Core::Singleton<PoolManager>)

public:
    struct PoolData
    {
        Engine::Ref<PoolObject> prefab;
        Engine::Ref<Engine::Transform> container;
        std::vector<Engine::Ref<Engine::GameObject>> instances;
    };

    // Keyed by the template's instance identity.
    std::unordered_map<Engine::Object::InstanceId, PoolData> pool;

    // A template without a PoolObject gets one (with the default counts).
    Engine::GameObject* Pick(Engine::GameObject* prefab);
    Engine::GameObject* Pick(PoolObject* prefab);

    static void Reflect(Engine::TypeBuilder<PoolManager>& type);

private:
    void Rebuild(PoolData& data);
    Engine::GameObject* AddCopy(PoolData& data);
    Engine::GameObject* Get(PoolData& data);
};

} // namespace Loomwork::Pool
