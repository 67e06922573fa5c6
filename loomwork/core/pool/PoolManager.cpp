/*
 * Serves copies of a template from a pool kept per template. Pick finds or builds the template's
 * entry in `pool`, then Get reuses an inactive copy or has AddCopy make one more. A copy's own
 * active flag is the only record of whether it is in use, so deactivating a copy is what returns
 * it. Pooling also switches the template itself off.
 */
#include "loomwork/core/pool/PoolManager.h"

#include "engine/content/ObjectCopier.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/world/World.h"

namespace Loomwork::Pool
{

Engine::GameObject* PoolManager::Pick(Engine::GameObject* prefab)
{
    if (prefab == nullptr)
        return nullptr;
    PoolObject* pooled = prefab->GetComponent<PoolObject>();
    if (pooled == nullptr)
        pooled = prefab->AddComponent<PoolObject>();
    return Pick(pooled);
}

Engine::GameObject* PoolManager::Pick(PoolObject* prefab)
{
    if (prefab == nullptr)
        return nullptr;
    // Copies are made by type name, so the pool's own component must be known by its name.
    Engine::TypeOf<PoolObject>();

    const Engine::Object::InstanceId key = prefab->GetGameObject().GetInstanceId();
    auto found = pool.find(key);
    if (found == pool.end() || !found->second.container)
    {
        // New, or its container was destroyed with every copy in it: start the pool afresh.
        PoolData data;
        data.prefab = prefab;
        Engine::GameObject* container =
            GetWorld().CreateGameObject(prefab->GetGameObject().GetName(), &GetTransform());
        container->GetTransform().SetLocalPositionAndRotation(Engine::Vector3::Zero(),
                                                              Engine::Quaternion::Identity());
        data.container = &container->GetTransform();
        // Assigns rather than inserts: an entry whose container is gone may still sit under this
        // key, and a plain insert would keep it.
        found = pool.insert_or_assign(key, std::move(data)).first;
        Rebuild(found->second);
    }
    return Get(found->second);
}

void PoolManager::Rebuild(PoolData& data)
{
    data.instances.clear();
    PoolObject* prefab = data.prefab.Get();
    if (prefab == nullptr)
        return;
    prefab->GetGameObject().SetActive(false);
    for (std::int32_t i = 0; i < prefab->initCount; ++i)
        AddCopy(data);
}

Engine::GameObject* PoolManager::AddCopy(PoolData& data)
{
    PoolObject* prefab = data.prefab.Get();
    if (prefab == nullptr)
        return nullptr;
    // The template is inactive, so the copy is made inactive too and gets no calls yet.
    Engine::GameObject* copy =
        Engine::ObjectCopier::Instantiate(prefab->GetGameObject(), data.container.Get());
    if (copy == nullptr)
        return nullptr;
    copy->SetActive(false);
    data.instances.emplace_back(copy);
    return copy;
}

Engine::GameObject* PoolManager::Get(PoolData& data)
{
    // With an initCount of 0 the first pick arrives here: Rebuild adds nothing and AddCopy makes
    // the one copy returned.
    if (data.instances.empty())
    {
        Rebuild(data);
        return AddCopy(data);
    }
    // Walks backwards so that an erase shifts only entries already visited: dropping index 3 of 5
    // moves just the old index 4.
    for (std::size_t i = data.instances.size(); i-- > 0;)
    {
        Engine::GameObject* copy = data.instances[i].Get();
        if (copy == nullptr)
        {
            data.instances.erase(data.instances.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        if (!copy->IsActiveSelf())
        {
            copy->SetActive(true);
            // Puts the copy back under the container in case its last user had moved it to another
            // parent.
            copy->GetTransform().SetParent(data.container.Get());
            return copy;
        }
    }
    // Every copy is in use, so the pool grows by one: with 20 active copies this pick makes the
    // 21st. The template may have been activated since Rebuild, and AddCopy relies on it being
    // inactive.
    if (PoolObject* prefab = data.prefab.Get())
        prefab->GetGameObject().SetActive(false);
    return AddCopy(data);
}

void PoolManager::Reflect(Engine::TypeBuilder<PoolManager>& type)
{
    type.Name("Loomwork.Pool.PoolManager");
}

} // namespace Loomwork::Pool
