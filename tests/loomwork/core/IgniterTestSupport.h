#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "loomwork/core/triggers/Igniter.h"
#include "loomwork/core/triggers/Trigger.h"

namespace Loomwork::Core::Testing
{

// Puts igniters under triggers and records the invoker of every accepted execution.
class TriggerRecorder
{
public:
    // A trigger on `object` (made on first use) with the igniter stored under `key`, enabled as
    // given.
    template <class T>
    T* Ignite(Engine::GameObject* object, int32_t key = Trigger::ALL_PLATFORMS_KEY, bool enabled = true)
    {
        Trigger* trigger = object->GetComponent<Trigger>();
        if (trigger == nullptr)
        {
            trigger = object->AddComponent<Trigger>();
            trigger->onExecute.AddListener([this](Engine::GameObject* invoker) { fired.push_back(invoker); });
        }
        auto* igniter = object->AddComponent<T>();
        igniter->SetEnabled(enabled);
        igniter->Setup(trigger);
        trigger->igniters.insert_or_assign(key, Engine::Ref<Igniter>(igniter));
        return igniter;
    }

    static int32_t Key(Trigger::Platforms platform) { return static_cast<int32_t>(platform); }

    long Fired(const Engine::GameObject* object) const
    {
        return std::count(fired.begin(), fired.end(), object);
    }

    std::vector<Engine::GameObject*> fired;
};

} // namespace Loomwork::Core::Testing
