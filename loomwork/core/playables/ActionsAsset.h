/*
 * Hands out a fresh ActionsBehavior from each CreateBehaviour call, with the timeline's owner
 * already set as invoker.
 */
#pragma once

#include <memory>

#include "engine/reflection/Reflect.h"
#include "engine/timeline/PlayableAsset.h"
#include "loomwork/core/playables/ActionsBehavior.h"

namespace Loomwork::Playables
{

// A clip that runs the Actions its track is bound to.
class ActionsAsset : public Engine::PlayableAsset
{
public:
    std::unique_ptr<Engine::PlayableBehaviour> CreateBehaviour(Engine::GameObject& owner) const override
    {
        auto behaviour = std::make_unique<ActionsBehavior>();
        // Set here because ProcessFrame fills in only interactable; Execute passes this invoker to
        // the bound Actions.
        behaviour->invoker = &owner;
        return behaviour;
    }

    static void Reflect(Engine::TypeBuilder<ActionsAsset>& type)
    {
        type.Name("Loomwork.Playables.ActionsAsset").Base<Engine::PlayableAsset>();
    }
};

} // namespace Loomwork::Playables
