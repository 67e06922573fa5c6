/*
 * Hands out a fresh ConditionsBehavior from each CreateBehaviour call, with the timeline's owner
 * already set as invoker.
 */
#pragma once

#include <memory>

#include "engine/reflection/Reflect.h"
#include "engine/timeline/PlayableAsset.h"
#include "loomwork/core/playables/ConditionsBehavior.h"

namespace Loomwork::Playables
{

// A clip that evaluates the Conditions its track is bound to.
class ConditionsAsset : public Engine::PlayableAsset
{
public:
    std::unique_ptr<Engine::PlayableBehaviour> CreateBehaviour(Engine::GameObject& owner) const override
    {
        auto behaviour = std::make_unique<ConditionsBehavior>();
        // Must be set before the first Execute, which passes it to Interact; ProcessFrame supplies
        // the bound Conditions but no invoker.
        behaviour->invoker = &owner;
        return behaviour;
    }

    static void Reflect(Engine::TypeBuilder<ConditionsAsset>& type)
    {
        type.Name("Loomwork.Playables.ConditionsAsset").Base<Engine::PlayableAsset>();
    }
};

} // namespace Loomwork::Playables
