#pragma once

#include <memory>

#include "engine/reflection/Reflect.h"
#include "engine/timeline/PlayableAsset.h"
#include "loomwork/core/playables/TriggerBehavior.h"

namespace Loomwork::Playables
{

// A clip that runs the Trigger its track is bound to.
class TriggerAsset : public Engine::PlayableAsset
{
public:
    std::unique_ptr<Engine::PlayableBehaviour> CreateBehaviour(Engine::GameObject& owner) const override
    {
        auto behaviour = std::make_unique<TriggerBehavior>();
        behaviour->invoker = &owner;
        return behaviour;
    }

    static void Reflect(Engine::TypeBuilder<TriggerAsset>& type)
    {
        type.Name("Loomwork.Playables.TriggerAsset").Base<Engine::PlayableAsset>();
    }
};

} // namespace Loomwork::Playables
